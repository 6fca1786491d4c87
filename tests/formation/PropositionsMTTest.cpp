/*
 * Tests the three tables of proposals for a rotating mêlée, which prefer doublettes, triplettes or
 * quadrettes. For a player count, each table gives three rows, A, B and C, each holding two team
 * counts and a number of isolated players. CAS fixes the expected counts for chosen player counts,
 * and the texts a row shows are checked for a few cases. Every proposed row from 11 to 200 players
 * must account for all of them.
 */
#include "formation/MT/calcul_MT_nbD_nbT_JI_preference_DOUBLETTES.h"
#include "formation/MT/calcul_MT_nbD_nbT_JI_preference_TRIPLETTES.h"
#include "formation/MT/calcul_MT_nbQ_nbT_preference_QUADRETTES.h"
#include "formation/inscriptions_test.h"

#include <gtest/gtest.h>

namespace fichier_PropositionsMTTest {

namespace {

// A row as the table writes it: its two counts, {0, 0} for no proposal.
struct R
{
    // a is a row's first count (nb1) and b its second (nb2).
    int a = 0;
    int b = 0;
};

struct Cas
{
    int n;
    R d[3];
    R t[3];
    int rangeeQ; // the quadrette row filled (0 A, 1 B, 2 C), -1 not asked
    R q;
    // The number of isolated players expected in the quadrette row that is filled.
    int isolesQ;
};

// For example, with 13 players the doublette row A is 5 doublettes and 1 triplette (10 + 3), row C
// is 6 doublettes and 1 isolated player, and the quadrette row C is 3 quadrettes and 1 isolated
// player.
const Cas CAS[] = {
    {11, {{}, {4, 1}, {}}, {{3, 1}, {}, {}}, -1, {}, 0},
    {12, {{6, 0}, {}, {}}, {{4, 0}, {}, {}}, 1, {3, 0}, 0},
    {13, {{5, 1}, {}, {6, 0}}, {{}, {}, {4, 0}}, 2, {3, 0}, 1},
    {14, {{4, 2}, {7, 0}, {}}, {{}, {4, 1}, {}}, 2, {3, 0}, 2},
    {15, {{3, 3}, {6, 1}, {}}, {{3, 3}, {5, 0}, {}}, 0, {3, 1}, 0},
    {16, {{8, 0}, {}, {}}, {{4, 2}, {}, {}}, 0, {4, 0}, 0},
    {19, {{5, 3}, {8, 1}, {}}, {{}, {}, {6, 0}}, 1, {4, 1}, 0},
    {20, {{10, 0}, {}, {}}, {{4, 4}, {6, 1}, {}}, 1, {5, 0}, 0},
    {27, {{9, 3}, {12, 1}, {}}, {{7, 3}, {9, 0}, {}}, 2, {6, 0}, 3},
};

void compare(const PropositionsMT &obtenues, const R (&attendues)[3])
{
    // A row that is not proposed must have both counts at 0.
    const char *noms[] = {"A", "B", "C"};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(noms[r]);
        EXPECT_EQ(obtenues[r].nb1, attendues[r].a);
        EXPECT_EQ(obtenues[r].nb2, attendues[r].b);
    }
}

} // namespace

TEST(PropositionsMT, rowsByPlayerCount)
{
    for (const Cas &c : CAS) {
        SCOPED_TRACE(c.n);
        compare(calcul_MT_nbD_nbT_JI_preference_DOUBLETTES::calcul(c.n), c.d);
        compare(calcul_MT_nbD_nbT_JI_preference_TRIPLETTES::calcul(c.n), c.t);
        // With 11 players, no quadrette row is checked.
        if (c.rangeeQ < 0)
            continue;
        const PropositionsMT q = calcul_MT_nbQ_nbT_preference_QUADRETTES::calcul(c.n);
        // Exactly one quadrette row is proposed, the one named by rangeeQ.
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(q[r].est_proposee(), r == c.rangeeQ) << r;
        EXPECT_EQ(q[c.rangeeQ].nb1, c.q.a);
        EXPECT_EQ(q[c.rangeeQ].nb2, c.q.b);
        EXPECT_EQ(q[c.rangeeQ].nb_isoles(), c.isolesQ);
    }
}

TEST(PropositionsMT, rowTextsAsShownAndHandedToTheRotation)
{
    using Texts = std::array<QString, 5>;
    auto textes = [](const PropositionMT &p) {
        // These are the two team labels, the bye text, the reserve text and the text of the round
        // count.
        return Texts{p.libelle1, p.libelle2, p.texte_impair, p.reserve, p.texte_parties};
    };
    const auto d11 = calcul_MT_nbD_nbT_JI_preference_DOUBLETTES::calcul(11);
    EXPECT_EQ(textes(d11[1]), (Texts{"Doublettes", "Triplette", "IMPAIR", "", "4  parties"}));
    // A row with zero counts still carries texts, in the singular, with "0  partie".
    EXPECT_EQ(textes(d11[2]), (Texts{"Doublette", "Triplette", "1 joueur en IMPAIR", "", "0  partie"}));
    const auto t12 = calcul_MT_nbD_nbT_JI_preference_TRIPLETTES::calcul(12);
    EXPECT_EQ(textes(t12[0]), (Texts{"Triplettes", "Doublette", "", "", "0  partie"}));
    const auto t13 = calcul_MT_nbD_nbT_JI_preference_TRIPLETTES::calcul(13);
    EXPECT_EQ(textes(t13[2]), (Texts{"Triplettes", "Doublette", "1 joueur en IMPAIR", "", "4  parties"}));
    // Row C for 13 players is 4 triplettes and 1 isolated player, and it plays 4 rounds.
    EXPECT_EQ(t13[2].nb_isoles(), 1);
    EXPECT_EQ(t13[2].nb_parties(), 4);
    const auto d16 = calcul_MT_nbD_nbT_JI_preference_DOUBLETTES::calcul(16);
    EXPECT_EQ(d16[0].texte_parties, "6  parties");
    const auto q12 = calcul_MT_nbQ_nbT_preference_QUADRETTES::calcul(12);
    EXPECT_EQ(textes(q12[1]), (Texts{"Quadrettes", "Triplette", "IMPAIR", "", "4  parties"}));
    EXPECT_EQ(textes(q12[0]), (Texts{"Quadrette", "Triplette", "", "", "0  partie"}));
    const auto q27 = calcul_MT_nbQ_nbT_preference_QUADRETTES::calcul(27);
    EXPECT_EQ(q27[2].texte_impair, "3 joueurs en IMPAIR");
    // The round count shown agrees with the rounds the rotation plays.
    EXPECT_EQ(calcul_MT_nbQ_nbT_preference_QUADRETTES::calcul(22)[2].texte_parties, "5  parties");
    EXPECT_EQ(calcul_MT_nbQ_nbT_preference_QUADRETTES::calcul(23)[0].texte_parties, "6  parties");
}

TEST(PropositionsMT, everyProposedRowPlacesEveryPlayer)
{
    // n runs over every player count from 11 to 200.
    for (int n = 11; n <= 200; ++n) {
        const auto d = calcul_MT_nbD_nbT_JI_preference_DOUBLETTES::calcul(n);
        const auto t = calcul_MT_nbD_nbT_JI_preference_TRIPLETTES::calcul(n);
        const auto q = calcul_MT_nbQ_nbT_preference_QUADRETTES::calcul(n);
        for (int r = 0; r < 3; ++r) {
            if (d[r].est_proposee()) {
                // In a doublette row nb1 counts doublettes and nb2 triplettes; in a triplette row
                // the weights are swapped.
                EXPECT_EQ(2 * d[r].nb1 + 3 * d[r].nb2 + d[r].nb_isoles(), n) << n;
                EXPECT_GE(d[r].nb1, d[r].nb2) << n;
                // Row B always has an odd number of teams, and rows A and C an even one; for 11
                // players row B has 4 + 1 = 5 teams.
                EXPECT_EQ((d[r].nb1 + d[r].nb2) % 2, r == 1 ? 1 : 0) << n;
            }
            if (t[r].est_proposee()) {
                EXPECT_EQ(3 * t[r].nb1 + 2 * t[r].nb2 + t[r].nb_isoles(), n) << n;
                EXPECT_GE(t[r].nb1, t[r].nb2) << n;
                EXPECT_EQ((t[r].nb1 + t[r].nb2) % 2, r == 1 ? 1 : 0) << n;
            }
            if (q[r].est_proposee()) {
                // For quadrettes only the count of players is checked.
                EXPECT_EQ(4 * q[r].nb1 + 3 * q[r].nb2 + q[r].nb_isoles(), n) << n;
            }
        }
    }
}

} // namespace fichier_PropositionsMTTest
