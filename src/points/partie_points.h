#pragma once

#include "common/datac.h"
#include "points/equipe_points.h"
#include "points/reglages_score.h"

#include <optional>

// Game lines of the draws of competitions to points.
namespace points {

// 36 empty fields but the score to reach and the bye opponent's score.
datac nouvelle_ligne_points(const ReglagesScore &r);

// The bye game of round `tour` (from 0) for the team of `blocA`: won "G" with
// W points against "IMPAIR", lost "P" with I points, lane "--------". The draw
// and the merge of late teams build every bye through this one function.
datac ligne_IMPAIR_points(const bloc_equipe &blocA, int tour, const ReglagesScore &r);

// Shuffles the normal games with the ordinary generator, puts the bye (when
// given) after them and numbers the round.
tour_datac assemble_tour(tour_datac normales, const std::optional<datac> &bye);

// `ordre` = position from 0, `jeu` = position + 1; a bye keeps "--------".
void numerote_tour(tour_datac &tour);

// "Tour n° 1", "Tour n° 2", … one per round.
QStringList titres_tours(int nbTours);

} // namespace points
