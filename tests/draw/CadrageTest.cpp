#include "verifie_structure.h"

#include "draw/avec_cadrage.h"
#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/etablissement_du_cadrage.h"

#include "common/Hasard.h"

#include <gtest/gtest.h>

#include <QSet>

namespace fichier_CadrageTest {

namespace {

QString cadre(int m, int x)
{
    const auto tours = calcul_cadrage(calcul_nb_nb_suite(m), x);
    return tours ? texte(tot_list_nbnb{*tours}) : QString("refusé");
}

} // namespace

TEST(CadrageTest, workedCadrages)
{
    struct attendu
    {
        int m, x;
        const char *tours;
    };
    const attendu table[] = {
        {18, 1, "A: 9/9 1/1 4/4 2/2 1/1"},
        {69, 2, "A: 35/34 18/17 2/2 8/8 4/4 2/2 1/1"},
        {20, 1, "A: 10/10 2/2 4/4 2/2 1/1"},
        {12, 1, "A: 6/6 2/2 2/2 1/1"},
        {10, 0, "A: 2/2 4/4 2/2 1/1"},
        {7, 0, "A: 3/3 2/2 1/1"},
        // No cadrage on a power of two, on 2, 3 or 4 teams, or outside the line.
        {16, 0, "refusé"},
        {20, 2, "A: 10/10 5/5 1/1 2/2 1/1"},
        {20, 3, "refusé"},
        {9, 2, "refusé"},
        {9, 4, "refusé"},
        {9, -1, "refusé"},
    };
    for (const attendu &a : table)
        EXPECT_EQ(cadre(a.m, a.x), QString(a.tours)) << a.m << " équipes, tour " << a.x;
}

// A cadrage keeps the rounds before it and the number of rounds; n - p games play
// it (p the largest power of two not above n) and every later round is [k, k].
TEST(CadrageTest, cadrageLeavesAPowerOfTwo)
{
    for (int m = 5; m <= 1024; ++m) {
        const ligne_nbnb base = calcul_nb_nb_suite(m);
        for (int x = 0; x < base.size(); ++x) {
            const int n = base.at(x).equipes();
            const auto tours = calcul_cadrage(base, x);
            ASSERT_EQ(tours.has_value(), n >= 5 && !est_puissance_de_deux(n)) << m << " " << x;
            if (!tours)
                continue;
            const int p = puissance_de_deux_sous(n);
            ASSERT_EQ(tours->size(), base.size());
            EXPECT_EQ(tours->mid(0, x), base.mid(0, x));
            EXPECT_EQ(tours->at(x), (nbnb{n - p, n - p}));
            for (int r = x + 1, k = p / 2; r < tours->size(); ++r, k /= 2)
                EXPECT_EQ(tours->at(r), (nbnb{k, k})) << m << " " << x << " " << r;
        }
    }
}

// The tokens of calcul_avant_cadrage_apres hold each slot of the round after the
// cadrage once and each cadrage slot once; after a bye, slot 0 is always exempt.
TEST(CadrageTest, tokensCoverTheCadrageAndTheRoundAfterIt)
{
    Hasard::graine(7);
    for (int m = 5; m <= 300; ++m) {
        const ligne_nbnb base = calcul_nb_nb_suite(m);
        for (int c = 1; c < base.size(); ++c) {
            const auto r = calcul_avant_cadrage_apres(base, c);
            const int v = base.at(c - 1).premier;
            ASSERT_EQ(r.has_value(), v >= 5 && !est_puissance_de_deux(v)) << m << " " << c;
            if (!r)
                continue;
            EXPECT_EQ(r->tours, *calcul_cadrage(base, c));
            const int p = puissance_de_deux_sous(v);
            const int K = v - p;
            QList<int> apres = r->jetons_cadrage, cadrage;
            for (int jeton : r->jetons_avant)
                (jeton >= JETON_EXEMPT ? apres : cadrage).append(jeton % JETON_EXEMPT);
            std::sort(apres.begin(), apres.end());
            std::sort(cadrage.begin(), cadrage.end());
            QList<int> p_places, k_places;
            for (int s = 0; s < p; ++s)
                p_places.append(s);
            for (int s = 0; s < 2 * K; ++s)
                k_places.append(s);
            EXPECT_EQ(r->jetons_cadrage.size(), K);
            EXPECT_EQ(apres, p_places) << m << " " << c;
            EXPECT_EQ(cadrage, k_places) << m << " " << c;
            if (base.at(c - 1).a_IMPAIR()) {
                EXPECT_TRUE(r->jetons_avant.contains(JETON_EXEMPT)) << m << " " << c;
            }
        }
    }
}

TEST(CadrageTest, tokensAfterARoundOfFiveFourWinners)
{
    // Round c - 1 = 5/4: p = 4, one cadrage game; two cadrage slots and three exempt
    // tokens, 10000 always among them.
    const ligne_nbnb tours{{5, 4}, {3, 2}, {2, 1}, {1, 1}};
    for (int graine = 1; graine <= 20; ++graine) {
        Hasard::graine(graine);
        const auto r = calcul_avant_cadrage_apres(tours, 1);
        ASSERT_TRUE(r);
        EXPECT_EQ(texte(tot_list_nbnb{r->tours}), "A: 5/4 1/1 2/2 1/1");
        EXPECT_EQ(r->jetons_avant.size(), 5);
        EXPECT_TRUE(r->jetons_avant.contains(0) && r->jetons_avant.contains(1));
        EXPECT_TRUE(r->jetons_avant.contains(JETON_EXEMPT));
        EXPECT_EQ(r->jetons_cadrage.size(), 1);
        EXPECT_NE(r->jetons_cadrage.first(), 0);
    }
    EXPECT_EQ(route_du_jeton(3, 1, 4), (route{3, 1, 5}));
    EXPECT_EQ(route_du_jeton(JETON_EXEMPT + 3, 1, 4), (route{3, 1, 6}));
}

TEST(CadrageTest, earliestCadrageRounds)
{
    const famille F1 = famille::SANS_poule, F2 = famille::AVEC_poules;
    EXPECT_EQ(index_mini_cadrage(F1, 5, 0), 2);
    EXPECT_EQ(index_mini_cadrage(F1, 5, 2), 1);
    EXPECT_EQ(index_mini_cadrage(F1, 9, 5), 1);
    EXPECT_EQ(index_mini_cadrage(F1, 2, 2), -1);
    EXPECT_EQ(index_mini_cadrage(F2, 1, 0), 4);
    EXPECT_EQ(index_mini_cadrage(F2, 5, 1), 3);
    EXPECT_EQ(index_mini_cadrage(F2, 9, 1), 2);
    EXPECT_EQ(index_mini_cadrage(F2, 7, 1), -1);
    // Never in the pool series, the barrage or the first bracket round of line A.
    const ligne_nbnb A = structure_du_cas(F2, 1, 100)->at(0);
    for (int x = 0; x < 4; ++x)
        EXPECT_FALSE(cadrage_permis(F2, 1, 0, A, x));
    EXPECT_TRUE(cadrage_permis(F2, 1, 0, A, 4)); // 25 teams
}

} // namespace fichier_CadrageTest
