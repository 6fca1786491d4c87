#pragma once

#include "draw/types_structure.h"

// Builds case `cas` of a family with the builder of its kind: family 1 by
// construit_datac_SANS_poule, family 2 by construit_datac_POULES (CAS 1 to 6) or
// construit_datac_RATTRAPAGE (CAS 7 to 9). CarreauError as those builders.
construction construit_datac(famille f, int nb, int cas, const index_cadrages &list_i_cadrage = {},
                             int num_premier_jeu = 1);
