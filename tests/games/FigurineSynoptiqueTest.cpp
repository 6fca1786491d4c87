/*
 * Checks figurine_synoptique::construit, which draws the course diagram of a competition. It takes
 * a family, a case, a team count, per-line lists of per-round game counts and the round titles. It
 * returns a Figure made of circles (ronds), strokes (traits) and texts, with a horizontal step
 * pasH and an overall size. Inputs come either from a real draw, through construit_datac,
 * calcul_nbEq and calcul_nbnb, or are written by hand with ligne(). The tests read only the
 * coordinates, colours and strings of the result.
 */
#include "common/Erreur.h"
#include "draw/construit_datac.h"
#include "games/figurine_synoptique.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace fichier_FigurineSynoptiqueTest {

using namespace figurine_synoptique;

namespace {

// Collects every text of the figure, so a test can look for a label without knowing where it is
// drawn.
QStringList textes(const Figure &f)
{
    QStringList t;
    for (const Texte &x : f.textes)
        t << x.texte;
    return t;
}

int violets(const Figure &f)
{
    // Counts the strokes coloured "violet", the colour the tests below expect on losers' arrows.
    return int(std::count_if(f.traits.cbegin(), f.traits.cend(), [](const Trait &t) { return t.couleur == "violet"; }));
}

// A line of rounds from their game counts, no bye.
QList<std::pair<int, int>> ligne(const QList<int> &parties)
{
    // Each round is a pair of counts. With no bye both are the game count; a draw with a bye gives
    // two different ones ("7 / 6" for 13 teams).
    QList<std::pair<int, int>> l;
    for (int n : parties)
        l.append({n, n});
    return l;
}

} // namespace

TEST(FigurineSynoptique, lineAAloneOf16Teams)
{
    // 16 teams with no pool give rounds of 8, 4, 2 and 1 games: four circles on the line y = 70,
    // starting at x = 100 and spaced by pasH = 113.
    const construction c = construit_datac(famille::SANS_poule, 16, 1);
    const Figure f = construit(Famille::hors_Poules, 11, calcul_nbEq(c.datac), calcul_nbnb(c.datac), c.titres);
    EXPECT_EQ(f.pasH, 113);
    EXPECT_EQ(f.largeur, 490);
    EXPECT_EQ(f.hauteur, 100);
    QList<double> x;
    for (const Rond &r : f.ronds) {
        x << r.centre.x();
        EXPECT_EQ(r.centre.y(), 70);
    }
    EXPECT_EQ(x, (QList<double>{100, 213, 326, 439}));
    const QStringList t = textes(f);
    // The round numbers, the game counts of each round, the team count and the line label are each
    // drawn as texts.
    for (const char *attendu : {"1", "2", "3", "4", "8 / 8", "4 / 4", "2 / 2", "1 / 1", "16", "  A", "Synoptique"})
        EXPECT_TRUE(t.contains(attendu)) << attendu;
    EXPECT_EQ(violets(f), 0);

    const construction treize = construit_datac(famille::SANS_poule, 13, 1);
    const QStringList t13 = textes(construit(Famille::hors_Poules, 11, calcul_nbEq(treize.datac),
                                             calcul_nbnb(treize.datac), treize.titres));
    EXPECT_TRUE(t13.contains("7 / 6"));
    EXPECT_TRUE(t13.contains("13"));
}

TEST(FigurineSynoptique, aCadrageIsLoweredAndSkipped)
{
    const Figure f = construit(Famille::hors_Poules, 11, 24, {ligne({12, 6, 2, 4, 2, 1})},
                               {{"Partie n° 1", "Partie n° 2", "Cadrage", "Partie n° 4", "Partie n° 5", "FINALE"}});
    // The third round, titled Cadrage, is orange and sits 11 pixels below the line.
    const Rond &cadrage = f.ronds.at(2);
    EXPECT_EQ(cadrage.fond, "orange");
    EXPECT_EQ(cadrage.centre.y(), 70 + 11);
    EXPECT_TRUE(textes(f).contains("Cadrage"));
    // From round 2 a straight arrow over the cadrage to round 4, and a curve into it.
    const double cx = [&](int k) { return 100.0 + f.pasH * k; }(3) - 6;
    // cx is 6 pixels left of the fourth circle's centre. The test looks for a two-point stroke
    // from the second circle to that point, which passes over the cadrage.
    EXPECT_TRUE(std::any_of(f.traits.cbegin(), f.traits.cend(), [&](const Trait &t) {
        return t.points.size() == 2 && t.points.first() == QPointF(100 + f.pasH, 70) && t.points.last() == QPointF(cx, 70);
    }));
}

TEST(FigurineSynoptique, losersArrowsOfPoolsAndRattrapage)
{
    const Figure poules = construit(Famille::avec_Poules, 25, 64, {ligne({16, 16, 8, 4, 2, 1}), ligne({8, 4, 2, 1})},
                                    {{}, {}});
    // Pools with lines A and B give three violet arrows and a "POULES" heading.
    EXPECT_EQ(violets(poules), 3);
    EXPECT_TRUE(textes(poules).contains("POULES"));
    EXPECT_TRUE(textes(poules).contains("Série 2"));
    // Line B starts under "Série 2".
    EXPECT_EQ(poules.ronds.at(6).centre.x(), 100 + poules.pasH);

    const Figure rattrapage = construit(Famille::avec_Rattrapage, 28, 32, {ligne({16, 8, 8, 4, 2, 1}), ligne({8, 4, 2, 1})},
                                        {{}, {}});
    // The first round's losers into the rattrapage, and two arrows into line B.
    EXPECT_EQ(violets(rattrapage), 3);
    // With a rattrapage, the second circle of line A sits 12 pixels below the line.
    EXPECT_EQ(rattrapage.ronds.at(1).centre.y(), 70 + 12);
    EXPECT_TRUE(textes(rattrapage).contains("Rattrapage"));
}

// Every structure case of 3, 9, 37 and 200 teams is drawn without error,
// one circle per round, every coordinate a number; a line A of a single
// round takes the whole length as its step.
TEST(FigurineSynoptique, everyStructureCaseIsDrawn)
{
    int dessins = 0;
    // The loop runs over team counts × families × cases 1 to 9; any combination that
    // construit_datac refuses with CarreauError is skipped.
    for (int nb : {3, 9, 37, 200})
        for (const auto &[fam, cas_max] : {std::pair{famille::SANS_poule, 9}, std::pair{famille::AVEC_poules, 9}})
            for (int cas = 1; cas <= cas_max; ++cas) {
                construction c;
                try {
                    c = construit_datac(fam, nb, cas);
                } catch (const CarreauError &) {
                    continue;
                }
                // Cases of AVEC_poules above 6 are named RATTRAPAGE; famille_de and cas_de turn
                // that name and case back into construit's arguments.
                const QString genre = fam == famille::SANS_poule ? "SANS_poule" : cas <= 6 ? "AVEC_poules" : "RATTRAPAGE";
                const figurine_synoptique::jeux_par_tour nbnb = calcul_nbnb(c.datac);
                const Figure f = construit(famille_de(genre), cas_de(genre, cas), calcul_nbEq(c.datac), nbnb, c.titres);
                int tours = 0;
                // One circle is expected for each round of every line.
                for (const auto &l : nbnb)
                    tours += int(l.size());
                EXPECT_EQ(f.ronds.size(), tours) << nb << " " << qPrintable(genre) << " " << cas;
                EXPECT_GT(f.pasH, 0);
                for (const Trait &t : f.traits)
                    for (const QPointF &p : t.points)
                        ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << nb << " " << cas;
                ++dessins;
            }
    // Requiring more than 20 drawings keeps the loop from passing only because most cases were
    // skipped.
    EXPECT_GT(dessins, 20);
    // A single round gives a step of 340 and one circle.
    const Figure seul = construit(Famille::hors_Poules, 11, 2, {ligne({1})}, {{"FINALE"}});
    EXPECT_EQ(seul.pasH, 340);
    EXPECT_EQ(seul.ronds.size(), 1);
    // Even with no line at all, the figure is still 100 pixels high.
    const Figure vide = construit(Famille::hors_Poules, 11, 0, {}, {});
    EXPECT_EQ(vide.hauteur, 100);
}

} // namespace fichier_FigurineSynoptiqueTest
