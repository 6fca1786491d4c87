#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>

namespace result_Marathon_releve_POINTS {

// The ranking points of every team (indexed by team number) in each of the
// rounds 0 to tour_max - 1. Under "PARTIES À TEMPS LIMITÉ": a game counts
// once both scores are entered (equal scores 1 each, else the winner 3 at 13
// and 2 below, the loser 0); the bye 2 once its score is entered. Under any
// other method: 1 to the side marked "G".
QList<QList<int>> Marathon_releve_POINTS_in_tous_les_tours(const ligne_datac &list_datac_parties, int nb_lines_datac,
                                                           const QString &methode_attribution_points, int tour_max,
                                                           int nb_lines_y_compris_annulations = 0);

} // namespace result_Marathon_releve_POINTS
