// The "Après coup" menu of the games-to-points window: late teams, one name
// added to a rotating mêlée's only doublette, a new draw.
#include "points_window/_PARTIES_a_POINTS.h"

#include "formation/ouverture_modification_composition.h"
#include "points_window/apres_coup_points.h"
#include "points_window/navigation_points.h"
#include "shell/sorties_ecran.h"
#include "stores/mode_etape.h"

bool Parties_a_points::apres_coup_permis() const
{
    // The menu is disabled otherwise; an entry reached all the same does nothing.
    return m_cc == 0 && !m_etat->en_phase_elimination() && navigation_points::apres_coup_permis(m_etat->tour(0, 0), m_tour);
}

void Parties_a_points::command_apres_coup_depuis_inscriptions()
{
    destroy_bdial_annule_resultat();
    if (!apres_coup_permis())
        return;
    if (const QString refus = apres_coup_points::refus_retardataires(m_etat->tot_list_datac_parties().value(0));
        !refus.isEmpty()) {
        signale(refus);
        return;
    }
    // The game lines stay as stored until its SUITE merges the late teams.
    sorties_ecran::retour_inscriptions(this, m_nom_logo, m_etat->path_concours(), mode_etape::APRES_COUP,
                                       QStringLiteral("parties_a_points"), QStringLiteral("0"),
                                       m_etat->tot_list_datac_parties(), 0);
}

void Parties_a_points::command_apres_coup_formation()
{
    destroy_bdial_annule_resultat();
    if (!apres_coup_permis())
        return;
    // Shows the reason and keeps this window when the mêlée's teams are missing.
    ouvre_modification_composition(this, m_etat->path_concours());
}

void Parties_a_points::commande_apres_coup_avec_nouveau_tirage()
{
    destroy_bdial_annule_resultat();
    if (m_tour != 0 || m_etat->en_phase_elimination())
        return;
    sorties_ecran::retour_inscriptions(this, m_nom_logo, m_etat->path_concours(), mode_etape::APRES_COUP_ET_RETIRAGE);
}
