#include "shell/routage_concours.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points/stockage_tours.h"
#include "registrations/bandeau_inscriptions.h"
#include "shell/etape_reconstruite.h"
#include "shell/suppression_concours.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"
#include "stores/reprise_concours.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace routage_concours {

namespace {

bool est_mode_apres_coup(const QString &mode)
{
    return mode == mode_etape::APRES_COUP || mode == mode_etape::APRES_COUP_ET_RETIRAGE;
}

void cree_dossier(const QString &dossier)
{
    if (const int erreur = FichierAtomique::cree_dossiers(dossier))
        throw CarreauError(message_dossier_impossible(dossier, erreur));
}

// The course stored in the definition; "" when there is none or when it
// cannot be read (the next screen reads the definition itself and reports it).
QString lecture_deroulement(const QString &path_concours)
{
    try {
        const auto definitions = definitions_concours::lecture_definitions_si_presentes(path_concours);
        return definitions ? definitions_concours::texte(*definitions, definitions_concours::cle::deroulement)
                           : QString("");
    } catch (const ValueFile::LectureImpossible &) {
        // The disk did not answer: the course is not known, not absent.
        throw;
    } catch (const CarreauError &e) {
        qWarning("%s", qPrintable(e.message()));
        return QString("");
    }
}

tot_datac lecture_lignes(Lignes lignes, const QString &path_concours, int N)
{
    using Points = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite;
    switch (lignes) {
    case Lignes::Aucune:
        return {};
    case Lignes::Classiques:
        return GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(path_concours).lecture_tous_les_datac();
    case Lignes::Points:
        return Points(path_concours, {}, QString(), QString(), QString::number(N)).lecture_tous_les_datac();
    case Lignes::Points_elimin:
        return Points(path_concours, {}, QString(), QString(), QString::number(N))
            .lecture_tous_les_datac(GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::ELIMIN);
    }
    return {};
}

// The stage of a folder whose record is missing or damaged.
struct EtapeRetrouvee
{
    etape_reconstruite::Reconstruction dossier;
    // What was wrong with the record, as the note says it.
    QString cause;
    // The rebuilt record was written; else why not, when a write failed.
    bool enregistre = false;
    QString echec_ecriture;
};

// Finds the stage from what the folder holds, every file read before
// anything changes; a damaged record is then renamed beside itself (one that
// cannot be is neither written over nor removed) and counts as an entry of
// the folder. `etat` is Lisible for a record at "gestion", which only says
// that the folder held nothing when it was written. A folder holding a
// competition gets its rebuilt record; one holding no entry gets "gestion"
// (nothing is returned: it starts over); one holding other entries gets
// nothing written (an empty record returned).
std::optional<EtapeRetrouvee> retrouve_etape(const QString &P, const QString &dossier_courant,
                                             mode_etape::EtatRecord etat)
{
    EtapeRetrouvee e;
    e.dossier = etape_reconstruite::depuis_le_dossier(P);
    e.cause = etat == mode_etape::EtatRecord::Lisible ? etape_reconstruite::cause_gestion()
                                                       : etape_reconstruite::cause_manquant();
    bool ecrit_permis = true;
    if (etat == mode_etape::EtatRecord::Abime) {
        QString garde;
        try {
            garde = renomme_fichier_endommage(mode_etape::chemin_mode_etape(P));
        } catch (const CarreauError &erreur) {
            qWarning("%s", qPrintable(erreur.message()));
            ecrit_permis = false;
        }
        e.cause = etape_reconstruite::cause_abime(garde);
        if (e.dossier.record.isEmpty())
            e.dossier.autres.prepend(QFileInfo(ecrit_permis ? garde : mode_etape::chemin_mode_etape(P)).fileName());
    }
    if (e.dossier.record.isEmpty()) {
        if (!e.dossier.autres.isEmpty())
            return e;
        mode_etape::enregistre_etape_gestion(P, dossier_courant);
        return std::nullopt;
    }
    // Not written (a disk that accepts only reads): it opens all the same.
    if (ecrit_permis) {
        try {
            mode_etape::enregistre_mode_etape(P, e.dossier.record);
            e.enregistre = true;
        } catch (const CarreauError &erreur) {
            e.echec_ecriture = erreur.message();
        }
    }
    return e;
}

} // namespace

Route route(const QString &etape, const QString &mode, const QString &deroulement, bool a_elimin)
{
    Route r;
    if (mode == mode_etape::CONSULTATION)
        r.efface_mode = true;
    if (est_mode_apres_coup(mode)) {
        if (deroulement == AVEC_POULES) {
            r.ecran = Ecran::Parties;
            r.efface_mode = true;
            r.lignes = Lignes::Classiques;
        } else {
            r.ecran = Ecran::Inscriptions;
            r.mode = mode;
        }
        return r;
    }
    using mode_etape::Etape;
    switch (mode_etape::etape_de(etape)) {
    case Etape::Gestion:
        r.ecran = Ecran::Definitions;
        r.remise_a_zero = true;
        break;
    case Etape::Definitions:
        r.ecran = Ecran::Definitions;
        break;
    case Etape::Inscriptions:
        r.ecran = Ecran::Inscriptions;
        break;
    case Etape::Parties:
        // A competition to a score recorded at "parties" plays in its own window.
        if (deroulement != PARTIES_EN_X_POINTS) {
            r.ecran = Ecran::Parties;
            r.lignes = Lignes::Points;
            break;
        }
        [[fallthrough]];
    case Etape::Parties_a_points:
        r.ecran = Ecran::Parties_a_points;
        r.lignes = a_elimin ? Lignes::Points_elimin : Lignes::Points;
        break;
    case Etape::Inconnue:
        break;
    }
    return r;
}

Ouverture prepare_suite_concours(const QString &dossier_courant, int N, const identite_club::NomLogo &nom_logo,
                                 const Effaceur &effaceur)
{
    const Paths &paths = Paths::current();
    cree_dossier(cheminJoint(paths.donnees(), dossier_courant));
    Ouverture o;
    o.path_concours = paths.concours(dossier_courant, N);
    const QString &P = o.path_concours;
    QString deroulement("");
    // What a crash left in the folder is settled before anything is read.
    o.notes = reprise_concours::reprend(P);
    if (QFileInfo(P).isDir())
        deroulement = lecture_deroulement(P);
    else
        cree_dossier(P);

    // The club's name for the printouts, kept at each GO: a disk that
    // accepts only reads still opens the competition to look at. A name
    // file that could not be read says nothing of the name: it stays.
    if (!nom_logo.illisible.isEmpty()) {
        o.notes.append(nom_logo.illisible
                       + QStringLiteral(" Le nom du club sur les impressions (logo.pickle) est laissé tel quel."));
    } else {
        try {
            mode_etape::enregistre_logo(nom_logo.nom);
        } catch (const CarreauError &e) {
            qWarning("%s", qPrintable(e.message()));
        }
    }

    // Without a stage record that reads, or at "gestion" (written when the
    // folder held nothing, and left so by a crash before SUITE's stage or by
    // files put there since), a folder that holds a competition opens where
    // it stood; only one that holds nothing starts over, and any other opens
    // at its definition with nothing written.
    std::optional<EtapeRetrouvee> reprise;
    const mode_etape::EtatRecord etat = mode_etape::etat_mode_etape(P);
    if (etat != mode_etape::EtatRecord::Lisible || mode_etape::lecture_etape(P) == mode_etape::GESTION) {
        reprise = retrouve_etape(P, dossier_courant, etat);
        if (reprise && reprise->dossier.record.isEmpty()) {
            const QString message = etape_reconstruite::message_sans_concours(P, reprise->cause, reprise->dossier);
            qWarning("%s", qPrintable(message));
            o.notes.append(message);
            o.route.ecran = Ecran::Definitions;
            return o;
        }
    }
    o.etape = reprise ? reprise->dossier.record.value(1) : mode_etape::lecture_etape(P);
    const QString mode = mode_etape::lecture_mode(P);
    // "consultation" goes at every GO, whether the competition opens or not.
    if (mode == mode_etape::CONSULTATION)
        mode_etape::enregistre_mode(P, QString(""));

    const Route r = route(o.etape, mode, deroulement, QFileInfo(cheminJoint(P, QStringLiteral("A_elimin"))).isDir());
    if (reprise) {
        const QString message =
            etape_reconstruite::message_reprise(P, reprise->cause, reprise->dossier, texte_ouvert(r), reprise->enregistre);
        qWarning("%s", qPrintable(message));
        o.notes.append(message);
        if (!reprise->echec_ecriture.isEmpty())
            o.notes.append(reprise->echec_ecriture);
    }
    if (r.remise_a_zero) {
        remove_concours_folder(P, effaceur);
        cree_dossier(P);
        mode_etape::enregistre_etape_gestion(P, dossier_courant);
    }
    if (r.lignes != Lignes::Aucune) {
        o.tot_list_titres = points::lecture_titres(P);
        o.tot_list_datac_parties = lecture_lignes(r.lignes, P, N);
    }
    // A dropped late-entry mode goes only once the games window can open.
    if (r.efface_mode && mode != mode_etape::CONSULTATION)
        mode_etape::enregistre_mode(P, QString(""));
    o.route = r;
    return o;
}

QString texte_ouvert(const Route &r)
{
    switch (r.ecran) {
    case Ecran::Definitions:
        return QStringLiteral("à sa définition");
    case Ecran::Inscriptions:
        if (r.mode.isEmpty())
            return QStringLiteral("aux inscriptions");
        return QStringLiteral("aux inscriptions en %1, qui était en attente").arg(bandeau_inscriptions::message_mode(r.mode));
    case Ecran::Parties:
        return QStringLiteral("aux parties");
    case Ecran::Parties_a_points:
        return QStringLiteral("aux parties à points");
    case Ecran::Aucun:
        break;
    }
    return QString();
}

QString message_ouverture(const QString &dossier_courant, int N, const QString &message)
{
    const QString concours = designation_concours(dossier_courant, N);
    // Whether the message begins with it ("Concours n° 1 …") or names it inside.
    if (message.contains(concours, Qt::CaseInsensitive))
        return message;
    return concours.at(0).toUpper() + concours.mid(1) + QStringLiteral(" : ") + message;
}

} // namespace routage_concours
