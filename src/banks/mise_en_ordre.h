#pragma once

#include "banks/lineAdherent.h"

// Puts the bank in order of its names as stored, lines of the same name in
// order of their values from the name on (first name, birth date, ...), all
// compared as text by character code, so accented capitals come after Z.
// The lines are then numbered from 1 and every row colour is back to "ivory".
void mise_en_ordre_par_nom(banque_adherents &banque);

// Field 0 of every line becomes its place from 1, as a whole number.
void numerote_banque(banque_adherents &banque);
