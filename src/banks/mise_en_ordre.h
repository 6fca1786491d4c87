#pragma once

#include "banks/lineAdherent.h"

// Puts the bank in order of its names as stored, lines of the same name in
// order of their values from the name on (first name, birth date, ...), all
// compared as text by character code, so accented capitals come after Z.
// The lines are then numbered from 1 and every row colour is back to "ivory".
void mise_en_ordre_par_nom(banque_adherents &banque);

// Field 0 of every line becomes its place from 1, as a whole number.
void numerote_banque(banque_adherents &banque);

// The texts of the bank as a French reader orders them: letters with an
// accent or a cedilla stand with their base letter (É with E, Ç with C), Œ
// and Æ as OE and AE, capitals and small letters alike; texts equal in that
// order then follow character code, so the order is total and stable.
int compare_francais(const QString &a, const QString &b);
// The key of that order (compare two keys by code); compare_francais()
// compares the keys, then the texts.
QString cle_francaise(const QString &texte);

// The sorts of the menu "Mise en ordre", by column `id`: 1 name, 2 first
// name, 3 birth date (year, month, day; empty first), 4 sex, 5 T/P, 6 club
// (as stored: a leading blank sorts first), 7 licence, 8 committee and 9
// club number (as numbers, empty first; a value not made of digits after
// the numbers, in text order). Texts are in the French order above. Lines of
// equal keys keep the order of their values from the name on; of wholly equal
// lines, their order. The lines are numbered from 1, every row colour is back
// to "ivory", and after a sort by number the numbers are written back with
// their leading zeros (8, 3 or 4 digits).
void init_critere_ordination(banque_adherents &banque, int id);
