#pragma once

#include "points_window/demande_resultats.h"

class Parties_a_points;

// The results hand-over of the games-to-points window: opens the ranking
// window that the request names, over the points window.
namespace remise_resultats {

void ouvre_classement(Parties_a_points *fenetre, const demande_resultats::Demande &demande);

} // namespace remise_resultats
