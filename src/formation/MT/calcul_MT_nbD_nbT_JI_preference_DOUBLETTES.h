#pragma once

#include "formation/MT/proposition_MT.h"

namespace calcul_MT_nbD_nbT_JI_preference_DOUBLETTES {

// Rows [doublettes, kind, triplettes, kind, bye text, "", round-count text]
// for n players, with at least as many doublettes as triplettes.
PropositionsMT calcul(int n);

} // namespace calcul_MT_nbD_nbT_JI_preference_DOUBLETTES
