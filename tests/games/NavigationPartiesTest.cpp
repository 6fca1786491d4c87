/*
 * Checks the arithmetic behind the games window on hand-built rounds: how many grid rows each line
 * gets, how far the grid may scroll, how many results a round still waits for, and when late
 * changes are allowed. Games hold only an order and, once decided, a G/P pair, which is all these
 * cases need.
 */
#include "games/navigation_parties.h"

#include <gtest/gtest.h>

namespace fichier_NavigationPartiesTest {

using namespace navigation_parties;

namespace {

tour_datac tour(int n)
{
    tour_datac t;
    for (int i = 0; i < n; ++i) {
        datac g = nouveau_datac();
        g[champ::ordre] = QString::number(i);
        t.append(g);
    }
    return t;
}

void gagne(datac &g)
{
    g[champ::rA] = "G";
    g[champ::rB] = "P";
}

} // namespace

TEST(NavigationPartiesTest, gridRowsFollowLineAsFirstRound)
{
    struct cas
    {
        int premier;
        int NBL;
    };
    // NBL is line A's first-round size capped at ten, plus one: 5 games give 6 and 40 give 11, so
    // a first round of 40 counts as 10 in calcul_tot_list_contre while the smaller rounds keep
    // their sizes.
    for (const cas &k : {cas{5, 6}, cas{10, 11}, cas{11, 11}, cas{40, 11}}) {
        const tot_datac tot{{tour(k.premier), tour(2)}, {tour(3), tour(4), tour(1)}};
        EXPECT_EQ(calcul_NBL(tot), k.NBL) << k.premier;
        EXPECT_EQ(nb_lignes_grille(tot, 0, k.NBL), k.NBL - 1);
        EXPECT_EQ(nb_lignes_grille(tot, 1, k.NBL), std::min(4, k.NBL - 1)) << "line B: its largest round";
        EXPECT_EQ(calcul_tot_list_contre(tot, k.NBL),
                  (QList<QList<int>>{{std::min(k.premier, k.NBL - 1), 2}, {3, 4, 1}}));
    }
    // A 15-game round with 10 rows can start no later than game 15 − 10 = 5, so 14 is pulled back
    // to 5; an 8-game round fits and stays at 0.
    EXPECT_EQ(offset_borne(14, 15, 10), 5) << "never past the round's last game";
    EXPECT_EQ(offset_borne(3, 8, 10), 0);
}

TEST(NavigationPartiesTest, expectedResultsAndLateChanges)
{
    tot_datac tot{{tour(4), tour(2)}, {tour(2)}};
    met_IMPAIR(tot[0][0][3]);
    EXPECT_EQ(calcul_nb_resultats_attendus(tot[0][0]).attendus, 4) << "a bye not yet won waits too";
    gagne(tot[0][0][3]);
    const resultats_attendus r = calcul_nb_resultats_attendus(tot[0][0]);
    EXPECT_EQ(r.attendus, 3);
    EXPECT_EQ(r.IMPAIR_gagnes, 1);
    EXPECT_TRUE(apres_coup_permis(tot, 0)) << "only a bye won";
    EXPECT_FALSE(apres_coup_permis(tot, 1)) << "not on a later round";

    gagne(tot[0][0][0]);
    EXPECT_FALSE(apres_coup_permis(tot, 0)) << "a result in line A's first round, whatever line is shown";
    tot[0][0][0][champ::rA].clear();
    tot[0][0][0][champ::rB].clear();
    EXPECT_TRUE(apres_coup_permis(tot, 0)) << "the result cancelled";
}

} // namespace fichier_NavigationPartiesTest
