#include "formation/solution_melees_simples.h"

namespace solution_melees_simples {

namespace {

// Scans the count of the preferred size (players `taillePreferee` each) from
// its largest value down to 0, completing with teams of `tailleAutre`; keeps
// the first split with an even and the first with an odd number of teams.
// An odd split with exactly `autreInterdit` teams of the other size is not offered.
PropositionsMelee recense(int n, int taillePreferee, int tailleAutre, int autreInterdit)
{
    PropositionMelee pair = PropositionMelee::de(0, 0, n);
    PropositionMelee impair = PropositionMelee::de(0, 0, n);
    bool pairTrouve = false;
    bool impairTrouve = false;
    for (int p = n / taillePreferee; p >= 0 && !(pairTrouve && impairTrouve); --p) {
        const int reste = n - taillePreferee * p;
        if (reste % tailleAutre != 0)
            continue;
        const int a = reste / tailleAutre;
        if ((p + a) % 2 == 0 && !pairTrouve) {
            pair = PropositionMelee::de(p, a, n);
            pairTrouve = true;
        } else if ((p + a) % 2 == 1 && !impairTrouve) {
            impair = PropositionMelee::de(p, a, n);
            impairTrouve = true;
        }
    }
    if (impair.second == autreInterdit)
        impair = PropositionMelee::aucune();
    return {pair, impair};
}

} // namespace

PropositionsMelee recence_solutionsQ(int n)
{
    int q = n / 4;
    int t = 0;
    const int r = n % 4;
    if (r != 0) {
        t = 4 - r;
        q -= 3 - r;
    }
    // 1, 2 and 5 players would need a negative number of quadrettes.
    if (q < 0)
        return {PropositionMelee::aucune(), PropositionMelee::aucune()};
    if ((q + t) % 2 == 0)
        return {PropositionMelee::de(q, t, n), PropositionMelee::aucune()};
    return {PropositionMelee::aucune(), PropositionMelee::de(q, t, n)};
}

PropositionsMelee recence_solutionsT(int n) { return recense(n, 3, 2, 3); }

PropositionsMelee recence_solutionsD(int n) { return recense(n, 2, 3, 2); }

} // namespace solution_melees_simples
