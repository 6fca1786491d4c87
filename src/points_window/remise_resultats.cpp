/*
 * Turns a results request into an open ranking window, choosing between the players' results
 * window and the ranking table by the request's window kind.
 */
#include "points_window/remise_resultats.h"

#include "points_window/_PARTIES_a_POINTS.h"
#include "rankings/Tableau_RESULTATS_MT.h"
#include "rankings/ouverture_classements.h"
#include "rankings/result_Creation_TABLEAU_RESULTATS_CARTES_MARATHON.h"

namespace remise_resultats {

QWidget *ouvre_classement(Parties_a_points *fenetre, const demande_resultats::Demande &demande)
{
    // Kind Aucune: nothing opens, the request's message is shown and nullptr tells the caller.
    if (demande.fenetre == demande_resultats::Fenetre::Aucune) {
        fenetre->signale(demande.message);
        return nullptr;
    }
    const Etat_points &e = fenetre->etat();
    const int num_concours = e.numconcours().toInt();
    // The results window receives only the first entry of tot_list_datac_parties plus score
    // limits, while the table receives every entry and the elimination flag.
    if (demande.fenetre == demande_resultats::Fenetre::Resultats)
        return ouvre_resultats_joueurs(fenetre, e.path_concours(), num_concours,
                                       e.tot_list_datac_parties().value(0), demande.tour_max, demande.score_max,
                                       demande.score_IMPAIR, e.texte_methode());
    return ouvre_tableau_classement(fenetre, e.path_concours(), num_concours, e.tot_list_datac_parties(),
                                    demande.tour_max, demande.elimination);
}

} // namespace remise_resultats
