#pragma once

#include "draw/types_structure.h"

// Checks of what a builder is asked to build. Each fails with a CarreauError that
// tells the organizer what cannot be built.

// The structure of case `cas` of a family for nb teams, when `cas` is among
// `premier_cas` to `dernier_cas` and possible.
tot_list_nbnb structure_exigee(famille f, int cas, int nb, int premier_cas, int dernier_cas);

// The cadrage of each line of `structure` (one entry per line), where every asked
// cadrage is allowed (cadrage_permis) on a line the case has.
QList<std::optional<int>> cadrages_exiges(famille f, int cas, const tot_list_nbnb &structure,
                                          const index_cadrages &demandes);

// `structure` with each line's cadrage applied (calcul_cadrage).
tot_list_nbnb avec_cadrages(const tot_list_nbnb &structure, const QList<std::optional<int>> &cadrages);
