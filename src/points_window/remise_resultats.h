#pragma once

#include "points_window/demande_resultats.h"

class Parties_a_points;
class QWidget;

// The results hand-over of the games-to-points window: opens the ranking
// window that the request names, over the points window. Returns the shown
// ranking window, or nullptr when nothing opened (the reason is shown).
namespace remise_resultats {

QWidget *ouvre_classement(Parties_a_points *fenetre, const demande_resultats::Demande &demande);

} // namespace remise_resultats
