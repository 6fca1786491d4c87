#pragma once

#include "common/datac.h"
#include "stores/fichiers_datac.h"

#include <QList>

// The lanes of the games-to-points window: the usable lanes, computed from
// letter A's first round, and the two passes that give a lane to a game
// whose two teams are known and take it back from a game that lost a team.
// Both change the game lines in memory and return the games changed; the
// caller stores them at once.
namespace jeux_points {

// calcul_list_nb_jeux_utiles: first lane + i for every game line i of letter
// A's first round (the bye line included), then the reserve lane first + n:
// never a lane already in the list.
QList<int> calcul_list_nb_jeux_utiles(const tour_datac &premier_tour_A, int num_premier_jeu);

// An undecided game with both team numbers and no bye opponent.
bool en_attente_avec_equipes(const datac &partie);

// The lane of a game as a number; none for no lane or a bye's dashes.
std::optional<int> jeu_de(const datac &partie);

// recence_jeux_in_saquet_jeux: the free lanes are the usable ones less every
// lane held by an undecided game, in every letter and round; then every
// undecided game with both teams and no lane, letter by letter, round by
// round, takes a lane drawn by the strong choice while one is left.
fichiers_datac::dico_cc_tour_t recence_jeux_in_saquet_jeux(tot_datac &tot, const QList<int> &jeux_utiles);

// verification_etat_saquet_jeux_et_garnit_jeu for bracket b: the remaining
// lanes are the usable ones less the lanes held by undecided games of every
// bracket (a lane is never sent to two games at once). Over bracket b's
// rounds in order: an undecided game with both teams and no lane gets one
// drawn from them; an undecided game that lost a team gives its lane back.
// A pending game whose lane lies outside the usable lanes keeps it.
fichiers_datac::dico_cc_tour_t verification_etat_saquet_jeux_et_garnit_jeu(tot_datac &tot, int b,
                                                                          const QList<int> &jeux_utiles);

} // namespace jeux_points
