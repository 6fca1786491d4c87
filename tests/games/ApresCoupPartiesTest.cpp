#include "games/apres_coup_parties.h"

#include <gtest/gtest.h>

namespace fichier_ApresCoupPartiesTest {

using namespace apres_coup_parties;

namespace {

// Line A's first round of `n` games, the last `byes` of them against the bye.
tot_datac premier_tour(int n, int byes)
{
    tour_datac tour;
    for (int i = 0; i < n; ++i) {
        datac g = nouveau_datac();
        g[champ::numEqA] = QString::number(2 * i + 1);
        g[champ::numEqB] = QString::number(2 * i + 2);
        if (i >= n - byes)
            met_IMPAIR(g);
        tour.append(g);
    }
    return {ligne_datac{tour}};
}

} // namespace

TEST(ApresCoupParties, entriesAndQuotaFollowTheStructure)
{
    struct cas
    {
        const char *genre;
        int cas_origine;
        bool choisies;
        int byes;
        entrees attendu;
        int quota;
    };
    const QList<cas> table = {
        // Pools of four with three pools of three: late teams take the byes' places.
        {"AVEC_poules", 3, true, 3, {true, false, false, true}, 3},
        // Pools of four without a pool of three: no late-team entry.
        {"AVEC_poules", 1, true, 0, {false, false, false, true}, 0},
        // Rattrapage (case 7 and more) and elimination: late teams without quota.
        {"RATTRAPAGE", 7, true, 1, {false, true, false, true}, 0},
        {"SANS_poule", 1, true, 1, {false, true, false, true}, 0},
        // A mêlée changes its composition, not a player's name.
        {"SANS_poule", 2, false, 0, {false, true, true, false}, 0},
        {"AVEC_poules", 2, false, 2, {true, false, true, false}, 2},
    };
    for (const cas &c : table) {
        const tot_datac tot = premier_tour(8, c.byes);
        const entrees e = calcul_entrees(c.genre, c.cas_origine, c.choisies, tot);
        EXPECT_EQ(e.incorporation_IMPAIR, c.attendu.incorporation_IMPAIR) << c.genre << c.cas_origine;
        EXPECT_EQ(e.retardataires, c.attendu.retardataires) << c.genre << c.cas_origine;
        EXPECT_EQ(e.composition, c.attendu.composition) << c.genre << c.cas_origine;
        EXPECT_EQ(e.change_nom, c.attendu.change_nom) << c.genre << c.cas_origine;
        EXPECT_EQ(quota_retardataires(c.genre, c.cas_origine, tot), c.quota) << c.genre << c.cas_origine;
    }
}

} // namespace fichier_ApresCoupPartiesTest
