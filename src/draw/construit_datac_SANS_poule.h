#pragma once

#include "draw/types_structure.h"

// Builds the empty game lines and bags of family 1 (lines A to F, CAS 1 to 9) for
// nb teams, with a cadrage at the round given for each line (index_cadrages).
// Line A's first round is left to the draw; every other slot is reached by exactly
// one fixed route, loser route or bag entry. Fails with a CarreauError when the case
// is impossible for nb teams or a cadrage cannot stand where it is asked.
construction construit_datac_SANS_poule(int nb, int cas, const index_cadrages &list_i_cadrage = {},
                                        int num_premier_jeu = 1);
