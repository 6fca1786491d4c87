#pragma once

#include "common/datac.h"

#include <QList>

// What the games window counts to show one round of one line at a time.
namespace navigation_parties {

struct resultats_attendus
{
    int attendus = 0;   // games whose rA is empty (teams not yet known included)
    int IMPAIR_gagnes = 0; // bye games already won
};

// calcul_nb_resultats_attendus.
resultats_attendus calcul_nb_resultats_attendus(const tour_datac &tour);

// Whether the late changes ("Après coup") are open: the shown round is a first
// round and line A's first round holds no result but byes won. (Late changes
// rebuild line A's first round, so a result anywhere in it forbids them,
// whatever line is shown.)
bool apres_coup_permis(const tot_datac &tot, int num_tour_courant);

// NBL: 11, or the game count of line A's first round + 1 when it is smaller;
// the grid shows NBL - 1 rows at most, whatever the screen, and a scroll bar
// pages a longer round (the search and the prize check-off count on it).
int calcul_NBL(const tot_datac &tot);

// Rows of the grid of line cc: NBL - 1, or for a line other than A the game
// count of its largest round when that is smaller.
int nb_lignes_grille(const tot_datac &tot, int cc, int NBL);

// calcul_tot_list_contre: per line and round, min(games, NBL - 1).
QList<QList<int>> calcul_tot_list_contre(const tot_datac &tot, int NBL);

// The grid's first shown game, kept within the round: at most games - rows, at least 0.
int offset_borne(int offset, int nb_parties, int nb_lignes);

} // namespace navigation_parties
