#pragma once

#include "games/recherche_parties.h"

// The search of the games-to-points window: the hits are those of the games
// window's search (recherche_parties) in the round on screen; a pick scrolls
// the grid by this window's own rule.
namespace recherche_points {

// The first game the grid of `nb_lignes` rows shows when game y is picked:
// from y = nb_lignes - 1 on, y stands on the last row; y = nb_lignes - 2 is
// shown from game 1; a smaller y from game 0; never past the last full page.
int debut_pour(int y, int nb_parties, int nb_lignes);

} // namespace recherche_points
