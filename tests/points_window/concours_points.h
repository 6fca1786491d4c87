#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>

// Competitions to points for the points window's tests, drawn with the real
// draws and stored as they store them, in a competition folder.
namespace concours_points {

inline const QString X_POINTS = QStringLiteral("Parties en X points atteints");
inline const QString MARATHON = QStringLiteral("Marathon");
inline const QString CARTES = QStringLiteral("Jeu de cartes");
inline const QString MT = QStringLiteral("Mêlées tournantes");

// A registration line of 39 fields: team `numero`, two names, one club.
QStringList equipe(int numero);
QList<QStringList> equipes(int nb, int premier = 1);

// Writes the definition of a competition of `deroulement` (chosen teams of
// two, or a mêlée for the rotating mêlée).
void ecrit_definition(const QString &P, const QString &deroulement);

struct Tirage
{
    tot_datac tot;                  // [letter][round][game]
    QList<QStringList> titres;
};

// The definition, then the draw of `nb` teams (players of two for a rotating
// mêlée of `nb` teams per round), stored as the draw stores it. The ordinary
// generator is seeded first.
Tirage tire(const QString &P, const QString &deroulement, int nb);

// Rounds 0 to tour_max - 1 of `A`, every game but the byes won 13 to 7 by side A.
ligne_datac tours_decides(const ligne_datac &A, int tour_max);

// A competition to a score to reach of `nb` teams continued in direct
// elimination after `tour_max` points rounds (all decided): brackets A (the
// points rounds, then a knock-out round), B and C (one knock-out round each),
// saved in <L>_elimin with tour_max_elimination.pickle and the bracket colours.
Tirage tire_avec_elimination(const QString &P, int nb, int tour_max);

// The rounds of every letter as stored: the _elimin files once A_elimin exists.
tot_datac stockes(const QString &P);

} // namespace concours_points
