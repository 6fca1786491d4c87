/*
 * Maps a picked game to the grid's first shown row.
 */
#include "points_window/recherche_points.h"

#include <algorithm>

namespace recherche_points {

// Example with 9 rows and 20 games: y 10 starts at 2, y 7 at 1, y 3 at 0.
int debut_pour(int y, int nb_parties, int nb_lignes)
{
    int debut = 0;
    if (y >= nb_lignes - 1)
        debut = y - (nb_lignes - 1);
    else if (y == nb_lignes - 2)
        debut = 1;
    return std::clamp(debut, 0, std::max(0, nb_parties - nb_lignes));
}

} // namespace recherche_points
