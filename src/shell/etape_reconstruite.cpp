/*
 * Finds a competition's stage from what its folder holds, trying each source in a fixed order:
 * stored game lines first, then the registrations file, then a stored definition. Only when none
 * is found are the folder's other entries listed. The definition is read before anything else, so
 * a definition file the system cannot look at stops the search before the game store is opened.
 * The cause_ and message_ functions build the texts the organizer reads, joining a cause to what
 * depuis_le_dossier found.
 */
#include "shell/etape_reconstruite.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "common/datac.h"
#include "draw/fichiers_du_tirage.h"
#include "registrations/suite_points.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QCborMap>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QScopeGuard>
#include <cerrno>
#include <dirent.h>
#include <optional>

namespace etape_reconstruite {

namespace {

// A line counts once it holds one round; a store whose lines are all empty counts as holding no
// games.
bool a_des_parties(const tot_datac &tot)
{
    for (const ligne_datac &ligne : tot)
        if (!ligne.isEmpty())
            return true;
    return false;
}

// Game lines of the points kind carry the points fields; a classic store
// holds fewer.
bool lignes_a_points(const tot_datac &tot)
{
    // One game with at least champ::NB_POINTS fields is enough to treat the whole store as the
    // points kind.
    for (const ligne_datac &ligne : tot)
        for (const tour_datac &tour : ligne)
            for (const datac &partie : tour)
                if (partie.size() >= champ::NB_POINTS)
                    return true;
    return false;
}

// The stored definition: whether there is one, and its course when it reads.
// One that does not decode is still there: the definitions window says so.
struct Definition
{
    bool presente = false;
    QString deroulement;
};

// No definition gives presente false. ValueFile::LectureImpossible is passed on to the caller. Any
// other CarreauError is only logged, and the definition still counts as present, with an empty
// course.
Definition lecture_definition(const QString &P)
{
    try {
        const std::optional<QCborMap> d = definitions_concours::lecture_definitions_si_presentes(P);
        if (!d)
            return {};
        return {true, definitions_concours::texte(*d, definitions_concours::cle::deroulement)};
    } catch (const ValueFile::LectureImpossible &) {
        throw;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return {true, QString()};
    }
}

// A course is of the points kind when suite_points says so, or when it is MELEES_TOURNANTES.
bool deroulement_a_points(const Definition &d)
{
    return suite_points::est_genre_points(d.deroulement) || d.deroulement == definitions_concours::MELEES_TOURNANTES;
}

// The competition's name at the head of a message: "Concours n° 2 (CLASSIQUE)".
QString tete_reconstruite(const QString &P)
{
    // With no designation the head is "Le concours". Otherwise only its first character is raised,
    // so a designation beginning "concours n° 2" becomes "Concours n° 2".
    const QString concours = designation_concours(P);
    QString tete = concours.isEmpty() ? QStringLiteral("Le concours") : concours;
    tete[0] = tete.at(0).toUpper();
    return tete;
}

// Fills every field but autres, which stays empty for a folder that holds a competition.
Reconstruction reconstruction(const QStringList &record, const QString &contenu, const QString &ouvert,
                              const QString &etape)
{
    Reconstruction r;
    r.record = record;
    r.contenu = contenu;
    r.ouvert = ouvert;
    r.etape = etape;
    return r;
}

// The entries of the folder other than the stage record (a dangling link
// there is what is rewritten) and the program's leftover temporaries. A
// folder the system does not list is not empty: it throws.
QStringList entrees_reconstruites(const QString &P)
{
    // opendir and readdir are used so that a failure to open, or a failure partway through the
    // listing, is seen and thrown with its system cause.
    const QByteArray nom = QFile::encodeName(P);
    DIR *dossier = ::opendir(nom.constData());
    if (!dossier) {
        const int erreur = errno;
        throw CarreauError(QStringLiteral("%1Le dossier du concours n'a pas pu être lu : %2. Rien n'y est changé.")
                               .arg(entete_concours(mode_etape::chemin_mode_etape(P)), cause_erreur_disque(erreur)));
    }
    // Closes the directory on every way out, the throw after the loop included.
    const auto ferme = qScopeGuard([dossier] { ::closedir(dossier); });
    const QString record = QFileInfo(mode_etape::chemin_mode_etape(P)).fileName();
    QStringList entrees;
    for (;;) {
        // readdir returns null both at the end and on an error. Only errno set to zero beforehand
        // tells these apart, checked after the loop.
        errno = 0;
        const dirent *e = ::readdir(dossier);
        if (!e)
            break;
        const QString n = QFile::decodeName(e->d_name);
        // Only the file name of the record is compared, since entries are bare names; temporaries
        // are skipped through FichierAtomique::est_temporaire.
        if (n == QStringLiteral(".") || n == QStringLiteral("..") || n == record || FichierAtomique::est_temporaire(n))
            continue;
        const QFileInfo info(cheminJoint(P, n));
        // A real folder is shown as "photos (dossier)"; a link, even one to a folder, is shown by
        // its bare name.
        entrees.append(info.isDir() && !info.isSymLink() ? QStringLiteral("%1 (dossier)").arg(n) : n);
    }
    if (errno != 0) {
        const int erreur = errno;
        throw CarreauError(QStringLiteral("%1Le dossier du concours n'a pas pu être lu en entier : %2. Rien n'y est "
                                          "changé.")
                               .arg(entete_concours(mode_etape::chemin_mode_etape(P)), cause_erreur_disque(erreur)));
    }
    // Sorted, so the message lists the entries in the same order on every run.
    entrees.sort();
    return entrees;
}

} // namespace

// Depends on lecture_definition for the course and for presence, and on the store's reader for the
// game lines.
Reconstruction depuis_le_dossier(const QString &P)
{
    const Definition definition = lecture_definition(P);
    const tot_datac tot = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    if (a_des_parties(tot)) {
        QList<int> nb_tours;
        // One count per line, its number of rounds: lines of 3, 3 and 2 rounds give [3, 3, 2] for
        // etape_avec_tours.
        for (const ligne_datac &ligne : tot)
            nb_tours.append(int(ligne.size()));
        // Either the stored games or the definition's course is enough, so a points competition
        // whose rows are of classic size still reopens at the points stage.
        const bool a_points = lignes_a_points(tot) || deroulement_a_points(definition);
        const QString base = a_points ? mode_etape::PARTIES_A_POINTS : mode_etape::PARTIES;
        // The record begins with an empty text; only the definitions record carries a third item,
        // the folder's path.
        return reconstruction({QString(""), mode_etape::etape_avec_tours(base, nb_tours)},
                              QStringLiteral("des parties enregistrées"),
                              a_points ? QStringLiteral("aux parties à points") : QStringLiteral("aux parties"),
                              a_points ? QStringLiteral("les parties à points") : QStringLiteral("les parties"));
    }
    // Reached only without game lines, so a folder holding both games and registrations reopens at
    // the games.
    if (ValueFile::exists(cheminJoint(P, fichiers_du_tirage::INSCRIPTIONS)))
        return reconstruction({QString(""), mode_etape::INSCRIPTIONS},
                              QStringLiteral("des inscriptions (%1)").arg(fichiers_du_tirage::INSCRIPTIONS),
                              QStringLiteral("aux inscriptions"), QStringLiteral("les inscriptions"));
    if (definition.presente)
        return reconstruction({QString(""), mode_etape::DEFINITIONS, P},
                              QStringLiteral("sa définition (definitions.pickle)"), QStringLiteral("à sa définition"),
                              QStringLiteral("la définition"));
    // The record stays empty, which marks a folder with no competition; autres then says what else
    // is there.
    Reconstruction r;
    r.autres = entrees_reconstruites(P);
    return r;
}

QString cause_manquant()
{
    return QStringLiteral("le fichier mode_etape.pickle, qui garde son étape, manquait.");
}

// An empty `garde` means the damaged record could not be set aside; otherwise only its file name
// is shown.
QString cause_abime(const QString &garde)
{
    const QString abime = QStringLiteral("le fichier mode_etape.pickle, qui garde son étape, est abîmé (il est vide "
                                         "ou ne contient pas une étape)");
    if (garde.isEmpty())
        return abime + QStringLiteral(" et n'a pas pu être mis de côté : il est laissé tel quel.");
    return abime + QStringLiteral(" : il est gardé à côté sous le nom « %1 ».").arg(QFileInfo(garde).fileName());
}

QString cause_gestion()
{
    return QStringLiteral("le fichier mode_etape.pickle, qui garde son étape, le dit encore à définir (étape "
                          "« gestion »).");
}

QString message_reprise(const QString &P, const QString &cause, const Reconstruction &r, const QString &ouvert,
                        bool enregistre)
{
    QString suite;
    // Three cases: the record was not written; it was written and the screen is the stage found;
    // or it was written but the screen differs from r.ouvert, and the message names both.
    if (!enregistre)
        suite = QStringLiteral("le concours est rouvert %1, sans que son étape soit enregistrée").arg(ouvert);
    else if (ouvert == r.ouvert)
        suite = QStringLiteral("le concours est rouvert %1 et cette étape est enregistrée à nouveau").arg(ouvert);
    else
        suite = QStringLiteral("son étape, %1, est enregistrée à nouveau, et le concours est ouvert %2").arg(r.etape, ouvert);
    return QStringLiteral("%1 : %2 Son dossier contient %3 : %4 ; rien n'a été effacé.")
        .arg(tete_reconstruite(P), cause, r.contenu, suite);
}

QString message_sans_concours(const QString &P, const QString &cause, const Reconstruction &r)
{
    // At most 8 names are shown and the rest are counted: 9 entries give 8 names and "1 autre", 12
    // give 8 names and "4 autres".
    constexpr qsizetype MONTRES = 8;
    QStringList noms = r.autres.mid(0, MONTRES);
    if (r.autres.size() > MONTRES)
        noms.append(r.autres.size() == MONTRES + 1 ? QStringLiteral("1 autre")
                                                    : QStringLiteral("%1 autres").arg(r.autres.size() - MONTRES));
    // Expects r.autres to hold at least one entry. Names are joined as in "a, b et c".
    QString liste = noms.last();
    if (noms.size() > 1)
        liste = noms.mid(0, noms.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + liste;
    // The count is put in the singular for one entry, "un autre élément", and in the plural
    // otherwise.
    return QStringLiteral("%1 : %2 Son dossier ne contient ni parties, ni inscriptions (%3), ni définition "
                          "(definitions.pickle), mais %4 : %5. Rien n'est effacé ni enregistré : le concours est ouvert "
                          "à sa définition, qui ne sera enregistrée que par SUITE.")
        .arg(tete_reconstruite(P), cause, fichiers_du_tirage::INSCRIPTIONS,
             r.autres.size() == 1 ? QStringLiteral("un autre élément") : QStringLiteral("%1 autres éléments").arg(r.autres.size()),
             liste);
}

} // namespace etape_reconstruite
