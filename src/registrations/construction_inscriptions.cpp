/*
 * Gathers, before the registration window shows, what it needs from the competition folder and the
 * program's files. It reads the stage record, the definition, the bank and the simulation flag,
 * and writes back the bank name. Only for late entries to a simple mêlée does it read the chosen
 * case, the formula and the incomplete teams. The mode is written last.
 */
#include "registrations/construction_inscriptions.h"

#include "formation/fichiers_formation.h"
#include "registrations/suite_melees.h"

#include "banks/I_maj_base_nom_clubs.h"
#include "common/Erreur.h"
#include "registrations/fichiers_inscriptions.h"
#include "shell/identite_club.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QFile>

ConstructionInscriptions construction_inscriptions(const QString &P, const QString &mode, int nb_Poules3,
                                                   const Paths &paths)
{
    namespace fi = fichiers_inscriptions;
    ConstructionInscriptions c;
    // An empty mode is the normal opening. Only then is the committee and club dictionary rebuilt.
    if (mode.isEmpty())
        fi::creation_dico_numComite_numClub__nomClub(paths);

    if (!mode_etape::existe_mode_etape(P))
        throw CarreauError(QStringLiteral("L'étape du concours est introuvable."));
    c.mode_etape = mode_etape::lecture_mode_etape(P);
    // value(1) gives an empty text when the record has fewer than two items.
    c.etape = c.mode_etape.value(1);
    c.dico_definitions = definitions_concours::lecture_definitions(P);
    c.config = ConfigInscriptions::depuis_definitions(c.dico_definitions);
    c.numconcours = numero_concours(P);

    // Built once from the federation program's club file when it is installed.
    if (!QFile::exists(chemin_list_clubs_GC(paths)))
        LISTE_CLUBS(paths).recupere_clubs_de_GC();

    c.bk_active = fi::lecture_nom_banque_active(P);
    c.banque_ref_pour_inscription = fi::texte_banniere_banque(c.bk_active);
    fi::enregistre_nom_banque_active(P, c.bk_active);
    c.inscriptions_non_simulee = fi::lecture_ou_creation_non_simulee(P);
    c.nom_logo = identite_club::lecture_nom_logo(paths);

    // Only chosen teams take nb_Poules3. Every other case keeps 10000.
    if (c.config.choisies())
        c.cota_list_apres_coup = nb_Poules3;
    else if (!c.config.melee_tournante() && !mode.isEmpty()) {
        if (mode == mode_etape::APRES_COUP) {
            c.cas_meleesTP_selectionne = fi::lecture_cas_meleesTP_selectionne(P);
            c.formule_formations_melees_retenues = fi::lecture_formule_formations_melees_retenues(P);
            // A formation that cannot be read offers no free place; SUITE then says why.
            try {
                c.equipes_incompletes = suite_melees::equipes_incompletes(lecture_formation_melee_simple(P));
            } catch (const CarreauError &) {
            }
        }
        // Outside APRES_COUP the case stays unset, so modulo is 0.
        c.modulo = modulo_cas(c.cas_meleesTP_selectionne);
    }
    // This is reached only after every read has succeeded, so a CarreauError thrown earlier leaves
    // the stored mode as it was.
    mode_etape::enregistre_mode(P, mode);
    return c;
}
