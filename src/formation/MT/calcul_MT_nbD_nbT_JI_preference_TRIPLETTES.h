#pragma once

#include "formation/MT/proposition_MT.h"

namespace calcul_MT_nbD_nbT_JI_preference_TRIPLETTES {

// Rows [triplettes, kind, doublettes, kind, bye text, "", round-count text]
// for n players, with at least as many triplettes as doublettes.
PropositionsMT calcul(int n);

} // namespace calcul_MT_nbD_nbT_JI_preference_TRIPLETTES
