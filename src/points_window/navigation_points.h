#pragma once

#include "common/datac.h"
#include "games/navigation_parties.h"

// What the games-to-points window counts and enables as it moves between
// letters and rounds: moving only changes what is shown.
namespace navigation_points {

// NBL: the game rows shown at a time.
constexpr int NBL = 9;

// calcul_nb_resultats_attendus over the first `count` games: pending = games
// whose rA is empty (teams not yet known included); byes = games won by side
// A against "IMPAIR".
navigation_parties::resultats_attendus calcul_nb_resultats_attendus(const tour_datac &parties, int count);

// "Après coup" before the continuation: round 0 shown and every game of it
// but the bye pending.
bool apres_coup_permis(const tour_datac &parties, int num_tour_courant);

// The round buttons of a letter of `nb_tours` rounds.
struct boutons
{
    bool amont = false; // " < "
    bool aval = false;  // " > "
};
boutons etat_boutons(int num_tour_courant, int nb_tours);

// The grid's first shown game, kept within the round.
int offset_borne(int offset, int nb_parties);

} // namespace navigation_points
