#pragma once

#include "common/datac.h"
#include "draw/types_structure.h"
#include "elimination/suite_elimination.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

// Competitions to a score to reach played for a few rounds, ready to go on
// in direct elimination, and what every continuation must hold.
namespace concours_elimination {

struct Concours
{
    tot_datac tot;           // [letter][round][game], as drawn and played
    QList<int> classement;   // team numbers, best first
    int tour_max = 0;
};

// `nb` teams drawn and stored in P (a score to reach), rounds 0 to
// tour_max - 1 won by side A, and the round after them too when there is one
// (continued from an earlier round than the last one played). The ranking puts the two teams of each game of
// the last round played next to each other (the bye team last), so that
// every bracket holds pairs that just met. Every round's games play on lanes
// from `premier` on, which num_premier_jeu.pickle holds.
Concours joue(const QString &P, int nb, int tour_max, int premier = 1);

// The ranking `joue` makes from the stored rounds of line A.
QList<int> classement(const ligne_datac &A, int tour_max);

// The rounds of a bracket of n teams as [a, b] pairs, with a cadrage on
// round `cadrage` when given.
QList<QPair<int, int>> tours(int n, std::optional<int> cadrage = std::nullopt);

// The choice of brackets of `nbs` teams (A, then B, then C) with their
// cadrages, the colours made from the ranking.
suite_elimination::Choix choix(const Concours &c, const QList<int> &nbs,
                               const QList<std::optional<int>> &cadrages = {});

// The pairs (smaller number first) met in round t of line A.
QSet<QPair<int, int>> rencontres(const tour_datac &tour);

// What every continuation holds, given the competition before it, the choice,
// the result and its bags (one list per bracket), the first lane:
// line A keeps the points rounds, every bracket team has one entry slot
// recorded in the last points round and stands there, the bags hold exactly
// the open slots, lanes are distinct, within the usable lanes and within the
// bracket's reserved lanes, and (with `sans_revanche`) no first-round game
// of a bracket of four teams or more repeats a pair of the last points round.
::testing::AssertionResult continuation_valide(const Concours &c, const suite_elimination::Choix &choix,
                                               const tot_datac &lignes,
                                               const QList<QList<QList<route>>> &saquets,
                                               const QList<QList<int>> &jeux_reserves, int num_premier_jeu,
                                               bool sans_revanche);

} // namespace concours_elimination
