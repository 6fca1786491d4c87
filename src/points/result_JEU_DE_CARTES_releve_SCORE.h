#pragma once

#include "common/datac.h"

#include <QList>

namespace result_JEU_DE_CARTES_releve_SCORE {

// The score each team (indexed by team number) made in each of the rounds 0
// to tour_max - 1: the entered scores of both sides, the bye team its bye
// score. Results "G" and "P" are not read.
QList<QList<int>> JEU_DE_CARTES_releve_SCORE_in_tous_les_tours(const ligne_datac &list_datac_parties,
                                                               int nb_lines_datac, int tour_max);

} // namespace result_JEU_DE_CARTES_releve_SCORE
