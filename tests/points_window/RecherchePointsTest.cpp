#include "points_window/recherche_points.h"

#include <gtest/gtest.h>

namespace fichier_RecherchePointsTest {

TEST(RecherchePoints, aPickShowsTheGameWhereTheGridRuleSays)
{
    struct Cas
    {
        int y, nb_parties, debut;
    } cas[] = {
        {7, 20, 1},   // the eighth game of 20: games 2 to 10, on the seventh row
        {7, 9, 0},    // the eighth game of 9: from the first game
        {11, 20, 3},  // the twelfth game of 20: games 4 to 12, on the last row
        {8, 20, 0},   {3, 20, 0}, {0, 20, 0},
        {19, 20, 11}, // never past the last full page
        {15, 16, 7},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(recherche_points::debut_pour(c.y, c.nb_parties, 9), c.debut) << c.y << " of " << c.nb_parties;
}

} // namespace fichier_RecherchePointsTest
