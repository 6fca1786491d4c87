#include "stores/reprise_concours.h"

#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"
#include "common/Paths.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "common/datac.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cerrno>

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

// A journal that cannot be followed: unreadable, of the wrong shape, naming
// a path outside the competition folder or a store that is not there.
// Its message completes "Le journal <nom> … ".
class JournalAbime : public CarreauError
{
public:
    using CarreauError::CarreauError;
};

// A path recorded in a journal, resolved in the competition folder; one that
// could lead outside it (through "..", an absolute path or a link) makes the
// journal one that is not followed.
QString chemin_dans(const QString &path_concours, const QCborValue &relatif)
{
    const QString chemin = relatif.isString() ? cheminSousRacine(path_concours, relatif.toString()) : QString();
    if (chemin.isEmpty())
        throw JournalAbime(QStringLiteral("nomme un chemin qui sort du dossier du concours"));
    return chemin;
}

// The journal read, or JournalAbime when its bytes are not one; a read the
// disk refused throws CarreauError and leaves it for the next try.
QCborValue lecture_journal(const QString &chemin)
{
    if (QFileInfo(chemin).isSymLink())
        throw JournalAbime(QStringLiteral("est un lien vers un autre fichier"));
    try {
        return ValueFile::read(chemin);
    } catch (const ValueFile::LectureImpossible &e) {
        // The disk did not give it: kept as it is for the next opening.
        throw CarreauError(e.message()
                           + QStringLiteral(" Ce journal d'une opération interrompue est gardé tel quel : il sera "
                                            "repris à la prochaine ouverture du concours."));
    } catch (const CarreauError &) {
        throw JournalAbime(QStringLiteral("est abîmé (son contenu n'est pas un journal)"));
    }
}

// The journal set aside (renamed, kept for a person to look at) and what the
// organizer is told: which competition, what was set aside, what to check.
QString ecarte_journal(const QString &path_concours, const QString &nom, const QString &raison,
                       const QString &a_verifier)
{
    const QString ecarte = ecarte_fichier(cheminJoint(path_concours, nom));
    qWarning("Journal %s de %s mis de côté (%s)", qPrintable(nom), qPrintable(path_concours), qPrintable(raison));
    return QStringLiteral("%1Le journal %2 %3 : il n'est pas suivi et il est mis de côté sous le nom « %4 ». "
                          "Le concours reprend d'après ses parties enregistrées (les sacs des places et des jeux libres "
                          "en sont refaits). %5")
        .arg(entete_concours(cheminJoint(path_concours, nom)), nom, raison, QFileInfo(ecarte).fileName(), a_verifier);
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
    if (!ValueFile::exists(m.fichier))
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
    // Links are not followed: nothing outside the folder is opened or removed.
    QDirIterator it(path_concours, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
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
        if (cheminSousRacine(path_concours, f.chemin).isEmpty())
            throw CarreauError(QStringLiteral("Le fichier %1 n'est pas dans le dossier du concours.").arg(f.chemin));
        valeurs.append(QCborArray{f.chemin, f.valeur});
    }
    try {
        ValueFile::write(cheminJoint(path_concours, JOURNAL_OPERATION),
                         QCborMap{{QStringLiteral("maj"), lignes}, {QStringLiteral("fichiers"), valeurs}});
    } catch (const EcritureImpossible &e) {
        // The journal is the program's own: the organizer is told of the file
        // the change was for, which is left as it was.
        const QString visible = !maj.isEmpty()        ? maj.first().fichier
                                : !fichiers.isEmpty() ? cheminJoint(path_concours, fichiers.first().chemin)
                                                      : cheminJoint(path_concours, JOURNAL_OPERATION);
        throw CarreauError(message_ecriture_impossible(visible, e.erreur(), Reste::Rien));
    }
}

void efface_journal_operation(const QString &path_concours) { retire(cheminJoint(path_concours, JOURNAL_OPERATION)); }

namespace {

struct JournalOperation
{
    QList<MajChamps> maj;
    QList<std::pair<QString, QCborValue>> fichiers; // absolute path, value
};

// Every path resolved and every entry checked before anything is done.
JournalOperation lecture_journal_operation(const QString &path_concours)
{
    const QCborValue journal = lecture_journal(cheminJoint(path_concours, JOURNAL_OPERATION));
    const QCborValue maj = journal.toMap().value(QStringLiteral("maj"));
    const QCborValue fichiers = journal.toMap().value(QStringLiteral("fichiers"));
    if (!journal.isMap() || !maj.isArray() || !fichiers.isArray())
        throw JournalAbime(QStringLiteral("n'a pas la forme d'un journal d'opération"));
    JournalOperation lu;
    for (const QCborValue &v : maj.toArray()) {
        const QCborArray l = v.toArray();
        if ((l.size() != 6 && l.size() != 7) || !l.at(1).isString() || !l.at(2).isArray() || !l.at(3).isArray()
            || !l.at(4).isString() || !l.at(5).isString())
            throw JournalAbime(QStringLiteral("n'a pas la forme d'un journal d'opération"));
        const MajChamps m{chemin_dans(path_concours, l.at(0)),
                          l.at(1).toString(),
                          ValueFile::toStringList(l.at(2)),
                          ValueFile::toStringList(l.at(3)),
                          l.at(4).toString(),
                          l.at(5).toString(),
                          l.at(6).toBool(false)};
        if (!fichiers_datac::maj_valide(m))
            throw JournalAbime(QStringLiteral("n'a pas la forme d'un journal d'opération"));
        if (!ValueFile::exists(m.fichier))
            throw JournalAbime(QStringLiteral("nomme une base absente (%1)").arg(l.at(0).toString()));
        lu.maj.append(m);
    }
    for (const QCborValue &v : fichiers.toArray()) {
        const QCborArray f = v.toArray();
        if (f.size() != 2)
            throw JournalAbime(QStringLiteral("n'a pas la forme d'un journal d'opération"));
        lu.fichiers.append({chemin_dans(path_concours, f.at(0)), f.at(1)});
    }
    return lu;
}

} // namespace

bool regle_journal_operation(const QString &path_concours, QStringList *notes)
{
    const QString chemin = cheminJoint(path_concours, JOURNAL_OPERATION);
    if (!existe(chemin))
        return false;
    JournalOperation journal;
    try {
        journal = lecture_journal_operation(path_concours);
    } catch (const JournalAbime &e) {
        const QString note = ecarte_journal(path_concours, JOURNAL_OPERATION, e.message(),
                                            QStringLiteral("Vérifiez le dernier résultat saisi et le dernier changement "
                                                           "de nom, et saisissez-les de nouveau s'ils manquent."));
        if (notes)
            notes->append(note);
        // The screen reads the stores again, which rebuilds the bags from them.
        return true;
    }
    // Which of its rows hold the change. SQLite settles a transaction over
    // several files only while its super-journal is where it recorded it
    // (an absolute path): in a folder moved since, each file is left as it
    // was, and the change can be found in some files and not in others. It
    // is then finished from the journal, which holds every row whole.
    bool enregistree = false;
    try {
        QList<MajChamps> manquantes;
        for (const MajChamps &m : journal.maj)
            if (!tient_valeurs(m))
                manquantes.append(m);
        enregistree = manquantes.size() < journal.maj.size() || journal.maj.isEmpty();
        if (enregistree) {
            if (!manquantes.isEmpty()) {
                qWarning("Reprise de %s : une opération enregistrée en partie est achevée", qPrintable(path_concours));
                fichiers_datac::applique(manquantes);
            }
            qWarning("Reprise de %s : les fichiers d'une opération interrompue sont écrits", qPrintable(path_concours));
            for (const auto &[fichier, valeur] : journal.fichiers)
                ValueFile::write(fichier, valeur);
        }
        efface_journal_operation(path_concours);
    } catch (const CarreauError &e) {
        // The disk still fails: what that operation left is not known yet,
        // and nothing else is done before it is.
        qWarning("Reprise de %s impossible : %s", qPrintable(path_concours), e.what());
        const QString base = journal.maj.isEmpty() ? QString() : journal.maj.first().fichier;
        throw EnregistrementIncertain(
            QStringLiteral("%1La modification précédente, dont on ne sait pas encore si elle est enregistrée, n'a pas "
                           "pu être vérifiée%2 : le disque ne répond toujours pas. Rien d'autre n'est enregistré ; "
                           "elle sera vérifiée à l'opération suivante, ou par GO à la réouverture du concours, qui "
                           "montrera ce que le disque a gardé. Si l'erreur revient, le disque est peut-être plein ou "
                           "défaillant.")
                .arg(entete_concours(chemin),
                     base.isEmpty() ? QString() : QStringLiteral(" dans la base %1").arg(chemin_dans_concours(base))));
    }
    return enregistree;
}

void ecrit_journal_tirage(const QString &path_concours, const QList<std::pair<QString, QString>> &deplacements)
{
    QCborArray liste;
    for (const auto &[de, vers] : deplacements)
        liste.append(QCborArray{relatif_a(path_concours, de), relatif_a(path_concours, vers)});
    try {
        ValueFile::write(cheminJoint(path_concours, JOURNAL_TIRAGE), liste);
    } catch (const EcritureImpossible &e) {
        // Named by the first store the draw puts in place.
        QString visible = cheminJoint(path_concours, JOURNAL_TIRAGE);
        for (const auto &[de, vers] : deplacements)
            if (QFileInfo(vers).absolutePath() == QFileInfo(path_concours).absoluteFilePath()) {
                const QStringList bases = QDir(de).entryList({QStringLiteral("*.sql")}, QDir::Files);
                visible = bases.isEmpty() ? vers : cheminJoint(vers, bases.first());
                break;
            }
        throw CarreauError(message_ecriture_impossible(visible, e.erreur(), Reste::Rien));
    }
}

void efface_journal_tirage(const QString &path_concours) { retire(cheminJoint(path_concours, JOURNAL_TIRAGE)); }

namespace {

// The moves of a swap journal, resolved and checked against the disk before
// any is made: each takes an entry of the folder aside (x to .tirage_ancien/x)
// or a new one in (.tirage_nouveau/x to x), and each is done already (its
// destination is there) or can be made (its source is there).
QList<std::pair<QString, QString>> lecture_journal_tirage(const QString &path_concours)
{
    const QCborValue lu = lecture_journal(cheminJoint(path_concours, JOURNAL_TIRAGE));
    if (!lu.isArray())
        throw JournalAbime(QStringLiteral("n'a pas la forme d'un journal de tirage"));
    QList<std::pair<QString, QString>> deplacements;
    QHash<QString, bool> apres; // what the moves before this one changed
    const auto present = [&](const QString &chemin) { return apres.value(chemin, existe(chemin)); };
    for (const QCborValue &v : lu.toArray()) {
        const QCborArray d = v.toArray();
        if (d.size() != 2 || !d.at(0).isString() || !d.at(1).isString())
            throw JournalAbime(QStringLiteral("n'a pas la forme d'un journal de tirage"));
        const QString de_relatif = d.at(0).toString();
        const QString vers_relatif = d.at(1).toString();
        if (vers_relatif != DOSSIER_ANCIEN + QLatin1Char('/') + de_relatif
            && de_relatif != DOSSIER_NOUVEAU + QLatin1Char('/') + vers_relatif)
            throw JournalAbime(QStringLiteral("n'a pas la forme d'un journal de tirage"));
        const QString de = chemin_dans(path_concours, d.at(0));
        const QString vers = chemin_dans(path_concours, d.at(1));
        if (!present(vers)) {
            if (!present(de))
                throw JournalAbime(QStringLiteral("nomme un fichier absent (%1)").arg(de_relatif));
            apres[de] = false;
            apres[vers] = true;
        }
        deplacements.append({de, vers});
    }
    return deplacements;
}

} // namespace

void regle_journal_tirage(const QString &path_concours, QStringList *notes)
{
    const QString journal = cheminJoint(path_concours, JOURNAL_TIRAGE);
    bool garde_restes = false;
    if (existe(journal)) {
        try {
            // The new set was whole before the first move: the swap is completed.
            for (const auto &[de, vers] : lecture_journal_tirage(path_concours)) {
                // A move is done once its destination exists: none existed
                // before the swap, or the entry there went aside first.
                if (existe(vers))
                    continue;
                int erreur = FichierAtomique::cree_dossiers(QFileInfo(vers).absolutePath());
                if (erreur == 0 && FichierAtomique::renomme_systeme(de, vers) != 0)
                    erreur = errno;
                if (erreur != 0)
                    throw CarreauError(QStringLiteral("%1Le tirage interrompu ne peut pas être achevé : %2 ne peut pas "
                                                      "être mis en place (%3). Il le sera à la prochaine ouverture.")
                                           .arg(entete_concours(journal), nom_visible(vers), cause_erreur_disque(erreur)));
            }
            qWarning("Reprise de %s : le tirage interrompu est achevé", qPrintable(path_concours));
            efface_journal_tirage(path_concours);
        } catch (const JournalAbime &e) {
            // What the swap left aside stays for a person to look at.
            garde_restes = true;
            QString reste;
            for (const QString &dossier : {DOSSIER_ANCIEN, DOSSIER_NOUVEAU}) {
                const QString chemin = cheminJoint(path_concours, dossier);
                if (!existe(chemin))
                    continue;
                reste += QStringLiteral(" Les fichiers %1 du tirage sont gardés dans « %2 ».")
                             .arg(dossier == DOSSIER_ANCIEN ? QStringLiteral("déjà remplacés")
                                                            : QStringLiteral("pas encore mis en place"),
                                  QFileInfo(ecarte_fichier(chemin)).fileName());
            }
            const QString note = ecarte_journal(
                path_concours, JOURNAL_TIRAGE, e.message(),
                QStringLiteral("Vérifiez les parties du dernier tirage ; refaites le tirage s'il n'est pas complet.")
                    + reste);
            if (notes)
                notes->append(note);
        }
    }
    // Without a journal, new files are those of a draw that never started
    // its swap: the old set is in place.
    if (!garde_restes
        && (!efface_dossier(cheminJoint(path_concours, DOSSIER_ANCIEN))
            || !efface_dossier(cheminJoint(path_concours, DOSSIER_NOUVEAU))))
        throw CarreauError(QStringLiteral("Un reste de tirage du concours %1 ne peut pas être effacé.")
                               .arg(QDir::toNativeSeparators(path_concours)));
}

QStringList reprend(const QString &path_concours)
{
    QStringList notes;
    if (!QFileInfo(path_concours).isDir())
        return notes;
    regle_journal_tirage(path_concours, &notes);
    nettoie(path_concours);
    regle_journal_operation(path_concours, &notes);
    return notes;
}

} // namespace reprise_concours
