#pragma once

#include "draw/types_structure.h"

// Cadrages are computed for fewer teams than this at the cadrage round.
constexpr int NB_EQUIPES_MAX_CADRAGE = 32768;

bool est_puissance_de_deux(int n);

// The largest power of two not above n (n >= 1).
int puissance_de_deux_sous(int n);

// The rounds of a line once a cadrage is placed at round x: the rounds before x
// unchanged, [n - p, n - p] at x (n the teams entering round x, p the largest power
// of two not above n), then [p/2, p/2] down to [1, 1]. Absent where no cadrage can
// stand: fewer than five teams at round x, a power of two, a round out of the line,
// or NB_EQUIPES_MAX_CADRAGE teams or more.
std::optional<ligne_nbnb> calcul_cadrage(const ligne_nbnb &ligne, int x);

// The earliest round index at which line `ligne` (0 = A) of a case may take a
// cadrage; -1 for a line the case does not have.
int index_mini_cadrage(famille f, int cas, int ligne);

// Whether a cadrage may be placed at round x of line `ligne` of a case whose rounds
// (without cadrage) are `tours`: from the earliest index on, on a round of five
// teams or more that is not a power of two.
bool cadrage_permis(famille f, int cas, int ligne, const ligne_nbnb &tours, int x);
