#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>

namespace result_Marathon_releve_SCORE {

// The score difference of every team (indexed by team number) in each of the
// rounds 0 to tour_max - 1, an empty score counting 0. Under "PARTIES À TEMPS
// LIMITÉ": a game once both scores are entered, the bye once its score is;
// under any other method only games with a winner "G", the bye against its
// bye score.
QList<QList<int>> Marathon_releve_SCORE_in_tous_les_tours(const ligne_datac &list_datac_parties, int nb_lines_datac,
                                                          const QString &methode_attribution_points, int tour_max,
                                                          int nb_lines_y_compris_annulations = 0);

} // namespace result_Marathon_releve_SCORE
