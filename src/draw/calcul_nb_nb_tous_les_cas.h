#pragma once

#include "draw/types_structure.h"

// Fewest teams for which a family offers structures: an elimination needs three
// (line A of CAS 1 has two rounds or more), a rattrapage four, pools six (with
// five the pool rule gives a negative number of pools of four).
constexpr int NB_EQUIPES_MIN = 3;
constexpr int NB_EQUIPES_MIN_RATTRAPAGE = 4;
constexpr int NB_EQUIPES_MIN_POULES = 6;

// R(m): the rounds of m teams, [ceil(m/2), floor(m/2)] while more than one team
// remains; empty for one team or none.
ligne_nbnb calcul_nb_nb_suite(int m);

// Family 1: line A alone or with lines B to F fed by the losers of earlier rounds.
class SANS_poule
{
public:
    // The nine cases for n teams; all absent below NB_EQUIPES_MIN.
    neuf_cas commandement(int n) const;
    ligne_nbnb calcul_liste_nb_parties_par_line(int m) const { return calcul_nb_nb_suite(m); }
};

struct poules
{
    int nb = 0;
    int nbPoules4 = 0;
    int nbPoules3 = 0;
};

// Family 2: pools (CAS 1 to 6) and rattrapage (CAS 7 to 9).
class AVEC_poules
{
public:
    // The nine cases for n teams: pool cases absent below NB_EQUIPES_MIN_POULES
    // (CAS 2 to 6 also for six teams), everything absent below
    // NB_EQUIPES_MIN_RATTRAPAGE.
    neuf_cas commandement(int n) const;
    // (n, pools of four, pools of three); CarreauError below NB_EQUIPES_MIN_POULES.
    poules calcul_poules(int n) const;
    ligne_nbnb calcul_nb_nb_suite(int m) const { return ::calcul_nb_nb_suite(m); }
};

// The rattrapage structures CAS 7, 8 and 9; absent below NB_EQUIPES_MIN_RATTRAPAGE.
class Rattrapage
{
public:
    std::array<std::optional<tot_list_nbnb>, 3> commandement(int n) const;
};

// The structure of one case (1 to 9) of a family for n teams, absent when impossible.
std::optional<tot_list_nbnb> structure_du_cas(famille f, int cas, int n);
