#include "verifie_structure.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/construit_datac.h"
#include "draw/construit_datac_POULES.h"
#include "draw/construit_datac_RATTRAPAGE.h"
#include "draw/construit_datac_SANS_poule.h"

#include "common/Erreur.h"
#include "common/Hasard.h"

#include <gtest/gtest.h>

namespace fichier_ConstructionTest {

namespace {

// The cadrage requests tried on a case: none and every line at its earliest allowed
// round; up to 200 teams also every line at its latest, and up to 40 teams each
// allowed round alone.
QList<index_cadrages> essais_de_cadrage(famille f, int cas, const tot_list_nbnb &structure, int nb)
{
    const QList<QList<int>> possibles = cadrages_possibles(f, cas, structure);
    QList<index_cadrages> essais{index_cadrages{}};
    index_cadrages premiers, derniers;
    for (const QList<int> &index : possibles) {
        premiers.append(index.isEmpty() ? std::nullopt : std::optional<int>(index.first()));
        derniers.append(index.isEmpty() ? std::nullopt : std::optional<int>(index.last()));
    }
    essais << premiers;
    if (nb <= 200)
        essais << derniers;
    if (nb <= 40)
        for (int y = 0; y < possibles.size(); ++y)
            for (int x : possibles.at(y)) {
                index_cadrages un(y + 1);
                un[y] = x;
                essais.append(un);
            }
    return essais;
}

// Every count from the smallest to 200, then a spread of larger ones up to 1,024.
QList<int> nombres_d_equipes(int premier)
{
    QList<int> nombres;
    for (int nb = premier; nb <= 200; ++nb)
        nombres.append(nb);
    for (int nb = 201; nb < 1023; nb += 31)
        nombres.append(nb);
    nombres << 511 << 512 << 513 << 1023 << 1024;
    return nombres;
}

// A share of the team counts of one family, so that the shares run side by side.
struct part_des_equipes
{
    famille f;
    int de;
    int a;
};

void PrintTo(const part_des_equipes &p, std::ostream *os)
{
    *os << "famille " << (p.f == famille::SANS_poule ? 1 : 2) << ", " << p.de << " à " << p.a << " équipes";
}

route route_perdant(const datac &p)
{
    return {p.at(champ::pionP).toInt(), p.at(champ::y_P).toInt(), p.at(champ::x_P).toInt()};
}

route route_gagnant(const datac &p)
{
    return {p.at(champ::pionG).toInt(), p.at(champ::y_G).toInt(), p.at(champ::x_G).toInt()};
}

} // namespace

class InvariantsTest : public ::testing::TestWithParam<part_des_equipes>
{
};

// Every structure of every case, with and without cadrages: see defauts_de_construction.
TEST_P(InvariantsTest, everyStructureHoldsItsInvariants)
{
    const part_des_equipes p = GetParam();
    for (int nb : nombres_d_equipes(p.f == famille::SANS_poule ? NB_EQUIPES_MIN : NB_EQUIPES_MIN_RATTRAPAGE)) {
        if (nb < p.de || nb > p.a)
            continue;
        Hasard::graine(nb);
        const neuf_cas tous = p.f == famille::SANS_poule ? SANS_poule().commandement(nb) : AVEC_poules().commandement(nb);
        for (int cas = 1; cas <= 9; ++cas) {
            if (!tous[cas - 1])
                continue;
            for (const index_cadrages &cadrages : essais_de_cadrage(p.f, cas, *tous[cas - 1], nb)) {
                const demande_structure d{p.f, nb, cas, cadrages, 1 + nb % 3};
                const construction c = construit_datac(p.f, nb, cas, cadrages, d.num_premier_jeu);
                const QStringList fautes = defauts_de_construction(d, c);
                ASSERT_TRUE(fautes.isEmpty()) << qPrintable(texte(d)) << "\n" << qPrintable(fautes.mid(0, 10).join('\n'));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ParParts, InvariantsTest,
                         ::testing::ValuesIn([] {
                             QList<part_des_equipes> parts;
                             for (famille f : {famille::SANS_poule, famille::AVEC_poules})
                                 for (auto [de, a] : {std::pair{2, 110}, {111, 160}, {161, 200}, {201, 600}, {601, 1024}})
                                     parts.append({f, de, a});
                             return std::vector<part_des_equipes>(parts.begin(), parts.end());
                         }()));

TEST(ConstructionTest, impossibleRequestsFailWithAMessage)
{
    struct demande
    {
        famille f;
        int nb, cas;
        index_cadrages cadrages;
    };
    const famille F1 = famille::SANS_poule, F2 = famille::AVEC_poules;
    const demande refusees[] = {
        {F1, 2, 1, {}},
        {F1, 0, 1, {}},
        {F1, 9, 7, {}},
        {F1, 7, 4, {}},
        {F1, 9, 10, {}},
        {F2, 5, 1, {}},  // pools need six teams
        {F2, 6, 2, {}},
        {F2, 3, 7, {}},
        {F1, 18, 1, {0}},                    // never in a line's first round
        {F1, 16, 1, {std::nullopt, 1}},      // no line B in CAS 1
        {F1, 16, 1, {1}},                    // 8 teams: a power of two
        {F1, 20, 1, {3}},                    // 3 teams
        {F1, 18, 3, {1}},                    // before the earliest round of CAS 3
        {F2, 100, 1, {3}},                   // the first bracket round of a pool line A
        {F2, 100, 8, {2}},                   // round 3 of a rattrapage line A
    };
    for (const demande &d : refusees)
        EXPECT_THROW(construit_datac(d.f, d.nb, d.cas, d.cadrages), CarreauError) << d.nb << " CAS " << d.cas;
    EXPECT_THROW(construit_datac_POULES(18, 7), CarreauError);
    EXPECT_THROW(construit_datac_RATTRAPAGE(18, 6), CarreauError);
    EXPECT_THROW(construit_datac_SANS_poule(18, 0), CarreauError);
}

TEST(ConstructionTest, cas3LosersOfASecondRoundNeverTakeTheByesOfB)
{
    // 18 teams: B is 5/4 5/4 ...; A's four second-round losers never take slot 0 of
    // B's second round (the bye team of B's first round) nor slot 8 (its bye).
    for (int graine = 1; graine <= 40; ++graine) {
        Hasard::graine(graine);
        const construction c = construit_datac_SANS_poule(18, 3);
        for (int y = 0; y < 4; ++y) {
            const route r = route_perdant(c.datac[0][1][y]);
            EXPECT_EQ(r.ligne, 1);
            EXPECT_EQ(r.tour, 1);
            EXPECT_NE(r.pion, 0);
            EXPECT_NE(r.pion, 8);
        }
        EXPECT_EQ(route_gagnant(c.datac[1][0][4]), (route{0, 1, 1}));
        EXPECT_FALSE(c.saquets[1][0].has_value());
    }
}

TEST(ConstructionTest, withAByeTheCadrageIsPlayedOrSkippedByFamily)
{
    for (int graine = 1; graine <= 10; ++graine) {
        Hasard::graine(graine);
        // Family 1, 17 teams, cadrage at round 1: the bye team plays the cadrage.
        const construction f1 = construit_datac_SANS_poule(17, 1, {1});
        EXPECT_EQ(route_gagnant(f1.datac[0][0][8]), (route{0, 0, 1}));
        // Pools, 33 teams (nine pools), cadrage at round 5 of line A after the bye
        // round 5/4: the bye team skips the cadrage to slot 0 of the round after it.
        const construction p = construit_datac_POULES(33, 1, {5});
        EXPECT_EQ(texte(tot_list_nbnb{p.structure[0]}), "A: 18/15 18/15 9/9 9/9 5/4 1/1 2/2 1/1");
        EXPECT_EQ(route_gagnant(p.datac[0][4][4]), (route{0, 0, 6}));
        EXPECT_FALSE(p.saquets[0][4]->contains(route{0, 0, 6}));
    }
}

TEST(ConstructionTest, poolBagsOfWholeRoundsAreInAscendingOrder)
{
    Hasard::graine(3);
    const construction c = construit_datac_POULES(37, 6);
    for (int y = 0; y < c.saquets.size(); ++y)
        for (const saquet &sac : c.saquets[y])
            if (sac) {
                EXPECT_TRUE(std::is_sorted(sac->begin(), sac->end(),
                                           [](const route &a, const route &b) { return a.pion < b.pion; }));
            }
}

TEST(ConstructionTest, rattrapageByeRoutesAndLineBFeeding)
{
    for (int graine = 1; graine <= 40; ++graine) {
        Hasard::graine(graine);
        // 7 teams: the rattrapage bye goes to a fixed slot of round 3 other than 0.
        const construction c7 = construit_datac_RATTRAPAGE(7, 7);
        const route bye = route_gagnant(c7.datac[0][1][1]);
        EXPECT_EQ(bye.tour, 2);
        EXPECT_NE(bye.pion, 0);
        // 9 teams, CAS 8: B's first round 3/2 has a bye; the loser of the last
        // rattrapage game never takes its slot 0.
        const construction c9 = construit_datac_RATTRAPAGE(9, 8);
        EXPECT_NE(route_perdant(c9.datac[0][1][1]), (route{0, 1, 0}));
        // 5 teams, CAS 8: a single rattrapage loser takes slot 0 of B's first round.
        const construction c5 = construit_datac_RATTRAPAGE(5, 8);
        EXPECT_EQ(route_perdant(c5.datac[0][1][0]), (route{0, 1, 0}));
    }
}

TEST(ConstructionTest, lanesStartAtTheFirstLaneNumber)
{
    const construction c = construit_datac_SANS_poule(7, 1, {}, 12);
    QStringList jeux;
    for (const datac &p : c.datac[0][0])
        jeux.append(p.at(champ::jeu));
    EXPECT_EQ(jeux.join(' '), "12 13 14 --------");
}

} // namespace fichier_ConstructionTest
