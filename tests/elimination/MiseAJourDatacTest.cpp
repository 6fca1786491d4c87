// The knock-out rounds built from the brackets chosen in the ranking:
// pairing, byes, entry slots, bags, lanes and titles.

#include "elimination/concours_elimination.h"

#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "elimination/Mise_a_jour_datac.h"
#include "elimination/fichiers_elimination.h"
#include "elimination/suite_elimination.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <gtest/gtest.h>

namespace fichier_MiseAJourDatacTest {

using namespace concours_elimination;
namespace fe = fichiers_elimination;
using route_list = QList<route>;

namespace {

route_list places(int de, int a, int ligne, int tour)
{
    route_list l;
    for (int s = de; s < a; ++s)
        l.append({s, ligne, tour});
    return l;
}

// Titles "Tour n° de" through "Tour n° a", both included, so titres(4, 15) gives 12 titles.
QStringList titres(int de, int a)
{
    QStringList l;
    for (int k = de; k <= a; ++k)
        l.append(QStringLiteral("Tour n° %1").arg(k));
    return l;
}

class MiseAJourDatacTest : public ConcoursTemporaire
{
protected:
    // OK SUITE on the choice, then its bags and lanes as stored.
    suite_elimination::Resultat suite(const Concours &c, const suite_elimination::Choix &ch)
    {
        // Runs OK SUITE, then reads back what it stored: each bracket's bags and the lanes
        // reserved for each bracket.
        const suite_elimination::Resultat r = suite_elimination::command_OK_SUITE(P, c.tot, ch);
        sacs.clear();
        // All three brackets are read, using an empty bag set when no file is stored, so sacs
        // always has three entries.
        for (int b = 0; b < 3; ++b)
            sacs.append(fe::lecture_saquet_pionsCC(P, b).value_or(fe::saquets_bracket()));
        reserves.clear();
        for (const QCborValue &l : ValueFile::read(P + "/" + fe::TOT_SAQUET_JEUX_CC_MAX).toArray()) {
            QList<int> jeux;
            for (const QCborValue &j : l.toArray())
                jeux.append(int(j.toInteger()));
            reserves.append(jeux);
        }
        return r;
    }

    // The lanes still left in bracket b's lane bag after the rounds have taken theirs.
    QList<int> restants(int b) const
    {
        QList<int> jeux;
        for (const QCborValue &j : ValueFile::read(P + "/" + fe::saquet_jeuxCC(b)).toArray())
            jeux.append(int(j.toInteger()));
        return jeux;
    }

    // The lanes of the round's played games, sorted. Byes are left out because their lane field is
    // not a number.
    static QList<int> jeux_du_tour(const tour_datac &tour)
    {
        QList<int> l;
        for (const datac &p : tour)
            if (!est_IMPAIR(p))
                l.append(p.at(champ::jeu).toInt());
        std::sort(l.begin(), l.end());
        return l;
    }

    QList<QList<route_list>> sacs;
    QList<QList<int>> reserves;
};

} // namespace

TEST_F(MiseAJourDatacTest, eightTeamsAfterThreeRoundsFillRoundThree)
{
    // 12 teams over 3 points rounds, with the 8 best in bracket A: its rounds 3, 4 and 5 hold 4, 2
    // and 1 games.
    const Concours c = joue(P, 12, 3);
    const suite_elimination::Choix ch = choix(c, {8});
    const auto r = suite(c, ch);
    ASSERT_TRUE(continuation_valide(c, ch, r.lignes, sacs, reserves, 1, true));

    const ligne_datac &A = r.lignes.at(0);
    ASSERT_EQ(A.size(), 6);
    EXPECT_EQ(A.at(3).size(), 4);
    EXPECT_EQ(A.at(4).size(), 2);
    EXPECT_EQ(A.at(5).size(), 1);
    for (const datac &p : A.at(2))
        for (int f : {champ::pionG, champ::pionP}) {
            if (!p.at(f).isEmpty()) {
                EXPECT_EQ(QStringList({p.at(f + 1), p.at(f + 2)}), QStringList({"0", "3"}));
            }
        }
    EXPECT_EQ(jeux_du_tour(A.at(3)), QList<int>({1, 2, 3, 4}));
    // Round 3's winners are drawn into round 4's four slots, and round 4's winners into round 5's
    // two slots.
    EXPECT_EQ(sacs.at(0), QList<route_list>({places(0, 4, 0, 4), places(0, 2, 0, 5)}));
    // Lines B and C get titles from round 4 on, even though they hold no games.
    EXPECT_EQ(r.titres, QList<QStringList>({titres(1, 15), titres(4, 15), titres(4, 15)}));
    EXPECT_TRUE(r.lignes.at(1).isEmpty());
    EXPECT_TRUE(r.lignes.at(2).isEmpty());
}

TEST_F(MiseAJourDatacTest, sevenTeamsGiveTheByeAndKeepOneLane)
{
    const Concours c = joue(P, 12, 3);
    // Seven teams in four games make game 3 a bye. It is already marked G/P and routed to slot 0
    // of round 4.
    const suite_elimination::Choix ch = choix(c, {7});
    const auto r = suite(c, ch);
    ASSERT_TRUE(continuation_valide(c, ch, r.lignes, sacs, reserves, 1, true));

    const tour_datac &t3 = r.lignes.at(0).at(3);
    ASSERT_EQ(t3.size(), 4);
    const datac &bye = t3.at(3);
    EXPECT_TRUE(est_IMPAIR(bye));
    EXPECT_EQ(bye.at(champ::jeu), "-------");
    EXPECT_EQ(QStringList({bye.at(champ::rA), bye.at(champ::rB)}), QStringList({"G", "P"}));
    EXPECT_EQ(QStringList({bye.at(champ::pionG), bye.at(champ::y_G), bye.at(champ::x_G)}), QStringList({"0", "0", "4"}));
    // The bye's team is copied straight into side A of round 4's first game.
    for (int f : {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA})
        EXPECT_EQ(r.lignes.at(0).at(4).at(0).at(f), bye.at(f)) << f;
    EXPECT_EQ(jeux_du_tour(t3).size(), 3);
    // The three played games take three of the reserved lanes, leaving one in the bag.
    EXPECT_EQ(restants(0).size(), 1);
    // Slot 0 of round 4 is already held by the bye's team, so the bag draws only slots 1–3.
    EXPECT_EQ(sacs.at(0).at(0), places(1, 4, 0, 4));
}

TEST_F(MiseAJourDatacTest, theByeOfTheLastPointsRoundIsNotGivenAgain)
{
    // 9 teams: the last points round had a bye; its team heads the ranking
    // and stands in bracket A of 7.
    const Concours c = joue(P, 9, 2);
    // Moving the team that had the last round's bye to the top of the ranking places it in bracket
    // A.
    Concours avec_exempt = c;
    const int exempt = c.classement.last();
    avec_exempt.classement.removeLast();
    avec_exempt.classement.prepend(exempt);
    const suite_elimination::Choix ch = choix(avec_exempt, {7});
    // Forty seeds check that no draw gives the bye again to the team that already had one.
    for (int graine = 1; graine <= 40; ++graine) {
        Hasard::graine(graine);
        Mise_a_jour_datac m(ch.tour_max, c.tot, ch.list_i_cadrage, ch.list_nbA_nbB_nbC, ch.tot_list_nb_nb,
                            ch.list_Eq_affichees, P);
        const auto [lignes, t] = m.commandement();
        EXPECT_EQ(m.deja_eu_IMPAIR(), QList<int>{exempt});
        const datac &bye = lignes.at(0).at(2).last();
        ASSERT_TRUE(est_IMPAIR(bye));
        EXPECT_NE(bye.at(champ::numEqA).toInt(), exempt) << "graine " << graine;
    }
}

TEST_F(MiseAJourDatacTest, bracketsTakeLanesOneAfterTheOtherFromTheFirstLane)
{
    struct Cas
    {
        int premier;
        QList<int> jeux_A, jeux_B;
    };
    // With brackets of 8 and 5, A takes the first four lanes from the first lane, and B the next
    // three.
    for (const Cas &cas : {Cas{1, {1, 2, 3, 4}, {5, 6, 7}}, Cas{5, {5, 6, 7, 8}, {9, 10, 11}}}) {
        SCOPED_TRACE(cas.premier);
        QDir(P).removeRecursively();
        const Concours c = joue(P, 14, 2, cas.premier);
        const suite_elimination::Choix ch = choix(c, {8, 5});
        const auto r = suite(c, ch);
        ASSERT_TRUE(continuation_valide(c, ch, r.lignes, sacs, reserves, cas.premier, true));
        EXPECT_EQ(reserves, QList<QList<int>>({cas.jeux_A, cas.jeux_B}));
        EXPECT_EQ(jeux_du_tour(r.lignes.at(0).at(2)), cas.jeux_A);
        EXPECT_EQ(r.lignes.at(1).size(), 3);
        EXPECT_TRUE(r.lignes.at(2).isEmpty());
        EXPECT_EQ(r.titres.at(1), titres(3, 15));
    }
}

TEST_F(MiseAJourDatacTest, afterARenumberingOfTheLanesTheBracketsFollowTheLanesPlayedOn)
{
    // The points window renumbered the lanes from 11 on the last points round;
    // the stored first lane still says 1.
    Concours c = joue(P, 14, 2);
    // Lanes run 11, 12, … in game order; byes get a dash string instead of a lane.
    int jeu = 11;
    for (datac &p : c.tot[0][1])
        p[champ::jeu] = est_IMPAIR(p) ? QStringLiteral("--------") : QString::number(jeu++);
    const suite_elimination::Choix ch = choix(c, {8, 5});
    const auto r = suite(c, ch);
    ASSERT_TRUE(continuation_valide(c, ch, r.lignes, sacs, reserves, 11, true));
    // Reservations start from the lanes actually played, 11, not from the stored first lane.
    EXPECT_EQ(reserves, QList<QList<int>>({{11, 12, 13, 14}, {15, 16, 17}}));
    EXPECT_EQ(jeux_du_tour(r.lignes.at(0).at(2)), (QList<int>{11, 12, 13, 14}));
}

TEST_F(MiseAJourDatacTest, aCadrageOnTheFirstRoundSendsTheOthersToTheNextRound)
{
    const Concours c = joue(P, 14, 2);
    // Bracket A of 12 with a cadrage on its first round: n = 12 and p = 8 give 4 cadrage games for
    // 8 teams, and the other 4 teams skip to round 3.
    const suite_elimination::Choix ch = choix(c, {12}, {0});
    ASSERT_EQ(ch.tot_list_nb_nb.at(0), (QList<QPair<int, int>>{{4, 4}, {4, 4}, {2, 2}, {1, 1}}));
    const auto r = suite(c, ch);
    ASSERT_TRUE(continuation_valide(c, ch, r.lignes, sacs, reserves, 1, true));

    const ligne_datac &A = r.lignes.at(0);
    for (const datac &p : A.at(2))
        EXPECT_FALSE(p.at(champ::numEqA).isEmpty() || p.at(champ::numEqB).isEmpty());
    // In round 3, games 0 and 1 wait for the cadrage winners and stay empty, while games 2 and 3
    // already hold the skipping teams and their lanes.
    for (int y = 0; y < 4; ++y) {
        const bool attend_cadrage = y < 2;
        EXPECT_EQ(A.at(3).at(y).at(champ::numEqA).isEmpty(), attend_cadrage) << y;
        EXPECT_EQ(A.at(3).at(y).at(champ::numEqB).isEmpty(), attend_cadrage) << y;
        EXPECT_EQ(A.at(3).at(y).at(champ::jeu).isEmpty(), attend_cadrage) << y;
    }
    EXPECT_EQ(r.titres.at(0).at(2), "Cadrage");
    EXPECT_EQ(r.titres.at(0).at(3), "Tour n° 4");
    // The cadrage's four winners are drawn into slots 0–3 of round 3.
    EXPECT_EQ(sacs.at(0).at(0), places(0, 4, 0, 3));
    // Six lanes are reserved, four for the cadrage and two for round 3's filled games, and all six
    // are used.
    EXPECT_EQ(reserves.at(0).size(), 6);
    EXPECT_TRUE(restants(0).isEmpty());
}

TEST_F(MiseAJourDatacTest, aCadrageOnTheSecondRoundBagsItsSkippers)
{
    // The text's example: bracket B of 13 teams, cadrage on its round 1.
    const Concours c = joue(P, 16, 2);
    // Bracket B of 13 with a cadrage on its round 1: round 0 has 7 games including one bye, then 7
    // teams give a cadrage of 3 games, then 2, then 1.
    const suite_elimination::Choix ch = choix(c, {2, 13}, {std::nullopt, 1});
    ASSERT_EQ(ch.tot_list_nb_nb.at(1), (QList<QPair<int, int>>{{7, 6}, {3, 3}, {2, 2}, {1, 1}}));
    const auto r = suite(c, ch);
    ASSERT_TRUE(continuation_valide(c, ch, r.lignes, sacs, reserves, 1, true));
    // Round 0's six played winners go to slots 1–5 of round 1 and to slot 3 of round 2, because
    // slot 0 of round 1 is the bye's fixed route. The three cadrage winners are drawn into slots
    // 0–2 of round 2.
    EXPECT_EQ(sacs.at(1), QList<route_list>({places(1, 6, 1, 1) + places(3, 4, 1, 2), places(0, 3, 1, 2),
                                             places(0, 2, 1, 3)}));
    const datac &bye = r.lignes.at(1).at(0).last();
    EXPECT_EQ(QStringList({bye.at(champ::pionG), bye.at(champ::y_G), bye.at(champ::x_G)}), QStringList({"0", "1", "1"}));
    // Bracket B starts at round 3, and its second round takes the title "Cadrage" instead of "Tour
    // n° 4".
    EXPECT_EQ(r.titres.at(1), QStringList({"Tour n° 3", "Cadrage", "Tour n° 5", "Tour n° 6", "Tour n° 7", "Tour n° 8",
                                           "Tour n° 9", "Tour n° 10", "Tour n° 11", "Tour n° 12", "Tour n° 13",
                                           "Tour n° 14", "Tour n° 15"}));
}

TEST_F(MiseAJourDatacTest, twoTeamsThatMetAndStandAloneMeetAgain)
{
    const Concours c = joue(P, 10, 2);
    // Precondition: the two leaders already met in the last points round.
    ASSERT_TRUE(rencontres(c.tot.at(0).at(1)).contains(qMakePair(std::min(c.classement[0], c.classement[1]),
                                                                  std::max(c.classement[0], c.classement[1]))));
    const suite_elimination::Choix ch = choix(c, {2});
    const auto r = suite(c, ch);
    ASSERT_TRUE(continuation_valide(c, ch, r.lignes, sacs, reserves, 1, false));
    const datac &finale = r.lignes.at(0).at(2).at(0);
    EXPECT_EQ(QSet<int>({finale.at(champ::numEqA).toInt(), finale.at(champ::numEqB).toInt()}),
              QSet<int>({c.classement[0], c.classement[1]}));
    // A bracket of 2 is a single final on lane 1, with no bag.
    EXPECT_EQ(finale.at(champ::jeu), "1");
    EXPECT_TRUE(sacs.at(0).isEmpty());
}

TEST_F(MiseAJourDatacTest, titlesGoOnPastFifteenRounds)
{
    // 30 teams over 14 points rounds. Line A's cadrage on its round 1 takes the place of "Tour n°
    // 16", between titles 1–15 and rounds 17 and 18.
    const Concours c = joue(P, 30, 14);
    const suite_elimination::Choix ch = choix(c, {12, 6}, {1});
    Mise_a_jour_datac m(ch.tour_max, c.tot, ch.list_i_cadrage, ch.list_nbA_nbB_nbC, ch.tot_list_nb_nb,
                        ch.list_Eq_affichees, P);
    const auto [lignes, t] = m.commandement();
    EXPECT_EQ(t.at(0), titres(1, 15) + QStringList({"Cadrage", "Tour n° 17", "Tour n° 18"}));
    EXPECT_EQ(t.at(1), titres(15, 17));
    EXPECT_EQ(t.at(2), titres(15, 15));
}

TEST_F(MiseAJourDatacTest, largeCompetitionsContinueIntoOneTwoOrThreeBrackets)
{
    struct Cas
    {
        int nb, tour_max, premier;
        QList<int> nbs;
        QList<std::optional<int>> cadrages;
    };
    // One bracket of 17 without cadrage; two brackets with a cadrage on B's first round and lanes
    // from 3; three brackets with cadrages on A and C.
    const QList<Cas> cas{
        {17, 2, 1, {17}, {}},
        {64, 3, 3, {32, 20}, {std::nullopt, 0}},
        {200, 4, 1, {100, 60, 37}, {1, std::nullopt, 2}},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.nb);
        QDir(P).removeRecursively();
        const Concours c = joue(P, k.nb, k.tour_max, k.premier);
        const suite_elimination::Choix ch = choix(c, k.nbs, k.cadrages);
        // Each seed rebuilds the rounds with a different draw, and every draw must give a valid
        // continuation.
        for (int graine : {1, 2, 3}) {
            Hasard::graine(graine);
            Mise_a_jour_datac m(ch.tour_max, c.tot, ch.list_i_cadrage, ch.list_nbA_nbB_nbC, ch.tot_list_nb_nb,
                                ch.list_Eq_affichees, P);
            const tot_datac lignes = m.commandement().first;
            EXPECT_TRUE(continuation_valide(c, ch, lignes, m.saquet_pionsCC(), m.tot_saquet_jeuxCC_max(), k.premier, true))
                << "graine " << graine;
        }
    }
}

} // namespace fichier_MiseAJourDatacTest
