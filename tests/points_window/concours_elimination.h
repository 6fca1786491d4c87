#pragma once

#include "draw/types_structure.h"
#include "points_window/concours_points.h"

#include <QList>
#include <QString>
#include <optional>

// A competition to a score to reach continued in direct elimination, written
// as the knock-out builder leaves it: line A's points rounds (drawn by the
// real draw, all decided) followed by bracket A's knock-out rounds, brackets
// B and C, the entry slots in the last points round, the byes played, the
// bags saquet_pionsCC<n>.pickle, the lanes of the first rounds and the lane
// files, the titles, tour_max_elimination.pickle and the bracket colours.
// The ranking is the team numbers in order; pairs are not kept from
// rematches (that is the builder's own work).
namespace concours_elimination {

struct Tableau
{
    int nb = 0;                  // teams
    std::optional<int> cadrage;  // index of its cadrage round
};

struct Choix
{
    int nb_equipes = 0;
    int tour_max = 0;            // points rounds kept
    QList<Tableau> tableaux;     // A, then B, then C
    int num_premier_jeu = 1;
};

// The rounds of a bracket of n teams, [games, games between two teams], a
// cadrage bringing its round to the power of two below.
ligne_nbnb tours_du_tableau(int n, std::optional<int> cadrage);

// Writes the competition in folder P (the ordinary generator seeded) and
// the stage that reopens it; returns its game lines [A, B, C] and titles.
concours_points::Tirage continue_en_elimination(const QString &P, const Choix &choix);

} // namespace concours_elimination
