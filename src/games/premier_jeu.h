#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>

// The renumbering of the lanes from a chosen first lane, offered while the
// round on screen has all its teams and no result yet.
namespace premier_jeu {

// The highest first lane the organizer may type: the lanes that follow stay
// whole numbers, and fit the four-character lane cells.
constexpr int PREMIER_JEU_MAX = 9999;

// voir_si_possible_redefinir_premier_jeu: by the structure kind, the rounds
// where it may be done (pools: line A's first round, or from its first
// bracket round on when line A is alone; knock-out: any round of a line A
// alone; rattrapage: the first round, or from the third on, of a line A
// alone; with several lines only line A's first round), and then only when
// every game of the round, in order, has both teams (a bye its team A) and no
// result (a bye's result allowed).
bool voir_si_possible_redefinir_premier_jeu(const tot_datac &tot, const QString &genre_origine, int cc, int tour);

// The rounds renumbered from round `tour` of line cc: that round, and in a
// pool competition's first round the second too, which shares its lanes.
QList<int> tours_concernes(bool poules, int cc, int tour);

// The lanes given to the games of round `tour` of line cc from `premier`:
// game i takes premier + i, a bye "--------" (in a pool competition its lane
// premier + i is kept usable for a team coming late). `utiles` receives the
// usable lanes, each once. CarreauError for a first lane above PREMIER_JEU_MAX.
QStringList jeux_du_tour(const tour_datac &tour, bool poules, int premier, QList<int> &utiles);

} // namespace premier_jeu
