#pragma once

#include "common/datac.h"

#include <QHash>
#include <QString>

// What the pointer over a team of the games-to-points grid shows: the
// team's players and, for a Marathon with the clubs display on, its clubs.
namespace survol_points {

struct Composition
{
    QString noms;  // empty: nothing is shown
    QString clubs; // empty: no clubs label
    bool operator==(const Composition &) const = default;
};

// The team of grid column `colonne` (2, 3 side A; 5, 6 side B) of `partie`:
// a side without team number and the bye's missing opponent show nothing.
Composition composition(const datac &partie, int colonne, bool avec_clubs, const QHash<QString, QString> &dico_Eq_clubs);

} // namespace survol_points
