#pragma once

#include "draw/types_structure.h"

// A token s + JETON_EXEMPT held by a winner stands for slot s of the round after
// the next: the place of a team exempt from the cadrage.
constexpr int JETON_EXEMPT = 10000;

struct avant_cadrage_apres
{
    ligne_nbnb tours;        // the line with its cadrage
    QList<int> jetons_avant; // tokens of the winners of round c - 1, shuffled
    QList<int> jetons_cadrage; // slots of round c + 1 for the cadrage winners, shuffled
};

// The line with a cadrage at round c (c >= 1) and the tokens of the winners of the
// round before it and of the cadrage. With v the winners of round c - 1 and p the
// largest power of two below v: the cadrage is [v - p, v - p]; the p slots of round
// c + 1 go to its v - p winners (plain slots) and to the exempt teams (tokens);
// when round c - 1 has a bye, slot 0 of round c + 1 is always an exempt token
// (JETON_EXEMPT). Absent where no cadrage can stand (see calcul_cadrage) or when
// round c is not entered by the winners of round c - 1.
std::optional<avant_cadrage_apres> calcul_avant_cadrage_apres(const ligne_nbnb &tours, int c);

// The route that a token held by the winners of round `tour` of line `ligne` names.
route route_du_jeton(int jeton, int ligne, int tour);
