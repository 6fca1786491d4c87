/*
 * Pure helpers the window calls when moving between letters and rounds; none reads or changes the
 * window.
 */
#include "points_window/navigation_points.h"


#include <algorithm>

namespace navigation_points {

navigation_parties::resultats_attendus calcul_nb_resultats_attendus(const tour_datac &parties, int count)
{
    // A negative count is clamped to 0 and counts no game.
    return navigation_parties::calcul_nb_resultats_attendus(parties.mid(0, std::max(0, count)));
}

bool apres_coup_permis(const tour_datac &parties, int num_tour_courant)
{
    if (num_tour_courant != 0 || parties.isEmpty())
        return false;
    for (const datac &p : parties)
        if (!p.value(champ::rA).isEmpty() && !est_IMPAIR(p))
            return false;
    return true;
}

boutons etat_boutons(int num_tour_courant, int nb_tours)
{
    return {num_tour_courant > 0, num_tour_courant < nb_tours - 1};
}

// Example with NBL 9: 12 games clamp offset 5 to 3; with 4 games every offset gives 0.
int offset_borne(int offset, int nb_parties) { return std::clamp(offset, 0, std::max(0, nb_parties - NBL)); }

} // namespace navigation_points
