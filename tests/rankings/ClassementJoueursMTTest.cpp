/*
 * Checks classement_joueurs_MT::classement, which turns rounds of game lines into one ranked
 * Ligne_joueur per player, with wins (NbPG), goal average (GAV) and one Tour per round. A local
 * helper builds a game between team 1 and team 2, or team 1 against the bye. The first three tests
 * feed such lines straight in. The fixture test plays a competition in a temporary folder,
 * registers its players, and checks which names joueurs_inscrits returns and how players who did
 * not play, or are not registered, are ranked.
 */
#include "points_window/concours_points.h"
#include "rankings/classement_joueurs_MT.h"
#include "rankings/concours_classement.h"
#include "support/RacineTemporaire.h"

namespace fichier_ClassementJoueursMTTest {

using namespace classement_joueurs_MT;

namespace {

// Side A is always team 1. When nomsB is IMPAIR, met_IMPAIR makes side B the bye instead of team
// 2. Result and point strings are stored as given, so an empty string is a result or score not
// entered.
datac partie(const QString &nomsA, const QString &nomsB, const QString &rA, const QString &pA, const QString &rB,
             const QString &pB)
{
    datac l = nouveau_datac(champ::NB_POINTS);
    l[champ::numEqA] = "1";
    l[champ::noms1a4A] = nomsA;
    if (nomsB == IMPAIR) {
        met_IMPAIR(l);
    } else {
        l[champ::numEqB] = "2";
        l[champ::noms1a4B] = nomsB;
    }
    l[champ::rA] = rA;
    l[champ::pointA] = pA;
    l[champ::rB] = rB;
    l[champ::pointB] = pB;
    return l;
}

} // namespace

// What one game gives the players of each side in one round.
TEST(ClassementJoueursMT, oneGame)
{
    struct Cas
    {
        const char *nom;
        datac ligne;
        QList<Tour> attendu; // ANNE, BRUNO (side A), CLAUDE (side B, when a team)
    };
    const QList<Cas> cas{
        {"13-5", partie(" ANNE, BRUNO ", " CLAUDE ", "G", "13", "P", "5"), {{1, 8}, {1, 8}, {0, -8}}},
        {"lost 9-13", partie("ANNE,BRUNO", "CLAUDE", "P", "9", "G", "13"), {{0, -4}, {0, -4}, {1, 4}}},
        {"no pointB", partie("ANNE,BRUNO", "CLAUDE", "G", "13", "P", ""), {{1, 0}, {1, 0}, {0, 0}}},
        {"not played", partie("ANNE,BRUNO", "CLAUDE", "", "", "", ""), {{0, 0}, {0, 0}, {0, 0}}},
        {"bye with points", partie("ANNE,BRUNO", IMPAIR, "G", "13", "P", "6"), {{1, 7}, {1, 7}, {0, 0}}},
        {"bye emptied", partie("ANNE,BRUNO", IMPAIR, "G", "", "P", ""), {{1, 0}, {1, 0}, {0, 0}}},
    };
    for (const Cas &c : cas) {
        // This takes one round (0 to 1), with all three names registered and 13 and 6 as the last
        // two arguments. Each Tour reads as wins then point difference: 13-5 gives {1, 8} to side
        // A and {0, -8} to side B, and a missing score gives a difference of 0.
        const QList<Ligne_joueur> r = classement({{c.ligne}}, 0, 1, {"ANNE", "BRUNO", "CLAUDE"}, 13, 6);
        QList<Tour> obtenu;
        // Reading the rows in a fixed name order keeps the check apart from the ranking order.
        // value(0) gives a default Tour to a row without rounds.
        for (const QString nom : {"ANNE", "BRUNO", "CLAUDE"})
            for (const Ligne_joueur &l : r)
                if (l.nom == nom)
                    obtenu.append(l.par_tour.value(0));
        EXPECT_EQ(obtenu, c.attendu) << c.nom;
    }
}

TEST(ClassementJoueursMT, totalsOrderAndSharedRanks)
{
    // Three rounds won 13-5 by ANNE's side; the bye's score comes from the settings.
    const ligne_datac tours{
        {partie("ANNE, BRUNO", "CLAUDE, DENIS", "G", "13", "P", "5"), partie("EMILE", IMPAIR, "G", "13", "P", "6")},
        {partie("ANNE, DENIS", "BRUNO, CLAUDE", "G", "13", "P", "5"), partie("EMILE", IMPAIR, "G", "13", "P", "6")},
        {partie("ANNE, CLAUDE", "BRUNO, DENIS", "G", "13", "P", "5"), partie("EMILE", IMPAIR, "G", "13", "P", "6")},
    };
    // With 13 and 7 passed, each bye counts 13 − 7 = 6, so 18 over three rounds, though the lines
    // say 13-6. The three players with one win and two losses (8 − 8 − 8 = −8) share rank 3, and
    // the next rank is 6. The registered player with no game is still listed with zeros.
    const QList<Ligne_joueur> r = classement(tours, 0, 3, {"BRUNO", "ANNE", "CLAUDE", "DENIS", "EMILE", "FANNY"}, 13, 7);
    QList<std::tuple<int, QString, int, int>> obtenu;
    for (const Ligne_joueur &l : r)
        obtenu.append({l.rang, l.nom, l.NbPG, l.GAV});
    EXPECT_EQ(obtenu, (QList<std::tuple<int, QString, int, int>>{{1, "ANNE", 3, 24},
                                                                 {2, "EMILE", 3, 18},
                                                                 {3, "DENIS", 1, -8},
                                                                 {3, "CLAUDE", 1, -8},
                                                                 {3, "BRUNO", 1, -8},
                                                                 {6, "FANNY", 0, 0}}));
    EXPECT_EQ(r.first().par_tour, (QList<Tour>{{1, 8}, {1, 8}, {1, 8}}));
    // Only the rounds asked for are counted.
    EXPECT_EQ(classement(tours, 1, 2, {"ANNE"}, 13, 6).first().par_tour, (QList<Tour>{{1, 8}}));
}

TEST(ClassementJoueursMT, ranksShareOnlyEqualWinsAndGoalAverage)
{
    // Wins and GAV (3, 10), (3, 10), (3, 4), (2, 20) by one game each.
    ligne_datac tours;
    // Only round 0 carries a margin; later games are 13-13, decided by the letter alone. D has 20
    // GAV from one game but only 2 wins, so it ranks last: wins come first, then GAV. A and B are
    // equal on both and share rank 1, and C comes 3rd.
    const QList<std::tuple<QString, int, int>> joueurs{{"A", 3, 10}, {"B", 3, 10}, {"C", 3, 4}, {"D", 2, 20}};
    for (int t = 0; t < 3; ++t) {
        tour_datac tour;
        for (const auto &[nom, gagnes, gav] : joueurs) {
            const bool gagne = t < gagnes;
            const int ecart = t == 0 ? gav : 0;
            tour.append(partie(nom, "X" + nom, gagne ? "G" : "P", QString::number(13 + ecart), gagne ? "P" : "G", "13"));
        }
        tours.append(tour);
    }
    QList<std::pair<QString, int>> rangs;
    // Opponents are named X plus the letter, two characters, so the size test keeps only the four
    // players under test. The empty registration list still ranks the players found in the games.
    for (const Ligne_joueur &l : classement(tours, 0, 3, {}, 13, 6))
        if (l.nom.size() == 1)
            rangs.append({l.nom, l.rang});
    EXPECT_EQ(rangs, (QList<std::pair<QString, int>>{{"B", 1}, {"A", 1}, {"C", 3}, {"D", 4}}));
}

class ClassementJoueursMTFichiers : public ConcoursTemporaire
{
};

TEST_F(ClassementJoueursMTFichiers, registeredPlayersWithoutStruckOutLines)
{
    // Five teams over two rounds are played, but the first ranking below counts round 0 only.
    const ligne_datac A = concours_classement::joue(P, concours_points::MT, 5, 2);
    concours_classement::inscrit_joueurs_MT(P, A);
    const QStringList inscrits = joueurs_inscrits(P);
    EXPECT_FALSE(inscrits.contains("RAYE DU CONCOURS"));
    EXPECT_TRUE(inscrits.contains("ZZ ABSENT"));
    EXPECT_EQ(inscrits.size(), 11);
    const QList<Ligne_joueur> r = classement(A, 0, 1, inscrits, 13, 6);
    EXPECT_EQ(r.size(), 11);
    for (const Ligne_joueur &l : r)
        if (l.nom == "ZZ ABSENT") {
            // A registered player who never played gets zeros and one default Tour for the one
            // round counted.
            EXPECT_EQ(std::make_tuple(l.NbPG, l.GAV, l.par_tour), std::make_tuple(0, 0, QList<Tour>(1)));
        }
    // The fixture's second round brings ten players who are not registered:
    // they keep their results.
    EXPECT_EQ(classement(A, 0, 2, inscrits, 13, 6).size(), 21);
}

} // namespace fichier_ClassementJoueursMTTest
