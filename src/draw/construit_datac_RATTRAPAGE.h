#pragma once

#include "draw/types_structure.h"

// Builds the empty game lines and bags of a rattrapage competition (family 2, CAS 7
// to 9) for nb teams (at least four), with a cadrage at the round given for each
// line. The losers of line A's first round play the rattrapage round (round index
// 1), whose winners join the first-round winners in round index 2; in CAS 8 and 9
// line B takes the rattrapage losers and the losers of round index 2. Fails with a
// CarreauError when the case is impossible for nb teams or a cadrage cannot stand
// where it is asked.
construction construit_datac_RATTRAPAGE(int nb, int cas, const index_cadrages &list_i_cadrage = {},
                                        int num_premier_jeu = 1);
