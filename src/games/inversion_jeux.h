#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <optional>

// The swap of the lanes of two games of line A's first round, before any of
// its results: the games change rows and lanes, the teams that meet stay
// the same. In a pool competition one lane of each of two pools swaps the
// teams of the two pools whole.
namespace inversion_jeux {

// gestion_inversion_jeux: line A's first round is shown (cc 0, round 0) and
// none of its games but byes has both results.
bool inversion_permise(const tot_datac &tot, int cc, int tour);

// verif_si_jeu_existe: the first game whose lane is `jeu`, or none.
std::optional<int> verif_si_jeu_existe(const tour_datac &tour, const QString &jeu);

// The game of a typed lane, or none when refused: digits only (blanks at the
// ends ignored) and the lane of a game; in pools (`poules`) also not "0" and
// no game of that game's pool against the bye.
std::optional<int> jeu_accepte(const tour_datac &tour, const QString &texte, bool poules);

// Button1_OK_inversion_hors_Poule: games a and b exchange rows; each keeps
// the ordre and lane of the row it moves to. Returns the rows changed.
QList<int> inverse_2_jeux(tour_datac &tour, int a, int b);

// Button1_OK_inversion_Poule1: the games of lanes a and b are of one pool:
// as inverse_2_jeux; of two pools: the teams (fields 0-5 and 20-25) of the
// first games of the two pools are exchanged, and those of the second
// games; nothing else moves. None (nothing changed) when either pool has a
// bye. Returns the rows changed, in the order A1, A2, B1, B2.
std::optional<QList<int>> inverse_2_poules(tour_datac &tour, int a, int b);

} // namespace inversion_jeux
