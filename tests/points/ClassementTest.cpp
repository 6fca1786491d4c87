/*
 * Tests how game lines become per-round points and scores for the three scoring methods, and how
 * the ranking is built from them. The methods are time-limit marathon, games to X points, and card
 * games. Single-game tables feed the round readers directly, while small competitions of two or
 * three rounds feed classement. The folder tests write a definition, and sometimes a stored
 * method, into a temporary root. They check that Calcul_Resultats takes the kind, name count and
 * method from there.
 */
#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points/outils_points.h"
#include "points/releve_commun.h"
#include "points/result_Calcul_RESULTATS_UNIVERSEL.h"
#include "points/result_JEU_DE_CARTES_releve_SCORE.h"
#include "points/result_Marathon_releve_POINTS.h"
#include "points/result_Marathon_releve_SCORE.h"
#include "support/RacineTemporaire.h"

namespace result_Calcul_RESULTATS_UNIVERSEL {

// Declared in the type's namespace so googletest finds it through argument lookup when it prints a
// failing Ligne_resultat.
void PrintTo(const Ligne_resultat &l, std::ostream *os)
{
    *os << l.rang << " eq " << l.numEq << " " << l.noms.join("|").toStdString() << " [";
    for (int v : l.totaux)
        *os << v << " ";
    *os << "] [";
    for (int v : l.par_tour)
        *os << v << " ";
    *os << "]";
}

} // namespace result_Calcul_RESULTATS_UNIVERSEL

namespace fichier_ClassementTest {

using namespace result_Calcul_RESULTATS_UNIVERSEL;

using namespace outils_points;

namespace {

const QString MARATHON = points::TEMPS_LIMITE;
const QString POINTS = points::X_POINTS_ATTEINTS;
// CARTES only selects the card reader in the tests below and is never passed to a library call.
const QString CARTES = QStringLiteral("CARTES");

} // namespace

// What one game line of teams 1 and 2 gives each side in its round.
TEST(ReleveParTour, oneGameByKindAndMethod)
{
    struct Cas
    {
        const char *nom;
        QString methode;
        datac ligne;
        QList<int> attendu; // points A, points B, difference A, difference B (cards: score A, score B)
    };
    // Marathon: a winner on 13 gets 3 points and a winner below 13 gets 2 (12-7 gives 2 with
    // difference 5), and a draw gives 1 each. A game missing a letter or a score gives nothing,
    // and a scored bye gives 2 plus its own score as difference. Points: a win is 1, the
    // difference comes from the scores, and a win without scores still counts 1. Cards take raw
    // scores whatever the letters.
    const QList<Cas> cas{
        {"marathon 13-7", MARATHON, partie("1", "2", "G", "13", "P", "7"), {3, 0, 6, -6}},
        {"marathon 7-13", MARATHON, partie("1", "2", "P", "7", "G", "13"), {0, 3, -6, 6}},
        {"marathon 12-7", MARATHON, partie("1", "2", "G", "12", "P", "7"), {2, 0, 5, -5}},
        {"marathon 4-11", MARATHON, partie("1", "2", "P", "4", "G", "11"), {0, 2, -7, 7}},
        {"marathon 9-9", MARATHON, partie("1", "2", "E", "9", "E", "9"), {1, 1, 0, 0}},
        {"marathon 13-13 is a draw", MARATHON, partie("1", "2", "E", "13", "E", "13"), {1, 1, 0, 0}},
        {"marathon forfeit 0-13", MARATHON, partie("1", "2", "P", "0", "G", "13"), {0, 3, -13, 13}},
        {"marathon not played", MARATHON, partie("1", "2"), {0, 0, 0, 0}},
        {"marathon half keyed", MARATHON, partie("1", "2", "", "11", "", ""), {0, 0, 0, 0}},
        {"marathon forfeit by side B, no score", MARATHON, partie("1", "2", "G", "", "P", ""), {0, 0, 0, 0}},
        {"marathon forfeit by side A, one score", MARATHON, partie("1", "2", "P", "0", "G", ""), {0, 0, 0, 0}},
        {"marathon bye", MARATHON, partie("1", IMPAIR, "G", "8", "P", ""), {2, 0, 8, 0}},
        {"marathon bye not credited", MARATHON, partie("1", IMPAIR, "G", "", "P", ""), {0, 0, 0, 0}},
        {"points 13-8", POINTS, partie("1", "2", "G", "13", "P", "8"), {1, 0, 5, -5}},
        {"points 8-13", POINTS, partie("1", "2", "P", "8", "G", "13"), {0, 1, -5, 5}},
        {"points win without scores", POINTS, partie("1", "2", "G", "", "P", ""), {1, 0, 0, 0}},
        {"points undecided", POINTS, partie("1", "2", "", "13", "", "8"), {0, 0, 0, 0}},
        {"points bye", POINTS, partie("1", IMPAIR, "G", "13", "P", "6"), {1, 0, 7, 0}},
        {"cards 1250-980", CARTES, partie("1", "2", "G", "1250", "P", "980"), {1250, 980}},
        {"cards without result letters", CARTES, partie("1", "2", "", "900", "", "1100"), {900, 1100}},
        {"cards bye", CARTES, partie("1", IMPAIR, "G", "700", "P", "500"), {700, 0}},
        {"cards one side keyed", CARTES, partie("1", "2", "", "", "", "640"), {0, 640}},
    };
    for (const Cas &c : cas) {
        const ligne_datac tours{{c.ligne}};
        QList<int> obtenu;
        if (c.methode == CARTES) {
            // Each returned row is one round, and entries 1 and 2 belong to teams 1 and 2.
            const auto s = result_JEU_DE_CARTES_releve_SCORE::JEU_DE_CARTES_releve_SCORE_in_tous_les_tours(tours, 3, 1);
            ASSERT_EQ(s.size(), 1);
            EXPECT_EQ(s.first().size(), 3);
            obtenu = {s.first().at(1), s.first().at(2)};
        } else {
            const auto p = result_Marathon_releve_POINTS::Marathon_releve_POINTS_in_tous_les_tours(tours, 3, c.methode, 1);
            const auto d = result_Marathon_releve_SCORE::Marathon_releve_SCORE_in_tous_les_tours(tours, 3, c.methode, 1, 2);
            ASSERT_EQ(p.size(), 1);
            ASSERT_EQ(d.size(), 1);
            obtenu = {p.first().at(1), p.first().at(2), d.first().at(1), d.first().at(2)};
        }
        EXPECT_EQ(obtenu, c.attendu) << c.nom;
    }
}

TEST(ReleveParTour, readsOnlyTheDrawnRoundsUpToTourMax)
{
    // Round 1 swaps the sides so team 2 wins; values are indexed by team number, not by side.
    const ligne_datac tours{{partie("1", "2", "G", "13", "P", "0")}, {partie("2", "1", "G", "13", "P", "0")}};
    // A tourMax of 5, beyond the two drawn rounds, still gives exactly two rows, while 1 gives a
    // single row.
    const auto p = result_Marathon_releve_POINTS::Marathon_releve_POINTS_in_tous_les_tours(tours, 3, POINTS, 5);
    EXPECT_EQ(p, (QList<QList<int>>{{0, 1, 0, 0}, {0, 0, 1, 0}}));
    EXPECT_EQ(result_Marathon_releve_POINTS::Marathon_releve_POINTS_in_tous_les_tours(tours, 3, POINTS, 1).size(), 1);
    EXPECT_EQ(result_Marathon_releve_SCORE::Marathon_releve_SCORE_in_tous_les_tours(tours, 3, POINTS, 2).first().size(), 6);
}

namespace {

// Turns tuples into expected rows in field order: rank, team, names, totals, per-round values.
QList<Ligne_resultat> attendu(const QList<std::tuple<int, int, QStringList, QList<int>, QList<int>>> &lignes)
{
    QList<Ligne_resultat> l;
    for (const auto &[rang, numEq, noms, totaux, par_tour] : lignes)
        l.append({rang, numEq, noms, totaux, par_tour});
    return l;
}

// Overrides side A's combined names field.
datac avec_noms(datac ligne, const QString &nomsA)
{
    ligne[champ::noms1a4A] = nomsA;
    return ligne;
}

} // namespace

TEST(Classement, gamesToAScoreWithSharedRanks)
{
    // Five teams in doublettes; team 5 registered with three names.
    const ligne_datac tours{
        {partie("1", "2", "G", "13", "P", "5"), partie("4", "3", "G", "13", "P", "5"),
         avec_noms(partie("5", IMPAIR, "G", "13", "P", "6"), " X, Y, Z ")},
        {partie("5", "1", "P", "12", "G", "13"), partie("2", "4", "P", "12", "G", "13"),
         partie("3", IMPAIR, "G", "13", "P", "6")},
    };
    // Totals are {wins, difference}. Team 4 beats 3 13-5 (1, 8) then 2 13-12 (1, 1), for {2, 9}.
    // Team 1 has the same total, so both take rank 1 and the next rank is 3. Team 5's " X, Y, Z "
    // is trimmed and cut to two names; single names are padded with "".
    EXPECT_EQ(classement(tours, 2, "Parties en X points atteints", 2, POINTS),
              attendu({{1, 4, {"NOM4 A", ""}, {2, 9}, {1, 8, 1, 1}},
                       {1, 1, {"NOM1 A", ""}, {2, 9}, {1, 8, 1, 1}},
                       {3, 5, {"X", "Y"}, {1, 6}, {1, 7, 0, -1}},
                       {4, 3, {"NOM3 A", ""}, {1, -1}, {0, -8, 1, 7}},
                       {5, 2, {"NOM2 A", ""}, {0, -9}, {0, -8, 0, -1}}}));
    // Round 0 alone: 1 and 4 share the first rank, 2 and 3 the fourth.
    EXPECT_EQ(classement(tours, 1, "Parties en X points atteints", 1, POINTS),
              attendu({{1, 4, {"NOM4 A"}, {1, 8}, {1, 8}},
                       {1, 1, {"NOM1 A"}, {1, 8}, {1, 8}},
                       {3, 5, {"X"}, {1, 7}, {1, 7}},
                       {4, 3, {"NOM3 A"}, {0, -8}, {0, -8}},
                       {4, 2, {"NOM2 A"}, {0, -8}, {0, -8}}}));
}

// A comma inside a first player's name splits nothing: the team keeps its
// partner in the ranking.
TEST(Classement, aCommaInTheFirstNameKeepsThePartners)
{
    datac l = avec_noms(partie("7", IMPAIR, "G", "13", "P", "6"), " MARTIN, DIT LE GRAND, DUPONT ");
    // With nom1A holding the comma name, the ranking must take it whole and keep only DUPONT as
    // partner.
    l[champ::nom1A] = "MARTIN, DIT LE GRAND";
    const auto lignes = classement({{l}}, 1, "Parties en X points atteints", 2, POINTS);
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes.first().noms, QStringList({"MARTIN, DIT LE GRAND", "DUPONT"}));
}

TEST(Classement, marathonOnTheFixedScale)
{
    const ligne_datac tours{
        {partie("1", "2", "G", "13", "P", "9"), partie("3", "4", "E", "9", "E", "9"),
         partie("5", IMPAIR, "G", "8", "P", "")},
        {partie("2", "5", "P", "7", "G", "11"), partie("4", "1", "E", "13", "E", "13"),
         partie("3", IMPAIR, "G", "8", "P", "")},
        {partie("1", "3", "", "11", "", ""), partie("4", "5", "G", "12", "P", "7"),
         partie("2", IMPAIR, "G", "8", "P", "")},
    };
    // Team 5: bye 8 (2, 8), beats 2 11-7 (2, 4), loses 7-12 (0, -5), for {4, 7}. Team 4 has {4, 5}
    // and team 1 has {4, 4}, after a 13-13 draw and a half-keyed game worth 0. Equal points are
    // split by difference.
    EXPECT_EQ(classement(tours, 3, "Marathon", 1, MARATHON),
              attendu({{1, 5, {"NOM5 A"}, {4, 7}, {2, 8, 2, 4, 0, -5}},
                       {2, 4, {"NOM4 A"}, {4, 5}, {1, 0, 1, 0, 2, 5}},
                       {3, 1, {"NOM1 A"}, {4, 4}, {3, 4, 1, 0, 0, 0}},
                       {4, 3, {"NOM3 A"}, {3, 8}, {1, 0, 2, 8, 0, 0}},
                       {5, 2, {"NOM2 A"}, {2, 0}, {0, -4, 0, -4, 2, 8}}}));
}

TEST(Classement, cardGamesRankByTotalScore)
{
    const ligne_datac tours{
        {partie("1", "2", "G", "1250", "P", "980"), partie("3", "4", "P", "1000", "G", "1230"),
         partie("5", IMPAIR, "G", "700", "P", "500")},
        {partie("5", "1", "P", "900", "G", "1100"), partie("2", "4", "G", "1200", "P", "950"),
         partie("3", IMPAIR, "G", "700", "P", "500")},
    };
    // The card result follows from the "Jeu de cartes" kind although MARATHON is passed. Totals
    // are single sums: team 1 has 1250 + 1100 = 2350, and teams 4 and 2 both have 2180, so they
    // share rank 2.
    EXPECT_EQ(classement(tours, 2, "Jeu de cartes", 2, MARATHON),
              attendu({{1, 1, {"NOM1 A", ""}, {2350}, {1250, 1100}},
                       {2, 4, {"NOM4 A", ""}, {2180}, {1230, 950}},
                       {2, 2, {"NOM2 A", ""}, {2180}, {980, 1200}},
                       {4, 3, {"NOM3 A", ""}, {1700}, {1000, 700}},
                       {5, 5, {"NOM5 A", ""}, {1600}, {700, 900}}}));
}

TEST(Classement, noRoundGivesNoRow) { EXPECT_TRUE(classement({}, 3, "Marathon", 1, MARATHON).isEmpty()); }

class ClassementFichiers : public RacineTemporaire
{
protected:
    QString concours() const { return paths().concours("CLASSIQUE", 5); }
};

TEST_F(ClassementFichiers, kindFormationAndMethodComeFromTheCompetitionFolder)
{
    const ligne_datac tours{{partie("1", "2", "G", "13", "P", "8")}};
    struct Cas
    {
        QString deroulement;
        QString methodeStockee; // empty: no file
        QString methode;
    };
    // Without a stored file the kind decides: X points gives POINTS, and Marathon and cards give
    // MARATHON. A stored method overrides it, as when Marathon with stored POINTS gives POINTS.
    const QList<Cas> cas{
        {"Parties en X points atteints", "", POINTS},
        {"Marathon", "", MARATHON},
        {"Jeu de cartes", "", MARATHON},
        {"Marathon", POINTS, POINTS},
    };
    for (const Cas &c : cas) {
        ecrit_definition(concours(), {{QString("deroulement"), c.deroulement}, {QString("formation"), QString("Triplettes")}});
        const QString fichier = concours() + "/methode_attribution_points.pickle";
        // The method file is removed on every pass so an earlier case's stored method does not
        // carry over.
        QFile::remove(fichier);
        if (!c.methodeStockee.isEmpty())
            ValueFile::write(fichier, c.methodeStockee);
        const Calcul_Resultats calcul(tours, 5, 1, "ignoré", 3, concours());
        EXPECT_EQ(calcul.methode(), c.methode);
        EXPECT_EQ(calcul.nb_noms(), 3);
        // The "ignoré" kind passed in is not used; the result equals classement run with the
        // folder's kind.
        EXPECT_EQ(calcul.commandement(), classement(tours, 1, c.deroulement, 3, c.methode));
    }
}

TEST_F(ClassementFichiers, noRankingWithoutDefinition)
{
    // A folder with no definition throws CarreauError on construction.
    EXPECT_THROW(Calcul_Resultats({}, 5, 1, "Marathon", 1, concours()), CarreauError);
}

} // namespace fichier_ClassementTest
