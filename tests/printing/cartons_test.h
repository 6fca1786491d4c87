#pragma once

#include "common/datac.h"

#include <QString>

// First pool rounds for the scorecard tests.
namespace cartons_test {

// Team t's first player: names run against team numbers, so the two sorts differ.
inline QString joueur(int t)
{
    return QStringLiteral("J%1").arg(100 - t);
}

inline datac partie(int a, int b, int poule, int jeu)
{
    datac l = nouveau_datac();
    l[champ::numEqA] = QString::number(a);
    l[champ::nom1A] = joueur(a);
    l[champ::numEqB] = b ? QString::number(b) : QStringLiteral("IMPAIR");
    l[champ::nom1B] = b ? joueur(b) : QStringLiteral("IMPAIR");
    l[champ::numPoule] = QString::number(poule);
    l[champ::jeu] = QString::number(jeu);
    return l;
}

// 22 teams: four pools of four (1-2, 3-4), then two pools of three whose
// game P is a bye.
inline tour_datac poules_de_22()
{
    tour_datac t;
    int equipe = 1;
    for (int p = 1; p <= 6; ++p) {
        const int e = equipe;
        if (p <= 4) {
            t.append(partie(e, e + 1, p, 2 * p - 1));
            t.append(partie(e + 2, e + 3, p, 2 * p));
            equipe += 4;
        } else {
            t.append(partie(e, e + 1, p, 2 * p - 1));
            t.append(partie(e + 2, 0, p, 2 * p));
            equipe += 3;
        }
    }
    return t;
}

} // namespace cartons_test
