#pragma once

#include "common/datac.h"
#include "stores/fichiers_datac.h"

#include <QList>

// The lanes of the games window: the usable lanes, the reserve lane, and the
// allocation of free lanes to the games whose two teams are known.
namespace jeux_libres {

// calcul_num_jeu_reserve_technique: with n games in line A's first round, n +
// first lane - 1 when its last game is a bye, else n + first lane: the lane
// just after the last lane that round uses.
int calcul_num_jeu_reserve_technique(const tour_datac &premier_tour_A, int num_premier_jeu);

// calcul_list_nb_jeux_utiles: first lane + i for every game i of line A's
// first round that is no bye, in game order, then the reserve lane.
QList<int> calcul_list_nb_jeux_utiles(const tour_datac &premier_tour_A, int num_premier_jeu);

// The usable lanes as allocation takes them: each lane once, in the order
// given, with the reserve lane added when missing.
QList<int> jeux_utilisables(const QList<int> &list_nb_jeux_utiles, int num_jeu_reserve_technique);

// The lane of a game: its number, or none for no lane and a bye's "--------".
std::optional<int> jeu_de(const datac &partie);

struct attribution
{
    QList<int> saquet_jeux;                    // the free lanes left, ascending
    fichiers_datac::dico_cc_tour_t parties;    // the games that got a lane
};

// The free lanes as the game lines leave them: the usable ones less the lane
// of every undecided game that holds one, in the order of the usable ones.
QList<int> calcul_saquet_jeux(const tot_datac &tot, const QList<int> &jeux_utiles);

// The free lanes a draw leaves, ascending: the usable lanes of its line A's
// first round from `num_premier_jeu` on, less the lanes its undecided games hold.
QList<int> saquet_jeux_du_tirage(const tot_datac &tot, int num_premier_jeu);

// recence_jeux_in_saquet_jeux: the free lanes are the usable ones less the
// lanes of every undecided game that holds one (whether or not both its teams
// are known yet: a lane given to a game stays its own until the game is
// decided). Then every undecided game of the competition (lines A to F,
// rounds, games in order) that is no bye, has both team numbers and no lane
// takes a lane drawn from the free ones (strong random choice) while any is
// left. Changes `tot` in memory; the caller stores the games returned.
attribution recence_jeux_in_saquet_jeux(tot_datac &tot, const QList<int> &jeux_utiles);

} // namespace jeux_libres
