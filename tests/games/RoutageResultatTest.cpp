/*
 * Tests continue_clic_case, which records a clicked result in a tot_datac indexed by line, round
 * and game, then sends the winner and the loser on. They move by stored route triples, by a triple
 * drawn through contexte::lecture_saquet, or by the stored pool routes. Helpers build a small
 * two-line competition with games, byes and finals, plus a bag reader backed by a map keyed by
 * (line, round). Each test checks the results written, where teams land, the positions listed in
 * parties, the bag left after a draw, and the refusals thrown as CarreauError. One test also
 * checks annulation_resultat::IMPAIR_pointe_en_aval once byes are ticked as paid.
 */
#include "games/routage_resultat.h"

#include "games/annulation_resultat.h"

#include "common/Erreur.h"
#include "common/Hasard.h"

#include <QMap>
#include <gtest/gtest.h>

namespace fichier_RoutageResultatTest {

using namespace routage_resultat;

namespace {

// Fills side A at offset 0 and side B at champ::B with the same four team fields, so equipe reads
// either side by that offset; an empty team leaves its side blank, as for a game still waiting.
datac partie(int ordre, const QString &a = QString(""), const QString &b = QString(""))
{
    datac g = nouveau_datac();
    for (auto [f, eq] : {std::pair{0, a}, std::pair{int(champ::B), b}})
        if (!eq.isEmpty()) {
            g[champ::numEqA + f] = eq;
            g[champ::nom1A + f] = "NOM" + eq;
            g[champ::noms1a4A + f] = " NOM" + eq + ", AUTRE ";
            g[champ::ref_au_tirageA + f] = " Equipe n° " + eq;
        }
    g[champ::ordre] = QString::number(ordre);
    return g;
}

// Writes a winner's route as slot, line, round: the expectations below show slot 1 of round 1 is
// game 0 side B and slot 2 is game 1 side A. For "?" or an empty slot the line and round stay
// blank, so the winner must draw from a bag.
void route_G(datac &g, const QString &s, int l = 0, int t = 0)
{
    g[champ::pionG] = s;
    g[champ::y_G] = s == "?" || s.isEmpty() ? QString("") : QString::number(l);
    g[champ::x_G] = s == "?" || s.isEmpty() ? QString("") : QString::number(t);
}

// The same triple for the loser's route, always written in full.
void route_P(datac &g, int s, int l, int t)
{
    g[champ::pionP] = QString::number(s);
    g[champ::y_P] = QString::number(l);
    g[champ::x_P] = QString::number(t);
}

// A bye is marked odd both by met_IMPAIR and by its jeu field, and carries a winner route but no
// loser route.
datac bye(int ordre, int s, int l, int t)
{
    datac g = partie(ordre);
    met_IMPAIR(g);
    g[champ::jeu] = JEU_IMPAIR;
    route_G(g, QString::number(s), l, t);
    return g;
}

// Line A: round 0 of three games (1-2 drawn from the bag, 3-4 to slot 1 of round 1
// with its loser to line B, 5-6 drawn), round 1 of a game and a bye, the final.
// Line B: round 0 of a game and a bye, its final.
tot_datac concours()
{
    datac a00 = partie(0, "1", "2"), a01 = partie(1, "3", "4"), a02 = partie(2, "5", "6");
    route_G(a00, "?");
    route_G(a01, "1", 0, 1);
    route_P(a01, 2, 1, 0);
    route_G(a02, "?");
    datac a10 = partie(0);
    route_G(a10, "?");
    datac b00 = partie(0);
    route_G(b00, "1", 1, 1);
    return {{{a00, a01, a02}, {a10, bye(1, 0, 0, 2)}, {partie(0)}}, {{b00, bye(1, 0, 1, 1)}, {partie(0)}}};
}

// Returns nullopt when the map has no entry for (line, round), which the refusal test treats as
// having no bag. The map is captured by pointer, so it must outlive the context, and later edits
// to it are seen by later reads.
contexte avec_saquets(QMap<std::pair<int, int>, QList<route>> *sacs)
{
    contexte ctx;
    ctx.lecture_saquet = [sacs](int cc, int tour) -> saquet {
        if (!sacs->contains({cc, tour}))
            return std::nullopt;
        return sacs->value({cc, tour});
    };
    return ctx;
}

QStringList equipe(const datac &g, int d)
{
    return {g.at(champ::numEqA + d), g.at(champ::nom1A + d), g.at(champ::noms1a4A + d), g.at(champ::ref_au_tirageA + d)};
}

QStringList resultat(const datac &g) { return {g.at(champ::rA), g.at(champ::rB)}; }

class RoutageResultatTest : public ::testing::Test
{
protected:
    // Scripts Hasard so every draw in these tests comes out alike; TearDown clears it so the
    // script does not reach other suites.
    void SetUp() override { Hasard::scripteFort([](int) { return 0; }); }
    void TearDown() override { Hasard::scripteFort(nullptr); }
};

} // namespace

// Passing false makes side B win. Its fixed slot-1 route puts it on game 0 side B of round 1, and
// its loser's slot-2 route puts it on line B's bye. parties lists each game written, grouped by
// (line, round).
TEST_F(RoutageResultatTest, sideBWinsThroughAFixedRouteAndItsLoserPlaysALineBBye)
{
    tot_datac tot = concours();
    QMap<std::pair<int, int>, QList<route>> sacs{{{0, 0}, {{0, 0, 1}}}};
    const resultat_clic r = continue_clic_case(tot, avec_saquets(&sacs), 0, 0, 1, false);

    ASSERT_TRUE(r.enregistre);
    EXPECT_EQ(resultat(tot[0][0][1]), (QStringList{"P", "G"}));
    EXPECT_EQ(equipe(tot[0][1][0], champ::B), equipe(concours()[0][0][1], champ::B));
    // The loser lands on side A of line B's bye, wins it and goes on to B's final.
    EXPECT_EQ(resultat(tot[1][0][1]), (QStringList{"G", "P"}));
    EXPECT_EQ(equipe(tot[1][1][0], 0), equipe(concours()[0][0][1], 0));
    EXPECT_EQ(r.parties, (fichiers_datac::dico_cc_tour_t{{{0, 0}, {1}}, {{0, 1}, {0}}, {{1, 0}, {1}}, {{1, 1}, {0}}}));
    EXPECT_FALSE(r.saquet) << "a fixed route draws nothing";
}

TEST_F(RoutageResultatTest, aWinnerDrawnOntoTheByeSlotPlaysTheByeAtOnce)
{
    tot_datac tot = concours();
    QMap<std::pair<int, int>, QList<route>> sacs{{{0, 0}, {{0, 0, 1}, {2, 0, 1}}}};
    const resultat_clic r = continue_clic_case(tot, avec_saquets(&sacs), 0, 0, 0, true);

    // Two triples, one the bye slot, a team that never had a bye: the bye slot.
    EXPECT_EQ((QStringList{tot[0][0][0][champ::pionG], tot[0][0][0][champ::y_G], tot[0][0][0][champ::x_G]}),
              (QStringList{"2", "0", "1"}));
    EXPECT_EQ(resultat(tot[0][1][1]), (QStringList{"G", "P"}));
    EXPECT_EQ(equipe(tot[0][2][0], 0), equipe(concours()[0][0][0], 0));
    EXPECT_EQ(r.parties, (fichiers_datac::dico_cc_tour_t{{{0, 0}, {0}}, {{0, 1}, {1}}, {{0, 2}, {0}}}));
    ASSERT_TRUE(r.saquet);
    EXPECT_EQ(r.saquet->first, (std::pair{0, 0}));
    EXPECT_EQ(r.saquet->second, (QList<route>{{0, 0, 1}})) << "the other triples keep their order";
    EXPECT_TRUE(tot[0][1][0][champ::numEqA].isEmpty()) << "the loser has no route: it goes nowhere";
}

// Taking back a result whose winner was carried through a bye already ticked
// as paid: the bye's label is given for the reminder; nothing otherwise.
TEST_F(RoutageResultatTest, aByeTickedAsPaidDownstreamIsRecalledBeforeACancel)
{
    tot_datac tot = concours();
    QMap<std::pair<int, int>, QList<route>> sacs{{{0, 0}, {{2, 0, 1}}}};
    // Side A of game 0 is drawn onto the bye and carried to the final; side B of game 1 then goes
    // by its fixed route, and its loser goes through line B's bye.
    ASSERT_TRUE(continue_clic_case(tot, avec_saquets(&sacs), 0, 0, 0, true).enregistre);
    ASSERT_TRUE(continue_clic_case(tot, avec_saquets(&sacs), 0, 0, 1, true).enregistre);
    EXPECT_EQ(annulation_resultat::IMPAIR_pointe_en_aval(tot, 0, 0, 0), std::nullopt) << "bye not ticked";
    // Ticks both byes and game 0 side B of round 1. The label then returned is the clicked game's
    // side A, team 1, which was carried through the ticked bye.
    tot[0][1][1][champ::payeA] = "X";
    tot[1][0][1][champ::payeA] = "X";
    tot[0][1][0][champ::payeB] = "X";
    EXPECT_EQ(annulation_resultat::IMPAIR_pointe_en_aval(tot, 0, 0, 0), " Equipe n° 1");
    // A winner on side B of a game that is no bye (its loser on a ticked
    // bye), a route "?", a route to no bye, a broken route, no such game.
    route_G(tot[0][1][0], "0", 0, 7);
    // In order: game 1, whose winner went to a plain game; game 2, with route "?"; round 1's bye,
    // whose route reaches the final; the game just routed to round 7; and a game index past the
    // round.
    for (const auto &[t, y] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 1}, std::pair{1, 0}, std::pair{0, 9}})
        EXPECT_EQ(annulation_resultat::IMPAIR_pointe_en_aval(tot, 0, t, y), std::nullopt) << t << "/" << y;
}

TEST_F(RoutageResultatTest, aFinalOnlyTakesItsResult)
{
    tot_datac tot = concours();
    // Line B's final gets two teams; with no route to follow, only rA and rB may change.
    tot[1][1][0] = partie(0, "7", "8");
    const tot_datac avant = tot;
    QMap<std::pair<int, int>, QList<route>> sacs;
    const resultat_clic r = continue_clic_case(tot, avec_saquets(&sacs), 1, 1, 0, false);
    ASSERT_TRUE(r.enregistre);
    datac attendu = avant[1][1][0];
    attendu[champ::rA] = "P";
    attendu[champ::rB] = "G";
    tot_datac attendu_tot = avant;
    attendu_tot[1][1][0] = attendu;
    EXPECT_EQ(tot, attendu_tot);
}

TEST_F(RoutageResultatTest, theFirstPoolRoundTakesItsStoredRoutesAndDrawsNothing)
{
    datac p0 = partie(0, "1", "2"), p1 = partie(1, "3", "4");
    tot_datac tot{{{p0, p1}, {partie(0), partie(1), partie(2), partie(3)}, {partie(0)}}};
    contexte ctx;
    ctx.poules = true;
    // Each stored route is seven fields starting at pionG. With side B (team 2) winning, slot 0 of
    // round 1 puts it on game 0 side A, and the loser's slot 2 puts team 1 on game 1 side A.
    ctx.routes_poule1 = {{"0", "0", "1", "0", "2", "0", "1"}, {"1", "0", "1", "1", "3", "0", "1"}};
    // Throws if read, so the test fails should the first pool round touch a bag.
    ctx.lecture_saquet = [](int, int) -> saquet { throw CarreauError("no bag is read"); };

    ASSERT_TRUE(continue_clic_case(tot, ctx, 0, 0, 0, false).enregistre);
    const datac &g = tot[0][0][0];
    EXPECT_EQ(g.mid(champ::pionG, 7), (QStringList{"0", "0", "1", "0", "2", "0", "1"}));
    EXPECT_EQ(tot[0][1][0][champ::numEqA], "2");
    EXPECT_EQ(tot[0][1][1][champ::numEqA], "1");
}

TEST_F(RoutageResultatTest, clicksThatRecordNothing)
{
    tot_datac tot = concours();
    tot[0][0][2][champ::rA] = "G";
    tot[0][0][2][champ::rB] = "P";
    tot[0][1][1][champ::numEqA] = "9";
    QMap<std::pair<int, int>, QList<route>> sacs;
    const tot_datac avant = tot;
    // The positions are a decided game, a game past the round, round 1's empty game, a bye, and a
    // round past the final; tot must stay as it was.
    for (auto [t, y] : {std::pair{0, 2}, std::pair{0, 9}, std::pair{1, 0}, std::pair{1, 1}, std::pair{3, 0}})
        EXPECT_FALSE(continue_clic_case(tot, avec_saquets(&sacs), 0, t, y, true).enregistre) << t << "/" << y;
    EXPECT_EQ(tot, avant);
}

TEST_F(RoutageResultatTest, aWinnerWithoutPlaceOrOntoAnotherTeamIsRefused)
{
    QMap<std::pair<int, int>, QList<route>> sacs;
    tot_datac tot = concours();
    EXPECT_THROW(continue_clic_case(tot, avec_saquets(&sacs), 0, 0, 0, true), CarreauError) << "route ? and no bag";

    tot = concours();
    // Slot 1 of round 1 is game 0 side B, filled here by team 9.
    sacs[{0, 0}] = {{1, 0, 1}};
    tot[0][1][0][champ::numEqB] = "9";
    EXPECT_THROW(continue_clic_case(tot, avec_saquets(&sacs), 0, 0, 0, true), CarreauError) << "slot taken";

    tot = concours();
    // Points game 1's winner route at round 7, which line A does not have.
    tot[0][0][1][champ::x_G] = "7";
    EXPECT_THROW(continue_clic_case(tot, avec_saquets(&sacs), 0, 0, 1, true), CarreauError) << "route to no game";
}

} // namespace fichier_RoutageResultatTest
