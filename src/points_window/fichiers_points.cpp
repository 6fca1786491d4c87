/*
 * Reads and writes the small per-competition files of the points window, one value per file
 * through ValueFile, plus two shared files in the banquesCR folder and one in the data folder.
 * Each reader checks the shape of what it got and falls back to a default, to none or to an empty
 * container. Two readers, points_en_compte and the forfeit lists, write a default file when theirs
 * is missing, so later reads find it. The forfeit lists are written through
 * valeur_tot_list_numEquipe_abandon, so the reader and the writer share one array-of-string-lists
 * shape.
 */
#include "points_window/fichiers_points.h"

#include "banks/fichiers_banque.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fichiers_points {

QString chemin(const QString &path_concours, const QString &nom) { return cheminJoint(path_concours, nom); }

namespace {

const QString METHODE = QStringLiteral("methode_attribution_points.pickle");
// A reference to the header's constant, so the file name is spelled in one place.
const QString &ABANDONS = TOT_LIST_NUMEQUIPE_ABANDON;

} // namespace

QString lecture_methode_attribution_points(const QString &path_concours, const QString &defaut)
{
    const QCborValue v = ValueFile::read(chemin(path_concours, METHODE));
    // An empty stored text counts like no text, so it also gives `defaut`.
    return v.isString() && !v.toString().isEmpty() ? v.toString() : defaut;
}

void enregistre_methode_attribution_points(const QString &path_concours, const QString &methode)
{
    ValueFile::write(chemin(path_concours, METHODE), methode);
}

bool lecture_points_en_compte(const QString &path_concours)
{
    const QString c = chemin(path_concours, POINTS_EN_COMPTE);
    // A missing file is created holding true, so the file exists after the first read.
    if (!ValueFile::exists(c)) {
        ValueFile::write(c, true);
        return true;
    }
    const QCborValue v = ValueFile::read(c, true);
    // A value that is not a bool counts as true unless it is null or undefined: a stored integer 0
    // reads as true.
    return v.isBool() ? v.toBool() : !v.isNull() && !v.isUndefined();
}

void enregistre_points_en_compte(const QString &path_concours, bool oui)
{
    ValueFile::write(chemin(path_concours, POINTS_EN_COMPTE), oui);
}

QList<QStringList> lecture_tot_list_numEquipe_abandon(const QString &path_concours, int nb_tours)
{
    const QString c = chemin(path_concours, ABANDONS);
    QList<QStringList> abandons;
    // When the file is missing, nb_tours empty lists are written and returned; nb_tours of 0 or
    // less writes an empty list.
    if (!ValueFile::exists(c)) {
        for (int t = 0; t < nb_tours; ++t)
            abandons.append(QStringList());
        enregistre_tot_list_numEquipe_abandon(path_concours, abandons);
        return abandons;
    }
    const QCborValue v = ValueFile::read(c);
    // A value of another shape throws instead of being overwritten with defaults.
    if (!v.isArray())
        throw CarreauError(QStringLiteral("La liste des abandons (%1) n'a pas la forme attendue ; elle est laissée telle quelle.")
                               .arg(QDir::toNativeSeparators(c)));
    for (const QCborValue &tour : v.toArray())
        abandons.append(ValueFile::toStringList(tour));
    // Short lists are padded to nb_tours rounds; longer ones are kept whole, not cut.
    while (abandons.size() < nb_tours)
        abandons.append(QStringList());
    return abandons;
}

QCborArray valeur_tot_list_numEquipe_abandon(const QList<QStringList> &abandons)
{
    QCborArray a;
    for (const QStringList &tour : abandons)
        a.append(ValueFile::fromStringList(tour));
    return a;
}

void enregistre_tot_list_numEquipe_abandon(const QString &path_concours, const QList<QStringList> &abandons)
{
    ValueFile::write(chemin(path_concours, ABANDONS), valeur_tot_list_numEquipe_abandon(abandons));
}

QHash<QString, QString> lecture_dico_Eq_clubs(const QString &path_concours)
{
    QHash<QString, QString> dico;
    bool existe = false;
    const QByteArray octets = ValueFile::readAll(chemin(path_concours, QStringLiteral("lineTXT_Eq_Clubs.txt")), &existe);
    if (!existe)
        return dico;
    // CRLF is turned into LF first, so no "\r" stays at the end of a line's last club.
    const QStringList lignes = QString::fromUtf8(octets).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString &ligne : lignes) {
        if (ligne.trimmed().isEmpty())
            continue;
        // For example "12, Club A,  Club B" gives key "12" and value " Club A, Club B"; only
        // leading blanks are removed, so trailing ones stay. A line with no comma gives the value
        // " ". A number that appears twice keeps its last line.
        QStringList items = ligne.split(u',');
        const QString numero = items.takeFirst().trimmed();
        QStringList clubs;
        for (const QString &item : items) {
            QString c = item;
            while (!c.isEmpty() && c.front().isSpace())
                c.remove(0, 1);
            clubs.append(c);
        }
        dico.insert(numero, QStringLiteral(" ") + clubs.join(QStringLiteral(", ")));
    }
    return dico;
}

std::optional<QList<int>> lecture_pt_marathon()
{
    const QCborValue v =
        ValueFile::read(cheminJoint(dossier_banquesCR(Paths::current()), QStringLiteral("pt_marathon.pickle")));
    // One item that is not an integer makes the whole table none; an empty list gives an empty
    // table, not none.
    if (!v.isArray())
        return std::nullopt;
    QList<int> table;
    for (const QCborValue &x : v.toArray()) {
        if (!x.isInteger())
            return std::nullopt;
        table.append(int(x.toInteger()));
    }
    return table;
}

void enregistre_dim_lettre_incompatibles(int dim_lettre)
{
    const QString dossier = dossier_banquesCR(Paths::current());
    const QString chemin = cheminJoint(dossier, QStringLiteral("dim_lettre_incompatibles.txt"));
    // A pipe or what cannot be read is not replaced either (the write refuses it).
    try {
        // The bytes are compared exactly, with no newline, so an unchanged size skips the write.
        if (ValueFile::readAll(chemin) == QByteArray::number(dim_lettre))
            return;
    } catch (const CarreauError &e) {
        // A read failure is only warned about; the write below is still tried.
        qWarning("%s", e.what());
    }
    FichierAtomique::ecrit(chemin, QByteArray::number(dim_lettre));
}

QCborValue lecture_dico_nom__licence_club_numcomite_numclub()
{
    const QString nom = QStringLiteral("dico_nom__licence_club_numcomite_numclub");
    const QString fichier = cheminJoint(cheminJoint(Paths::current().donnees(), nom), nom + QStringLiteral(".pickle"));
    // Both the photo folder and the file must exist; when either is missing the result is an empty
    // map.
    if (!QFileInfo(Paths::current().photosIdentite()).isDir() || !ValueFile::exists(fichier))
        return QCborMap();
    return ValueFile::read(fichier, QCborMap());
}

std::optional<int> lecture_tour_max_elimination(const QString &path_concours)
{
    const QCborValue v = ValueFile::read(chemin(path_concours, QStringLiteral("tour_max_elimination.pickle")));
    // An integer is taken as it is; otherwise the value's text, trimmed, is parsed, so " 3 " gives
    // 3 and text that does not parse gives none.
    if (v.isInteger())
        return int(v.toInteger());
    bool ok = false;
    const int n = ValueFile::toText(v).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QHash<int, QString> lecture_dico_list_repere_Eq_fg(const QString &path_concours)
{
    QHash<int, QString> dico;
    const QCborValue v = ValueFile::read(chemin(path_concours, QStringLiteral("dico_list_repere_Eq_fg.pickle")));
    // A value that is not a map gives an empty map, so the result is then empty.
    const QCborMap m = v.toMap();
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        bool ok = false;
        // Integer keys are used directly and text keys only when they parse, so "7" becomes 7 and
        // any other key is skipped.
        const int n = it.key().isInteger() ? int(it.key().toInteger()) : ValueFile::toText(it.key()).toInt(&ok);
        if (it.key().isInteger() || ok)
            dico.insert(n, ValueFile::toText(it.value()));
    }
    return dico;
}

} // namespace fichiers_points
