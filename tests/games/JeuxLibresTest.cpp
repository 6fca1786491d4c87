#include "games/jeux_libres.h"

#include "common/Hasard.h"

#include <gtest/gtest.h>

namespace fichier_JeuxLibresTest {

using namespace jeux_libres;

namespace {

datac partie(int ordre, const QString &a, const QString &b, const QString &jeu = QString(""))
{
    datac g = nouveau_datac();
    g[champ::numEqA] = a;
    g[champ::numEqB] = b;
    g[champ::ordre] = QString::number(ordre);
    g[champ::jeu] = jeu;
    return g;
}

tour_datac premier_tour(int n, bool bye)
{
    tour_datac t;
    for (int i = 0; i < n; ++i)
        t.append(partie(i, "1", "2", QString::number(i + 1)));
    if (bye) {
        met_IMPAIR(t.last());
        t.last()[champ::jeu] = JEU_IMPAIR;
    }
    return t;
}

class JeuxLibresTest : public ::testing::Test
{
protected:
    // The strong source takes the first free lane each time.
    void SetUp() override { Hasard::scripteFort([](int) { return 0; }); }
    void TearDown() override { Hasard::scripteFort(nullptr); }
};

QStringList jeux(const tour_datac &tour)
{
    QStringList l;
    for (const datac &g : tour)
        l.append(g.at(champ::jeu));
    return l;
}

} // namespace

TEST_F(JeuxLibresTest, usableLanesAndReserveLane)
{
    struct cas
    {
        int n;
        bool bye;
        int premier;
        QList<int> utiles;
    };
    for (const cas &k : {cas{8, true, 1, {1, 2, 3, 4, 5, 6, 7, 8}}, cas{8, false, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                         cas{8, false, 5, {5, 6, 7, 8, 9, 10, 11, 12, 13}}}) {
        EXPECT_EQ(calcul_list_nb_jeux_utiles(premier_tour(k.n, k.bye), k.premier), k.utiles);
        EXPECT_EQ(calcul_num_jeu_reserve_technique(premier_tour(k.n, k.bye), k.premier), k.utiles.last());
    }
    // A stored list whose pool lanes come twice, without the reserve lane.
    EXPECT_EQ(jeux_utilisables({11, 12, 11, 12, 13}, 15), (QList<int>{11, 12, 13, 15}));
}

TEST_F(JeuxLibresTest, waitingGamesTakeFreeLanesInLineRoundGameOrder)
{
    // Eight usable lanes; line A's first round holds lanes 1 to 6 (game 5
    // decided), ten games of its second round wait, a bye and a game with one
    // team never take one.
    tour_datac t0;
    for (int i = 0; i < 6; ++i)
        t0.append(partie(i, "1", "2", QString::number(i + 1)));
    t0[5][champ::rA] = "G";
    t0[5][champ::rB] = "P";
    tour_datac t1;
    for (int i = 0; i < 10; ++i)
        t1.append(partie(i, QString::number(10 + i), QString::number(30 + i)));
    t1.append(partie(10, "50", ""));
    datac bye = partie(11, "51", "");
    met_IMPAIR(bye);
    bye[champ::jeu] = JEU_IMPAIR;
    t1.append(bye);
    tot_datac tot{{t0, t1}};

    const attribution a = recence_jeux_in_saquet_jeux(tot, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(jeux(tot[0][1]), (QStringList{"6", "7", "8", "", "", "", "", "", "", "", "", JEU_IMPAIR}));
    EXPECT_TRUE(a.saquet_jeux.isEmpty());
    EXPECT_EQ(a.parties.value({0, 1}), (QList<int>{0, 1, 2}));

    // A result frees lane 2: the first waiting game takes it.
    tot[0][0][1][champ::rA] = "G";
    const attribution b = recence_jeux_in_saquet_jeux(tot, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(tot[0][1][3][champ::jeu], "2");
    EXPECT_EQ(b.parties.size(), 1);
}

TEST_F(JeuxLibresTest, aLaneGivenToAGameStaysItsOwnUntilItIsDecided)
{
    // Second pool round: game 0 was given lane 1 at the draw and knows one team
    // so far; the barrage game waiting beside it must not take lane 1.
    tot_datac tot{{{partie(0, "1", "2", "1")}, {partie(0, "3", "", "1")}, {partie(0, "5", "6")}}};
    tot[0][0][0][champ::rA] = "G";
    const attribution a = recence_jeux_in_saquet_jeux(tot, {1, 2});
    EXPECT_EQ(tot[0][2][0][champ::jeu], "2");
    EXPECT_TRUE(a.saquet_jeux.isEmpty());
}

} // namespace fichier_JeuxLibresTest
