/*
 * Checks how the three simple mêlée solvers split a player count into teams. recence_solutionsQ,
 * recence_solutionsT and recence_solutionsD each return two proposals, the first for an even
 * number of teams and the second for an odd one. The first test compares them with a fixed table.
 * The second test checks, for every count from 6 to 600, that each non-empty proposal places
 * exactly n players with the right team-count parity.
 */
#include "formation/solution_melees_simples.h"

#include <gtest/gtest.h>

namespace fichier_SolutionMeleesSimplesTest {

using namespace solution_melees_simples;

namespace {

// A proposal as the test table writes it: -1 for none ["", "", "", ""].
struct P
{
    // A negative a means the table expects no proposal for that slot; b is then ignored.
    int a = -1;
    int b = -1;
};

// Only a decides between aucune() and de(); for example n = 6 with {0, 2} gives de(0, 2, 6).
PropositionMelee attendue(P p, int n) { return p.a < 0 ? PropositionMelee::aucune() : PropositionMelee::de(p.a, p.b, n); }

struct Cas
{
    int n;
    P qPair, qImpair, tPair, tImpair, dPair, dImpair;
};

// Each row holds n, then the expected Q, T and D proposals, even before odd: for n = 6, Q even {0,
// 2} places 4·0 + 3·2 = 6 players and D odd {3, 0} places 2·3 + 3·0 = 6.
const Cas CAS[] = {
    {6, {0, 2}, {}, {2, 0}, {}, {0, 2}, {3, 0}},
    {7, {1, 1}, {}, {0, 0}, {1, 2}, {0, 0}, {2, 1}},
    {9, {}, {0, 3}, {1, 3}, {3, 0}, {3, 1}, {0, 3}},
    {12, {}, {3, 0}, {4, 0}, {}, {6, 0}, {}},
    {13, {1, 3}, {}, {1, 5}, {3, 2}, {5, 1}, {2, 3}},
    {14, {2, 2}, {}, {2, 4}, {4, 1}, {4, 2}, {7, 0}},
    {24, {6, 0}, {}, {8, 0}, {}, {12, 0}, {}},
    {26, {}, {5, 2}, {6, 4}, {8, 1}, {10, 2}, {13, 0}},
    // No negative number of quadrettes is ever offered.
    {1, {}, {}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {2, {}, {}, {0, 0}, {0, 1}, {0, 0}, {1, 0}},
    {5, {}, {}, {1, 1}, {0, 0}, {1, 1}, {0, 0}},
};

} // namespace

TEST(SolutionMeleesSimples, sixProposalsByPlayerCount)
{
    for (const Cas &c : CAS) {
        // Tags every failure inside the loop with the player count that produced it.
        SCOPED_TRACE(c.n);
        EXPECT_EQ(recence_solutionsQ(c.n), PropositionsMelee(attendue(c.qPair, c.n), attendue(c.qImpair, c.n)));
        EXPECT_EQ(recence_solutionsT(c.n), PropositionsMelee(attendue(c.tPair, c.n), attendue(c.tImpair, c.n)));
        EXPECT_EQ(recence_solutionsD(c.n), PropositionsMelee(attendue(c.dPair, c.n), attendue(c.dImpair, c.n)));
    }
}

TEST(SolutionMeleesSimples, everyProposalPlacesEveryPlayerWithTheRightParity)
{
    for (int n = 6; n <= 600; ++n) {
        const auto verifie = [n](const PropositionMelee &p, int grande, int petite, int parite) {
            // Empty proposals and proposals with no team are skipped, so parity and the sum are
            // checked only where something is offered.
            if (p.vide || p.nb_equipes() == 0)
                return;
            EXPECT_GE(p.premier, 0) << n;
            EXPECT_GE(p.second, 0) << n;
            // The two team sizes come from the caller: 4 and 3 for Q, 3 and 2 for T, 2 and 3 for
            // D.
            EXPECT_EQ(grande * p.premier + petite * p.second, n) << n;
            EXPECT_EQ(p.nb_equipes() % 2, parite) << n;
        };
        const auto q = recence_solutionsQ(n);
        const auto t = recence_solutionsT(n);
        const auto d = recence_solutionsD(n);
        verifie(q.first, 4, 3, 0);
        verifie(q.second, 4, 3, 1);
        verifie(t.first, 3, 2, 0);
        verifie(t.second, 3, 2, 1);
        verifie(d.first, 2, 3, 0);
        verifie(d.second, 2, 3, 1);
    }
}

} // namespace fichier_SolutionMeleesSimplesTest
