#pragma once

#include "common/datac.h"

#include <QString>

class QWidget;
class Resultats;
class Tableau;

// How the games-to-points window opens the rankings of its competition.

// The ranking table (games to a score to reach, Marathon, card games) of
// line A's rounds 0 to tour_max - 1, over `parent` (the games-to-points
// window, also its w_origine), which stays open beneath. Returns the shown
// table, which the caller keeps to close it before opening the next one.
// With `elimination`, the table opens for the choice of the continuation's
// brackets. A failure (definition unreadable) is shown over `parent` and
// gives nullptr.
Tableau *ouvre_tableau_classement(QWidget *parent, const QString &dossierConcours, int num_concours,
                                  const tot_datac &tot_list_datac_parties, int tour_max, bool elimination = false);

// The players' ranking of a rotating mêlée, rounds 0 to tour_max - 1 of
// `list_datac_parties` (line A), over `parent`. `score_max` and
// `score_IMPAIR` give the bye's goal average; `methode_attribution_points`
// is the scoring-method caption shown under the titles. A failure is shown
// over `parent` and gives nullptr.
Resultats *ouvre_resultats_joueurs(QWidget *parent, const QString &dossierConcours, int num_concours,
                                   const ligne_datac &list_datac_parties, int tour_max, int score_max, int score_IMPAIR,
                                   const QString &methode_attribution_points);
