#pragma once

#include "banks/lineAdherent.h"
#include "banks/ordre_noms.h"

// Puts the bank in the order of names (ordre_noms.h): the sort by name of
// the menu "Mise en ordre", as the window's opening does. The lines are then
// numbered from 1 and every row colour is back to "ivory".
void mise_en_ordre_par_nom(banque_adherents &banque);

// Field 0 of every line becomes its place from 1, as a whole number.
void numerote_banque(banque_adherents &banque);

// The sorts of the menu "Mise en ordre", by column `id`: 1 name, 2 first
// name, 3 birth date (year, month, day; empty first), 4 sex, 5 T/P, 6 club
// (as stored: a leading blank sorts first), 7 licence, 8 committee and 9
// club number (as numbers, empty first; a value not made of digits after
// the numbers, in text order). Texts are in the order of names. Lines of
// equal keys keep the order of their values from the name on; of wholly equal
// lines, their order. The lines are numbered from 1, every row colour is back
// to "ivory", and after a sort by number the numbers are written back with
// their leading zeros (8, 3 or 4 digits).
void init_critere_ordination(banque_adherents &banque, int id);
