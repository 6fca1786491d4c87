/*
 * Reads and writes the per-competition files that the games windows share: current letter and
 * rounds, first game number, useful game counts, game bag, published gains and pool routes. Every
 * path is the competition folder joined with a file name. Readers accept integers stored either as
 * CBOR integers or as text, and they separate a missing file from an empty or null content.
 */
#include "games/fichiers_parties.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"

#include <QCborArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace fichiers_parties {

namespace {

// Integers are kept, text is parsed after trimming, and anything else is dropped, so [3, " 7 ",
// "x"] gives [3, 7]; a non-array value gives an empty list.
QList<int> entiers(const QCborValue &v)
{
    QList<int> l;
    for (const QCborValue &e : v.toArray()) {
        bool ok = false;
        const int n = e.isInteger() ? int(e.toInteger()) : ValueFile::toText(e).trimmed().toInt(&ok);
        if (e.isInteger() || ok)
            l.append(n);
    }
    return l;
}

} // namespace

QString chemin(const QString &path_concours, const QString &nom) { return cheminJoint(path_concours, nom); }

// Only missing files are created, so existing current positions survive; the rounds file holds one
// 0 for each sheet.
void cree_lettre_et_tours_courants(const QString &path_concours, int nb_feuilles)
{
    const QString lettre = chemin(path_concours, QStringLiteral("concours_courant_lettre.pickle"));
    if (!ValueFile::exists(lettre))
        ValueFile::write(lettre, 0);
    const QString tours = chemin(path_concours, QStringLiteral("list_num_tour_courant.pickle"));
    if (!ValueFile::exists(tours)) {
        QCborArray zeros;
        for (int i = 0; i < nb_feuilles; ++i)
            zeros.append(0);
        ValueFile::write(tours, zeros);
    }
}

QString numero_concours(const QString &path_concours)
{
    // "concours12" gives "12"; "concours" or "concours12b" gives an empty number.
    static const QRegularExpression numero(QStringLiteral("^concours(\\d+)$"));
    const QRegularExpressionMatch m = numero.match(QFileInfo(path_concours).fileName());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString dossier_courant(const QString &path_concours)
{
    // The name of the parent folder decides: any folder other than CLASSIQUE or AVEC TOURNOI
    // counts as "EN MITIGE".
    const QString dossier = QFileInfo(path_concours).absoluteDir().dirName();
    if (dossier == QStringLiteral("CLASSIQUE") || dossier == QStringLiteral("AVEC TOURNOI"))
        return dossier;
    return QStringLiteral("EN MITIGE");
}

int lecture_num_premier_jeu(const QString &path_concours)
{
    // A missing file reads as 1; the value may be an integer or a text, and below 1 or unparsable
    // it throws.
    const QCborValue v = ValueFile::read(chemin(path_concours, fichiers_du_tirage::NUM_PREMIER_JEU), 1);
    bool ok = v.isInteger();
    const int n = ok ? int(v.toInteger()) : ValueFile::toText(v).trimmed().toInt(&ok);
    if (!ok || n < 1)
        throw CarreauError(QStringLiteral("Le numéro du premier jeu (num_premier_jeu.pickle) est illisible."));
    return n;
}

std::optional<int> lecture_num_premier_jeu_stocke(const QString &path_concours)
{
    const QCborValue v = ValueFile::read(chemin(path_concours, fichiers_du_tirage::NUM_PREMIER_JEU));
    // A missing value or blank text means no number stored yet; anything else is checked like the
    // value above and may throw.
    if (v.isUndefined() || (v.isString() && v.toString().trimmed().isEmpty()))
        return std::nullopt;
    return lecture_num_premier_jeu(path_concours);
}

void enregistre_num_premier_jeu(const QString &path_concours, int num_premier_jeu)
{
    ValueFile::write(chemin(path_concours, fichiers_du_tirage::NUM_PREMIER_JEU), num_premier_jeu);
}

std::optional<QList<int>> lecture_list_nb_jeux_utiles(const QString &path_concours)
{
    const QString f = chemin(path_concours, fichiers_du_tirage::LIST_NB_JEUX_UTILES);
    // A missing file gives nothing, which is distinct from an existing file listing no games.
    if (!ValueFile::exists(f))
        return std::nullopt;
    return entiers(ValueFile::read(f));
}

QList<int> lecture_saquet_jeux(const QString &path_concours)
{
    try {
        return entiers(ValueFile::read(chemin(path_concours, fichiers_du_tirage::SAQUET_JEUX), QCborArray()));
    } catch (const ValueFile::LectureImpossible &) {
        // The disk did not give it: not a damaged file to make again.
        throw;
    } catch (const CarreauError &e) {
        // A content that cannot be used is logged and gives an empty bag, unlike a failed disk
        // read, which reaches the caller.
        qWarning("%s", e.what());
        return {};
    }
}

QCborValue valeur_saquet_jeux(const QList<int> &saquet_jeux)
{
    QCborArray a;
    for (int j : saquet_jeux)
        a.append(j);
    return a;
}

QCborValue lecture_tot_list_gains(const QString &path_concours, int nb_feuilles)
{
    const QString f = chemin(path_concours, fichiers_du_tirage::GAINS);
    // A missing file is created as one null per sheet and that array is returned, not a plain
    // null.
    if (!ValueFile::exists(f)) {
        QCborArray nuls;
        for (int i = 0; i < nb_feuilles; ++i)
            nuls.append(QCborValue(QCborValue::Null));
        ValueFile::write(f, nuls);
        return nuls;
    }
    const QCborValue v = ValueFile::read(f);
    // A null, an empty array, or an array whose first entry is null all mean no gains published
    // and give plain null.
    if (v.isNull() || (v.isArray() && (v.toArray().isEmpty() || v.toArray().at(0).isNull())))
        return QCborValue(QCborValue::Null);
    return v;
}

QList<QStringList> lecture_tot_valeur_12_13_14_15_16_17_18_pour_poule1(const QString &path_concours)
{
    QList<QStringList> routes;
    const QCborValue v = ValueFile::read(chemin(path_concours, fichiers_du_tirage::ROUTES_POULES));
    for (const QCborValue &e : v.toArray()) {
        QStringList champs;
        for (const QCborValue &c : e.toArray())
            champs.append(c.isNull() ? QString() : ValueFile::toText(c));
        routes.append(champs);
    }
    return routes;
}

} // namespace fichiers_parties
