#pragma once

#include "formation/lineFormation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calcul_lines_MT_ABC_preferences_T_ou_D {

// The teams of every round of a rotating mêlée in triplettes and doublettes.
// `comptes`: [triplettes, doublettes, isolated players (0 or 1), ...] for the
// preference "Triplettes", [doublettes, triplettes, isolated, ...] for
// "Doublettes"; further items are ignored. `lignes_valides`: the valid
// registration lines (name in field 1, type colour in field 7); `lettre` the
// balancing letter ("F", "T", other). min(teams, 8) rounds, each numbered from
// 1: triplettes, doublettes, then the isolated player's line. `nbj` is not
// used. Throws CarreauError when the counts do not place every player once.
formations_MT calcul_lines_A_B_C(int nbj, const QList<int> &comptes, const QList<QStringList> &lignes_valides,
                                 const QString &lettre, const QString &preference);

} // namespace calcul_lines_MT_ABC_preferences_T_ou_D
