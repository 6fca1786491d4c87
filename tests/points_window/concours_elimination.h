#pragma once

#include "draw/types_structure.h"
#include "points_window/concours_points.h"

#include <QList>
#include <QString>
#include <optional>

// A competition to a score to reach continued in direct elimination: line A's
// points rounds drawn by the real draw and all decided, then the brackets
// built and stored by the real continuation ("OK SUITE"), the ranking being
// the team numbers in order.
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
    // The lanes renumbered in the window from this first lane (from round 0
    // on) before the continuation.
    std::optional<int> renumerotation{};
};

// Writes the competition in folder P (the ordinary generator seeded) and
// the stage that reopens it; returns its game lines [A, B, C] and titles.
concours_points::Tirage continue_en_elimination(const QString &P, const Choix &choix);

} // namespace concours_elimination
