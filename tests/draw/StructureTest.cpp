/*
 * Checks how draw structures are computed for both families (SANS_poule and AVEC_poules), each
 * case number and each team count. structure_du_cas returns a structure or nothing, and texte
 * renders it line by line for comparison with worked strings. Other tests check four things: the
 * halving round sequence, which cases each family offers at each team count, that the Rattrapage
 * cases equal cases 7 to 9 of the pool family, and how teams split into pools of four and three.
 * The tests are stateless, and each computes its results afresh.
 */
#include "verifie_structure.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"

#include "common/Erreur.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fichier_StructureTest {

namespace {

// One row of the worked table: a family, a team count, a case number and the expected rendered
// structure.
struct cas_attendu
{
    famille f;
    int nb;
    int cas;
    const char *structure; // "" when the case is impossible
};

// Returns the rendered structure, or a null QString when structure_du_cas returns nothing. A null
// QString compares equal to QString(""), so an impossible case matches a row written as "".
QString obtenu(famille f, int nb, int cas)
{
    const auto s = structure_du_cas(f, cas, nb);
    return s ? texte(*s) : QString();
}

} // namespace

TEST(StructureTest, workedStructuresOfBothFamilies)
{
    const famille F1 = famille::SANS_poule, F2 = famille::AVEC_poules;
    // The rows written as "" agree with the case offers checked further down. For example, 9 teams
    // in family 1 get only cases 1 to 6, so CAS 7 is impossible, and 6 pool teams get only cases
    // 1, 7, 8 and 9, so CAS 2 and CAS 6 are impossible.
    const cas_attendu table[] = {
        {F1, 9, 1, "A: 5/4 3/2 2/1 1/1"},
        {F1, 9, 2, "A: 5/4 3/2 2/1 1/1; B: 2/2 1/1"},
        {F1, 9, 3, "A: 5/4 3/2 2/1 1/1; B: 2/2 2/2 1/1"},
        {F1, 9, 4, "A: 5/4 3/2 2/1 1/1; B: 2/2 1/1; C: 1/1"},
        {F1, 9, 5, "A: 5/4 3/2 2/1 1/1; B: 2/2 1/1; C: 2/2 1/1"},
        {F1, 9, 6, "A: 5/4 3/2 2/1 1/1; B: 2/2 2/2 1/1; C: 1/1"},
        {F1, 9, 7, ""},
        {F1, 18, 3, "A: 9/9 5/4 3/2 2/1 1/1; B: 5/4 5/4 3/2 2/1 1/1"},
        {F1, 18, 5, "A: 9/9 5/4 3/2 2/1 1/1; B: 5/4 3/2 2/1 1/1; C: 4/4 2/2 1/1"},
        {F1, 18, 6, "A: 9/9 5/4 3/2 2/1 1/1; B: 5/4 5/4 3/2 2/1 1/1; C: 2/2 1/1"},
        {F1, 18, 7, "A: 9/9 5/4 3/2 2/1 1/1; B: 5/4 3/2 2/1 1/1; C: 2/2 1/1; D: 1/1"},
        {F1, 18, 8, ""},
        {F1, 6, 1, "A: 3/3 2/1 1/1"},
        {F1, 6, 3, "A: 3/3 2/1 1/1; B: 2/1 2/1 1/1"},
        {F1, 6, 5, "A: 3/3 2/1 1/1; B: 2/1 1/1; C: 1/1"},
        {F1, 6, 4, ""},
        {F1, 4, 3, "A: 2/2 1/1; B: 1/1 1/1"},
        {F1, 4, 5, "A: 2/2 1/1; B: 1/1; C: 1/1"},
        {F1, 17, 1, "A: 9/8 5/4 3/2 2/1 1/1"},
        {F1, 33, 8, "A: 17/16 9/8 5/4 3/2 2/1 1/1; B: 8/8 4/4 2/2 1/1; C: 4/4 2/2 1/1; D: 2/2 1/1; E: 1/1"},
        {F1, 33, 9, ""},
        {F1, 64, 9,
         "A: 32/32 16/16 8/8 4/4 2/2 1/1; B: 16/16 8/8 4/4 2/2 1/1; C: 8/8 4/4 2/2 1/1; D: 4/4 2/2 1/1; E: 2/2 "
         "1/1; F: 1/1"},
        {F2, 9, 1, "A: 6/3 6/3 3/3 3/3 2/1 1/1"},
        {F2, 9, 2, "A: 6/3 6/3 3/3 3/3 2/1 1/1; B: 2/1 1/1"},
        {F2, 9, 3, "A: 6/3 6/3 3/3 3/3 2/1 1/1; B: 0/0 2/1 1/1"},
        {F2, 9, 4, "A: 6/3 6/3 3/3 3/3 2/1 1/1; B: 2/1 3/2 2/1 1/1"},
        {F2, 9, 5, "A: 6/3 6/3 3/3 3/3 2/1 1/1; B: 0/0 2/1 3/2 2/1 1/1"},
        {F2, 9, 6, "A: 6/3 6/3 3/3 3/3 2/1 1/1; B: 3/3 2/1 1/1"},
        {F2, 9, 7, "A: 5/4 2/2 4/3 2/2 1/1"},
        {F2, 9, 8, "A: 5/4 2/2 4/3 2/2 1/1; B: 3/2 2/1 1/1"},
        {F2, 9, 9, "A: 5/4 2/2 4/3 2/2 1/1; B: 1/1 2/2 1/1"},
        {F2, 13, 3, "A: 8/5 8/5 4/4 4/4 2/2 1/1; B: 1/0 3/2 2/1 1/1"},
        {F2, 13, 4, "A: 8/5 8/5 4/4 4/4 2/2 1/1; B: 3/2 4/3 2/2 1/1"},
        {F2, 13, 5, "A: 8/5 8/5 4/4 4/4 2/2 1/1; B: 1/0 3/2 4/3 2/2 1/1"},
        {F2, 13, 6, "A: 8/5 8/5 4/4 4/4 2/2 1/1; B: 5/4 3/2 2/1 1/1"},
        {F2, 13, 7, "A: 7/6 3/3 5/5 3/2 2/1 1/1"},
        {F2, 13, 9, "A: 7/6 3/3 5/5 3/2 2/1 1/1; B: 2/1 4/3 2/2 1/1"},
        {F2, 18, 1, "A: 10/8 10/8 5/5 5/5 3/2 2/1 1/1"},
        {F2, 18, 2, "A: 10/8 10/8 5/5 5/5 3/2 2/1 1/1; B: 4/4 2/2 1/1"},
        {F2, 18, 5, "A: 10/8 10/8 5/5 5/5 3/2 2/1 1/1; B: 2/1 4/3 5/4 3/2 2/1 1/1"},
        {F2, 18, 6, "A: 10/8 10/8 5/5 5/5 3/2 2/1 1/1; B: 7/6 4/3 2/2 1/1"},
        {F2, 18, 8, "A: 9/9 5/4 7/7 4/3 2/2 1/1; B: 6/5 3/3 2/1 1/1"},
        {F2, 18, 9, "A: 9/9 5/4 7/7 4/3 2/2 1/1; B: 2/2 5/4 3/2 2/1 1/1"},
        {F2, 6, 1, "A: 4/2 4/2 2/2 2/2 1/1"},
        {F2, 6, 2, ""},
        {F2, 6, 6, ""},
        {F2, 6, 7, "A: 3/3 2/1 3/2 2/1 1/1"},
        {F2, 6, 8, "A: 3/3 2/1 3/2 2/1 1/1; B: 2/1 1/1"},
        {F2, 6, 9, "A: 3/3 2/1 3/2 2/1 1/1; B: 1/0 2/1 1/1"},
        {F2, 7, 3, "A: 4/3 4/3 2/2 2/2 1/1; B: 1/0 2/1 1/1"},
        {F2, 5, 7, "A: 3/2 1/1 2/2 1/1"},
        {F2, 20, 1, "A: 10/10 10/10 5/5 5/5 3/2 2/1 1/1"},
    };
    // The team count and case are streamed into the failure message, so a failing row can be found
    // among the fifty-odd rows.
    for (const cas_attendu &c : table)
        EXPECT_EQ(obtenu(c.f, c.nb, c.cas), QString(c.structure)) << c.nb << " équipes, CAS " << c.cas;
}

TEST(StructureTest, roundsOfMTeamsHalveDownToTheFinal)
{
    // Each team count from 17 to 32 needs five halving rounds; 18 teams give the five rounds
    // shown, down to the final 1/1.
    EXPECT_EQ(texte(tot_list_nbnb{calcul_nb_nb_suite(18)}), "A: 9/9 5/4 3/2 2/1 1/1");
    // With one team or no team there is nothing to play, so the sequence is empty.
    EXPECT_TRUE(calcul_nb_nb_suite(1).isEmpty());
    EXPECT_TRUE(calcul_nb_nb_suite(0).isEmpty());
    // The round count is ceil(log2 m). For example, m = 9 gives 4 rounds, matching the "5/4 3/2
    // 2/1 1/1" of the 9-team rows, and m = 2 gives a single final.
    for (int m = 2; m <= 1024; ++m)
        EXPECT_EQ(calcul_nb_nb_suite(m).size(), int(std::ceil(std::log2(m)))) << m;
}

// Which cases each family offers, by team count; pools need six teams, and
// nothing at all is offered below three.
TEST(StructureTest, possibleCasesByTeamCount)
{
    // Turns the nine optional case slots into the digits of the cases offered, so slots 0, 1 and 2
    // set give "123".
    auto possibles = [](const neuf_cas &cas) {
        QString s;
        for (int k = 0; k < 9; ++k)
            if (cas[k])
                s += QString::number(k + 1);
        return s;
    };
    // Family 1 offers case 1 from 3 teams, cases 1, 2, 3 and 5 from 4 teams, cases 1 to 6 from 8
    // teams, and then one more case at each doubling: 16, 32 and 64.
    auto famille1 = [](int n) -> QString {
        if (n < 3)
            return "";
        if (n < 4)
            return "1";
        if (n < 8)
            return "1235";
        if (n < 16)
            return "123456";
        if (n < 32)
            return "1234567";
        if (n < 64)
            return "12345678";
        return "123456789";
    };
    // Family 2 offers only cases 7 to 9 below six teams, adds case 1 at exactly six, and offers
    // every case from seven teams.
    auto famille2 = [](int n) -> QString {
        if (n < 4)
            return "";
        if (n < 6)
            return "789";
        if (n == 6)
            return "1789";
        return "123456789";
    };
    for (int n = 0; n <= 1024; ++n) {
        EXPECT_EQ(possibles(SANS_poule().commandement(n)), famille1(n)) << n;
        EXPECT_EQ(possibles(AVEC_poules().commandement(n)), famille2(n)) << n;
    }
}

TEST(StructureTest, rattrapageCasesShareLineAAndAreFamilyTwoCasesSevenToNine)
{
    // Starts at 4 because family 2 offers nothing below four teams, and each of the three
    // Rattrapage slots is asserted present.
    for (int n = 4; n <= 300; ++n) {
        const auto r = Rattrapage().commandement(n);
        const neuf_cas f2 = AVEC_poules().commandement(n);
        // Rattrapage slot k equals slot 6 + k of the pool family, i.e. CAS 7 to 9. All three slots
        // share their first line, as the 9-team rows for CAS 7, 8 and 9 show.
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(r[k]) << n;
            EXPECT_EQ(r[k], f2[6 + k]) << n;
            EXPECT_EQ(r[k]->at(0), r[0]->at(0)) << n;
        }
    }
}

TEST(StructureTest, poolsOfFourAndThree)
{
    struct attendu
    {
        int n, P4, P3;
    };
    // Each row satisfies n = 4·P4 + 3·P3 and takes as many fours as leave a multiple of three. For
    // 18 teams, 18 − 16 = 2 fails and 18 − 12 = 6 works, giving 3 fours and 2 threes; 9 teams give
    // 0 fours and 3 threes.
    for (const attendu &a : {attendu{6, 0, 2}, attendu{7, 1, 1}, attendu{9, 0, 3}, attendu{18, 3, 2},
                             attendu{20, 5, 0}, attendu{1023, 255, 1}}) {
        const poules p = AVEC_poules().calcul_poules(a.n);
        EXPECT_EQ(p.nb, a.n);
        EXPECT_EQ(p.nbPoules4, a.P4) << a.n;
        EXPECT_EQ(p.nbPoules3, a.P3) << a.n;
    }
    // Five teams cannot be split into fours and threes, so the calculation throws.
    EXPECT_THROW(AVEC_poules().calcul_poules(5), CarreauError);
}

} // namespace fichier_StructureTest
