#pragma once

#include "formation/lineFormation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calcul_lines_MT_ABCD_preferences_QUADRETTES {

// The teams of every round of a rotating mêlée in quadrettes. `comptes`:
// [quadrettes, triplettes, isolated players 0 to 3]; `lignes_valides` the
// valid registration lines; `lettre` the balancing letter. 4, 5 or 6 rounds
// by the number of players, each numbered from 1: quadrettes, the isolated
// players' line, then triplettes. `n` is not used. Throws CarreauError when
// the counts do not place every player once.
formations_MT calcul_lines_A_B_C_D(int n, const QList<int> &comptes, const QList<QStringList> &lignes_valides,
                                   const QString &lettre);

} // namespace calcul_lines_MT_ABCD_preferences_QUADRETTES
