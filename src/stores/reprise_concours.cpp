#include "stores/reprise_concours.h"

#include "common/FichierAtomique.h"
#include "common/Paths.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "common/datac.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace reprise_concours {

using fichiers_datac::fichier_valeur;
using fichiers_datac::MajChamps;

namespace {

bool existe(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool efface_dossier(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    return !info.isDir() || QDir(path).removeRecursively();
}

[[noreturn]] void journal_abime(const QString &path_concours, const QString &nom)
{
    throw CarreauError(QStringLiteral("Le journal %1 du concours %2 est abîmé : le concours ne peut pas être repris.")
                           .arg(nom, QDir::toNativeSeparators(path_concours)));
}

// A path recorded in a journal, made absolute; one that could leave the
// competition folder is refused.
QString chemin_dans(const QString &path_concours, const QString &relatif, const QString &journal)
{
    const QStringList pieces = relatif.split(QLatin1Char('/'));
    bool ok = !relatif.isEmpty() && !QDir::isAbsolutePath(relatif) && !relatif.contains(QLatin1Char('\\'));
    for (const QString &piece : pieces)
        ok = ok && !piece.isEmpty() && piece != QStringLiteral(".") && piece != QStringLiteral("..");
    if (!ok)
        journal_abime(path_concours, journal);
    return cheminJoint(path_concours, relatif);
}

QString relatif_a(const QString &path_concours, const QString &chemin)
{
    const QString r = QDir(path_concours).relativeFilePath(QFileInfo(chemin).absoluteFilePath());
    if (r.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(r))
        throw CarreauError(QStringLiteral("Le fichier %1 n'est pas dans le dossier du concours.").arg(chemin));
    return r;
}

// Whether the rows keyed by the update hold its values: the transaction that
// carried it was committed.
bool tient_valeurs(const MajChamps &m)
{
    if (!QFileInfo(m.fichier).isFile())
        return false;
    SqliteFile db(m.fichier, SqliteFile::Mode::ReadWrite);
    if (!db.tableExists(m.table))
        return false;
    const QList<QStringList> lignes =
        db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m.champs.join(QStringLiteral(", ")), m.table, m.cle_champ),
                 {m.cle_valeur});
    // An added row is there only once the transaction was committed.
    if (m.insere && lignes.isEmpty())
        return false;
    for (const QStringList &ligne : lignes)
        if (ligne != m.valeurs)
            return false;
    return true;
}

QCborArray liste_textes(const QStringList &l) { return ValueFile::fromStringList(l); }

void retire(const QString &chemin)
{
    if (QFileInfo::exists(chemin) && !QFile::remove(chemin))
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être effacé.").arg(QDir::toNativeSeparators(chemin)));
}

// SQLite rolls back the journal an interrupted transaction left as soon as
// the file is read; a journal still there after that is one SQLite found not
// hot (nothing to undo), and the super-journals of transactions over several
// files are no longer needed. Temporaries of unfinished writes go too.
void nettoie(const QString &path_concours)
{
    static const QRegularExpression ancien_temporaire(QStringLiteral("\\.pickle\\.[A-Za-z0-9]{6}$"));
    static const QRegularExpression super_journal(QStringLiteral("\\.sql-mj[0-9A-Fa-f]+$"));
    QStringList bases, temporaires, super_journaux;
    QDirIterator it(path_concours, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QString nom = it.fileName();
        if (nom.endsWith(QStringLiteral(".sql")))
            bases.append(chemin);
        else if (FichierAtomique::est_temporaire(nom) || ancien_temporaire.match(nom).hasMatch()
                 || nom == QStringLiteral("INSCRIPTIONS.sql.creation"))
            temporaires.append(chemin);
        else if (super_journal.match(nom).hasMatch())
            super_journaux.append(chemin);
    }
    bool toutes_lues = true;
    for (const QString &base : bases) {
        try {
            SqliteFile db(base, SqliteFile::Mode::ReadWrite);
            db.tables();
        } catch (const CarreauError &e) {
            // A damaged store keeps its journal: its reader names the damage.
            qWarning("Reprise de %s : %s", qPrintable(base), e.what());
            toutes_lues = false;
            continue;
        }
        temporaires.append(base + QStringLiteral("-journal"));
    }
    if (toutes_lues)
        temporaires.append(super_journaux);
    for (const QString &t : temporaires)
        if (QFileInfo::exists(t))
            QFile::remove(t);
}

} // namespace

bool lignes_presentes(const QList<MajChamps> &maj)
{
    for (const MajChamps &m : maj)
        if (!fichiers_datac::maj_valide(m) || !tient_valeurs(m))
            return false;
    return true;
}

void ecrit_journal_operation(const QString &path_concours, const QList<MajChamps> &maj,
                             const QList<fichier_valeur> &fichiers)
{
    QCborArray lignes;
    for (const MajChamps &m : maj)
        lignes.append(QCborArray{relatif_a(path_concours, m.fichier), m.table, liste_textes(m.champs),
                                 liste_textes(m.valeurs), m.cle_valeur, m.cle_champ, m.insere});
    QCborArray valeurs;
    for (const fichier_valeur &f : fichiers) {
        chemin_dans(path_concours, f.chemin, JOURNAL_OPERATION);
        valeurs.append(QCborArray{f.chemin, f.valeur});
    }
    ValueFile::write(cheminJoint(path_concours, JOURNAL_OPERATION),
                     QCborMap{{QStringLiteral("maj"), lignes}, {QStringLiteral("fichiers"), valeurs}});
}

void efface_journal_operation(const QString &path_concours) { retire(cheminJoint(path_concours, JOURNAL_OPERATION)); }

bool regle_journal_operation(const QString &path_concours)
{
    const QString chemin = cheminJoint(path_concours, JOURNAL_OPERATION);
    if (!QFileInfo::exists(chemin))
        return false;
    const QCborValue journal = ValueFile::read(chemin);
    if (!journal.isMap())
        journal_abime(path_concours, JOURNAL_OPERATION);
    bool valide = true;
    for (const QCborValue &v : journal.toMap().value(QStringLiteral("maj")).toArray()) {
        const QCborArray l = v.toArray();
        if (l.size() != 6 && l.size() != 7)
            journal_abime(path_concours, JOURNAL_OPERATION);
        const MajChamps m{chemin_dans(path_concours, l.at(0).toString(), JOURNAL_OPERATION),
                          l.at(1).toString(),
                          ValueFile::toStringList(l.at(2)),
                          ValueFile::toStringList(l.at(3)),
                          l.at(4).toString(),
                          l.at(5).toString(),
                          l.at(6).toBool(false)};
        if (!fichiers_datac::maj_valide(m))
            journal_abime(path_concours, JOURNAL_OPERATION);
        if (!tient_valeurs(m)) {
            valide = false;
            break;
        }
    }
    if (valide) {
        qWarning("Reprise de %s : les fichiers d'une opération interrompue sont écrits", qPrintable(path_concours));
        for (const QCborValue &v : journal.toMap().value(QStringLiteral("fichiers")).toArray()) {
            const QCborArray f = v.toArray();
            ValueFile::write(chemin_dans(path_concours, f.at(0).toString(), JOURNAL_OPERATION), f.at(1));
        }
    }
    efface_journal_operation(path_concours);
    return valide;
}

void ecrit_journal_tirage(const QString &path_concours, const QList<std::pair<QString, QString>> &deplacements)
{
    QCborArray liste;
    for (const auto &[de, vers] : deplacements)
        liste.append(QCborArray{relatif_a(path_concours, de), relatif_a(path_concours, vers)});
    ValueFile::write(cheminJoint(path_concours, JOURNAL_TIRAGE), liste);
}

void efface_journal_tirage(const QString &path_concours) { retire(cheminJoint(path_concours, JOURNAL_TIRAGE)); }

void regle_journal_tirage(const QString &path_concours)
{
    const QString journal = cheminJoint(path_concours, JOURNAL_TIRAGE);
    if (QFileInfo::exists(journal)) {
        const QCborValue lu = ValueFile::read(journal);
        if (!lu.isArray())
            journal_abime(path_concours, JOURNAL_TIRAGE);
        // The new set was whole before the first move: the swap is completed.
        for (const QCborValue &v : lu.toArray()) {
            const QCborArray d = v.toArray();
            const QString de = chemin_dans(path_concours, d.at(0).toString(), JOURNAL_TIRAGE);
            const QString vers = chemin_dans(path_concours, d.at(1).toString(), JOURNAL_TIRAGE);
            // A move is done once its destination exists: none existed before the swap.
            if (existe(vers))
                continue;
            if (!existe(de) || !QDir().mkpath(QFileInfo(vers).absolutePath()) || !QDir().rename(de, vers))
                throw CarreauError(QStringLiteral("Le tirage interrompu du concours %1 ne peut pas être achevé (%2).")
                                       .arg(QDir::toNativeSeparators(path_concours), d.at(1).toString()));
        }
        qWarning("Reprise de %s : le tirage interrompu est achevé", qPrintable(path_concours));
        efface_journal_tirage(path_concours);
    }
    // Without a journal, new files are those of a draw that never started
    // its swap: the old set is in place.
    if (!efface_dossier(cheminJoint(path_concours, DOSSIER_ANCIEN))
        || !efface_dossier(cheminJoint(path_concours, DOSSIER_NOUVEAU)))
        throw CarreauError(QStringLiteral("Un reste de tirage du concours %1 ne peut pas être effacé.")
                               .arg(QDir::toNativeSeparators(path_concours)));
}

void reprend(const QString &path_concours)
{
    if (!QFileInfo(path_concours).isDir())
        return;
    regle_journal_tirage(path_concours);
    nettoie(path_concours);
    regle_journal_operation(path_concours);
}

} // namespace reprise_concours
