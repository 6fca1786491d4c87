#pragma once

#include "draw/types_structure.h"

// The round titles of each line of a structure (tot_list_titres): one "Partie n° k"
// per round in family 1; fixed lists in family 2 (pools, rattrapage, line B), which
// may be longer than the line; "Cadrage" at each line's cadrage round.
QList<QStringList> calcul_tot_list_titres(famille f, int cas, const tot_list_nbnb &structure,
                                          const QList<std::optional<int>> &cadrages);
