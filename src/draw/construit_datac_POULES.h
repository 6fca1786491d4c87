#pragma once

#include "draw/types_structure.h"

// Builds the empty game lines and bags of a pool competition (family 2, CAS 1 to 6)
// for nb teams (at least six), with a cadrage at the round given for each line.
// Line A: two pool series (pool k plays games 2k and 2k + 1; the pools of three are
// the last ones, their second game facing the "IMPAIR" placeholder), the barrage,
// then the bracket; line B (CAS 2 to 6) takes teams eliminated along line A. Rounds
// 0 to 2 of line A have fixed routes and no bag. Fails with a CarreauError when the
// case is impossible for nb teams or a cadrage cannot stand where it is asked.
construction construit_datac_POULES(int nb, int cas, const index_cadrages &list_i_cadrage = {},
                                    int num_premier_jeu = 1);
