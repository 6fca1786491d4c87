#pragma once

#include "formation/MT/proposition_MT.h"

namespace calcul_MT_nbQ_nbT_preference_QUADRETTES {

// Rows [quadrettes, kind, triplettes, "Triplette", bye text, "", round-count
// text] for n players; exactly one row is a proposal.
PropositionsMT calcul(int n);

} // namespace calcul_MT_nbQ_nbT_preference_QUADRETTES
