#pragma once

#include <utility>

// A way to split the players of a simple mêlée into teams of two sizes:
// [count of the preferred size, count of the other size, players, ""]. `vide`
// is the absent proposal ["", "", "", ""]; a search that found nothing gives
// counts of 0 instead.
struct PropositionMelee
{
    bool vide = true;
    int premier = 0;
    int second = 0;
    int nb_joueurs = 0;

    static PropositionMelee aucune() { return {}; }
    static PropositionMelee de(int premier, int second, int n) { return {false, premier, second, n}; }
    int nb_equipes() const { return vide ? 0 : premier + second; }
    bool operator==(const PropositionMelee &) const = default;
};

// (proposal with an even number of teams, proposal with an odd number of teams)
using PropositionsMelee = std::pair<PropositionMelee, PropositionMelee>;

namespace solution_melees_simples {

// Quadrettes completed with triplettes: [quadrettes, triplettes, n, ""]. Only
// one of the two is a proposal; none when n cannot be split (1, 2 or 5 players).
PropositionsMelee recence_solutionsQ(int n);
// Triplettes preferred, completed with doublettes: [triplettes, doublettes, n, ""].
PropositionsMelee recence_solutionsT(int n);
// Doublettes preferred, completed with triplettes: [doublettes, triplettes, n, ""].
PropositionsMelee recence_solutionsD(int n);

} // namespace solution_melees_simples
