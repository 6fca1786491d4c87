#pragma once

#include "common/datac.h"

#include <QList>
#include <QStringList>
#include <array>
#include <optional>

// A round as the pair [first, second]: first is its number of game lines (a bye
// included), and so of its winners; second its games between two teams, and so
// its losers; first + second is the number of teams that play it.
struct nbnb
{
    int premier = 0;
    int second = 0;

    int equipes() const { return premier + second; }
    bool a_IMPAIR() const { return premier > second; }
    friend bool operator==(const nbnb &, const nbnb &) = default;
};

using ligne_nbnb = QList<nbnb>;          // the rounds of one line, in play order
using tot_list_nbnb = QList<ligne_nbnb>; // the lines A, B, ... of one structure

// The nine cases of one family, index 0 for CAS 1; an impossible case is absent.
using neuf_cas = std::array<std::optional<tot_list_nbnb>, 9>;

enum class famille { SANS_poule, AVEC_poules };

// Where a team goes: slot `pion` of round `tour` of line `ligne` (all from 0).
// Slot s is side A of game s / 2 when s is even, side B of it when s is odd.
struct route
{
    int pion = 0;
    int ligne = 0;
    int tour = 0;
    friend bool operator==(const route &, const route &) = default;
};

// The bag of one round: the slots still open to the winners whose route is "?",
// or absent for a round whose winner routes are all fixed.
using saquet = std::optional<QList<route>>;
using saquets_ligne = QList<saquet>;       // one per round that has a next round
using tot_list_saquetG = QList<saquets_ligne>;

// Per line A, B, ..., the round index of its cadrage, or none. Missing entries
// count as none.
using index_cadrages = QList<std::optional<int>>;

// What a structure builder returns, ready to be drawn into and saved:
// - datac: the empty game lines [line][round][game], one entry per line of the structure;
// - saquets: per line, the bag of each round but the final (sqG_<round>.pickle);
// - structure: the rounds as built, cadrages applied;
// - titres: per line, the round titles (tot_list_titres.pickle).
struct construction
{
    tot_datac datac;
    tot_list_saquetG saquets;
    tot_list_nbnb structure;
    QList<QStringList> titres;
};
