/*
 * Table tests of aspect_partie, which turns one game record and a display Contexte into a Rangee
 * holding the text, background, colour and font of each cell. A further test checks
 * applique_abandons, which rewrites a Marathon game when a team has forfeited. partie, marathon
 * and sans_points build the inputs, and each Cas row pairs one game state with the look expected
 * for it.
 */
#include "points_window/rendu_grille_points.h"

#include <gtest/gtest.h>

namespace fichier_RenduGrillePointsTest {

using namespace rendu_grille_points;

namespace {

// Builds a record of NB_POINTS fields. A side B equal to IMPAIR gets the " IMPAIR" reference text,
// and the lane is always "4".
datac partie(const QString &a, const QString &b, const QString &rA, const QString &pA, const QString &rB,
             const QString &pB)
{
    datac p = nouveau_datac(champ::NB_POINTS);
    p[champ::numEqA] = a;
    p[champ::ref_au_tirageA] = "Equipe n° " + a;
    p[champ::numEqB] = b;
    p[champ::ref_au_tirageB] = b == IMPAIR ? " IMPAIR" : "Equipe n° " + b;
    p[champ::rA] = rA;
    p[champ::pointA] = pA;
    p[champ::rB] = rB;
    p[champ::pointB] = pB;
    p[champ::jeu] = "4";
    return p;
}

// One game state, its context and the look expected for it.
struct Cas
{
    const char *nom;
    datac p;
    Contexte c;
    // Expected: side colours, name fonts, score texts and backgrounds, lane font.
    QString fondA, fondB;
    Police policeA, policeB;
    QString scoreA, scoreB, fondScoreA, fondScoreB;
    Police jeu;
};

// score_max "13" is what a forfeit gives the opponent, while the forfeiting side gets "0".
Contexte marathon(const QStringList &abandons = {})
{
    Contexte c;
    c.marathon = true;
    c.abandons = abandons;
    c.score_max = "13";
    return c;
}

// Scores not counted: a decided game then shows no score text, and its score cells take the side
// colours.
Contexte sans_points()
{
    Contexte c;
    c.points_en_compte = false;
    return c;
}

} // namespace

TEST(RenduGrillePoints, eachStateOfAGameShowsItsColoursFontsAndScores)
{
    const QList<Cas> cas{
        {"pending", partie("1", "2", "", "", "", ""), {}, COUL_N, COUL_N, Police::P_NE, Police::P_NE, "", "", COUL_N,
         COUL_N, Police::P_NE},
        {"A won", partie("1", "2", "G", "13", "P", "5"), {}, COUL_G, COUL_P, Police::G, Police::P, "13", "5", BG_POINT,
         BG_POINT, Police::P},
        {"B won", partie("1", "2", "P", "9", "G", "13"), {}, COUL_P, COUL_G, Police::P, Police::G, "9", "13", BG_POINT,
         BG_POINT, Police::P},
        {"bye won", partie("7", IMPAIR, "G", "13", "P", "6"), {}, COUL_G, COUL_P, Police::G, Police::P_IMPAIR, "13", "6",
         BG_POINT, BG_POINT, Police::P},
        {"Marathon draw", partie("1", "2", "E", "13", "E", "13"), marathon(), BG_EGALITE, BG_EGALITE, Police::P_NE,
         Police::P_NE, "13", "13", BG_POINT, BG_POINT, Police::G},
        {"Marathon bye", partie("7", IMPAIR, "G", "8", "P", ""), marathon(), COUL_G, COUL_P, Police::G,
         Police::P_IMPAIR, "8", "", BG_POINT, COUL_P, Police::P},
        {"forfeit of B", partie("1", "2", "", "", "", ""), marathon({"2"}), COUL_G, COUL_ABANDON, Police::G, Police::P,
         "13", "0", BG_POINT, COUL_ABANDON, Police::G},
        {"forfeit of A", partie("1", "2", "P", "0", "G", ""), marathon({"1"}), COUL_ABANDON, COUL_G, Police::P,
         Police::G, "0", "13", COUL_ABANDON, BG_POINT, Police::G},
        {"two forfeits", partie("1", "2", "", "", "", ""), marathon({"1", "2"}), COUL_ABANDON, COUL_ABANDON,
         Police::P_NE, Police::P_NE, "0", "0", COUL_ABANDON, COUL_ABANDON, Police::G},
        {"forfeit against the bye", partie("7", IMPAIR, "P", "8", "G", ""), marathon({"7"}), COUL_ABANDON, COUL_P,
         Police::P_NE, Police::P_NE, "0", "", COUL_ABANDON, COUL_P, Police::G},
        {"scores not kept", partie("1", "2", "G", "", "P", ""), sans_points(), COUL_G, COUL_P, Police::G, Police::P, "",
         "", COUL_G, COUL_P, Police::P},
    };
    // SCOPED_TRACE prefixes any failure inside the loop with the case name.
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.nom);
        const Rangee r = aspect_partie(k.p, k.c);
        EXPECT_EQ(r.nomA.fond, k.fondA);
        EXPECT_EQ(r.nomB.fond, k.fondB);
        EXPECT_EQ(r.nomA.police, k.policeA);
        EXPECT_EQ(r.nomB.police, k.policeB);
        EXPECT_EQ(r.scoreA.texte, k.scoreA);
        EXPECT_EQ(r.scoreB.texte, k.scoreB);
        EXPECT_EQ(r.scoreA.fond, k.fondScoreA);
        EXPECT_EQ(r.scoreB.fond, k.fondScoreB);
        EXPECT_EQ(r.jeu.police, k.jeu);
        // In every case the name text is one space plus the trimmed draw reference.
        EXPECT_EQ(r.nomA.texte, " " + k.p.at(champ::ref_au_tirageA).trimmed());
    }
}

// The first call rewrites B's forfeit as 13 to 0 and returns true; a second call finds nothing
// left to change. A game with neither forfeiting team is left alone and returns false.
TEST(RenduGrillePoints, forfeitRewriteIsIdempotent)
{
    datac p = partie("1", "2", "", "", "", "");
    EXPECT_TRUE(applique_abandons(p, marathon({"2"})));
    EXPECT_EQ(p[champ::pointA], "13");
    EXPECT_EQ(p[champ::pointB], "0");
    EXPECT_FALSE(applique_abandons(p, marathon({"2"})));
    datac autre = partie("3", "4", "G", "13", "P", "2");
    EXPECT_FALSE(applique_abandons(autre, marathon({"2"})));
}

// Round 2 is the last points round before knock-out round 3. The winner's name takes colour entry
// 2 ("grey15") and its score takes entry 1 ("blue"), while the loser shows "grey65".
TEST(RenduGrillePoints, lastPointsRoundAfterTheContinuationShowsTheBrackets)
{
    Contexte c;
    c.tour_max_elimination = 3;
    c.tour = 2;
    c.dico_list_repere_Eq_fg = {{1, "blue"}, {2, "grey15"}, {3, "red"}};
    const Rangee r = aspect_partie(partie("1", "2", "G", "13", "P", "4"), c);
    EXPECT_EQ(r.nomA.couleur, "grey15");
    EXPECT_EQ(r.nomA.police, Police::G);
    EXPECT_EQ(r.scoreA.couleur, "blue");
    EXPECT_EQ(r.nomB.couleur, "grey65");
    EXPECT_EQ(r.nomB.police, Police::P);
    const Rangee bye = aspect_partie(partie("3", IMPAIR, "G", "13", "P", "6"), c);
    EXPECT_EQ(bye.nomB.texte, " IMPAIR");
    EXPECT_EQ(bye.nomB.couleur, "grey65");
    EXPECT_EQ(bye.scoreB.couleur, "grey25");
    // An earlier points round: both names upright, no strike-out.
    c.tour = 1;
    const Rangee avant = aspect_partie(partie("1", "2", "G", "13", "P", "4"), c);
    EXPECT_EQ(avant.nomA.police, Police::P_NE);
    EXPECT_EQ(avant.nomB.police, Police::P_NE);
    // A knock-out round: the scores take their side's colour.
    c.tour = 3;
    const Rangee ko = aspect_partie(partie("1", "2", "G", "13", "P", "4"), c);
    EXPECT_EQ(ko.scoreA.fond, COUL_G);
    EXPECT_EQ(ko.scoreB.fond, COUL_P);
    EXPECT_FALSE(ko.scoreA.bordure);
}

} // namespace fichier_RenduGrillePointsTest
