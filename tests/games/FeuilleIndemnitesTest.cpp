/*
 * Exercises FeuilleIndemnites, the prize-sheet model, on competitions drawn into the fixture's
 * temporary directory P. Each test records a draw with concours_test::enregistre and opens a sheet
 * whose ouverture() reads that draw. It then feeds shares, gains and dotations as strings through
 * the setters, and calls calcul_total_dotation or calcul_cumul_et_reste before reading the derived
 * totals. rouvre builds a second sheet on the same directory, which is how the tests see what
 * enregistre and change_paye left on disk.
 */
#include "concours_test.h"

#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"
#include "games/feuille_indemnites.h"
#include "shell/creneaux.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QFile>
#include <gtest/gtest.h>
#include <numeric>

namespace fichier_FeuilleIndemnitesTest {

using concours_test::genre;

namespace {

class FeuilleIndemnitesTest : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        // A fixed seed for Hasard keeps the drawn layouts, and so the expected counts, the same at
        // each run.
        Hasard::graine(4120);
    }
    // Drawn and the sheet opened on it.
    FeuilleIndemnites ouvre(int nb, int cas = 1)
    {
        // The draw is stored before the sheet is built, since the sheet reads the draw's files
        // from P.
        concours_test::enregistre(P, {genre::SANS_poule, nb, cas, {}});
        return rouvre();
    }
    FeuilleIndemnites rouvre()
    {
        // ouverture() runs before the sheet is handed out, because the tests read lignes() and the
        // totals right away.
        FeuilleIndemnites f(P);
        f.ouverture();
        return f;
    }
    // The titles file with round `t` of line `l` renamed.
    void renomme_tour(int l, int t, const QString &titre)
    {
        // at() hands back copies, so the edited line is put back into titres and the whole array
        // is rewritten; a sheet sees the new title only if it is opened afterwards.
        QCborArray titres = ValueFile::read(P + "/" + fichiers_du_tirage::TITRES).toArray();
        QCborArray ligne = titres.at(l).toArray();
        ligne[t] = titre;
        titres[l] = ligne;
        ValueFile::write(P + "/" + fichiers_du_tirage::TITRES, titres);
    }
    static void gains(FeuilleIndemnites &f, int l, const QStringList &g)
    {
        // Gains are set round by round, and the line's cumul and reste are read only after the
        // single recompute that follows.
        for (int t = 0; t < g.size(); ++t)
            f.set_gain(l, t, g.at(t));
        f.calcul_cumul_et_reste(l);
    }
};

} // namespace

TEST_F(FeuilleIndemnitesTest, teamsCountByesOnceAndTheFundNeedsWholeNumbers)
{
    // With 40 and with 39 teams, nb_Eq gives the count drawn; a bye adds no team.
    EXPECT_EQ(ouvre(40).nb_Eq(), 40);
    FeuilleIndemnites f = ouvre(39);
    EXPECT_EQ(f.nb_Eq(), 39);
    EXPECT_EQ(f.lignes().at(0).tours.last().titre, "FINALE");
    f.set_part_equipe("5");
    // A share or club dotation that is not a whole number makes the total fail and leaves it at 0.
    f.set_dotation_club("x");
    EXPECT_FALSE(f.calcul_total_dotation());
    EXPECT_EQ(f.total_dotation(), 0);
    // Spaces around the number are accepted: 5 × 39 + 300 = 495.
    f.set_dotation_club(" 300 ");
    EXPECT_TRUE(f.calcul_total_dotation());
    EXPECT_EQ(f.total_dotation(), 5 * 39 + 300);
    // With no gain yet the cumul is 0, so the whole 495 is left to split and the line is not
    // balanced.
    f.calcul_cumul_et_reste(0);
    EXPECT_EQ(f.reste_a_repartir(), 495);
    EXPECT_FALSE(f.lignes().at(0).equilibree());
}

TEST_F(FeuilleIndemnitesTest, suggestionAssignsEveryEuro)
{
    struct cas
    {
        int F, n, b_plus_long;
        QList<int> attendu;
    };
    // Each row gives the fund, the number of lines, the b_plus_long sign and the expected split.
    // Line A takes three quarters (750 of 1000). With three lines the sign decides whether B or C
    // gets the larger part of the rest (187 against 63), and 0 splits it nearly evenly (126 and
    // 125 of 251).
    for (const cas &c : QList<cas>{{1000, 1, 0, {1000}},
                                   {1000, 2, 0, {750, 250}},
                                   {1010, 2, 0, {755, 255}},
                                   {1000, 3, 1, {750, 187, 63}},
                                   {1000, 3, -1, {750, 63, 187}},
                                   {1003, 3, 0, {752, 126, 125}}}) {
        const QList<int> s = FeuilleIndemnites::calcul_suggestion(c.F, c.n, c.b_plus_long);
        EXPECT_EQ(s, c.attendu) << c.F << " " << c.n;
        // Whatever the rounding, the parts add up to the fund.
        EXPECT_EQ(std::accumulate(s.cbegin(), s.cend(), 0), c.F);
    }
}

TEST_F(FeuilleIndemnitesTest, aLineBalancesOnItsCumulAndFirstPaidRound)
{
    // 32 teams: rounds of 16, 8, 4, 2 and 1 games.
    FeuilleIndemnites f = ouvre(32);
    // The line's cumul is 16×5 + 8×10 + 4×15 + 2×25 + 1×50 = 320; one team winning every round
    // collects 5+10+15+25+50 = 105.
    gains(f, 0, {"5", "10", "15", "25", "50"});
    // A is a reference into the sheet, so the checks below rely on later calls updating that line
    // in place.
    const FeuilleIndemnites::Ligne &A = f.lignes().at(0);
    EXPECT_EQ(A.cumul, 320);
    EXPECT_EQ(A.cumul_finale, 105);
    // A leading zero still reads as 320, which the cumul matches, so nothing is left.
    f.set_dotation(0, "0320");
    f.calcul_cumul_et_reste(0);
    EXPECT_EQ(A.reste, 0);
    EXPECT_TRUE(A.equilibree());
    // A gain that is not a whole number is emptied and counts 0.
    gains(f, 0, {"5", "1O", "15", "25", "50"});
    EXPECT_EQ(A.tours.at(1).gain, "");
    // Round 2 drops its 8 × 10, giving 240 against the dotation of 320.
    EXPECT_EQ(A.cumul, 240);
    EXPECT_FALSE(A.equilibree());
    // Paying from round 3: the first two are emptied and left out.
    f.choisit_premier_tour_paye(0, 2);
    // Rounds 1 and 2 turn inactive and empty, leaving 4×15 + 2×25 + 1×50 = 160.
    EXPECT_FALSE(A.tours.at(0).actif);
    EXPECT_EQ(A.tours.at(0).gain, "");
    EXPECT_EQ(A.cumul, 60 + 50 + 50);
    // Moving the first paid round back reactivates round 1 but does not restore its gain.
    f.choisit_premier_tour_paye(0, 0);
    EXPECT_TRUE(A.tours.at(0).actif);
    EXPECT_EQ(A.tours.at(0).gain, "");
}

TEST_F(FeuilleIndemnitesTest, anUnpaidCadrageCountsNowhereAndItsFlagIsShared)
{
    concours_test::enregistre(P, {genre::SANS_poule, 32, 1, {}});
    // Renaming round 2 of line A before opening is what gives the sheet a Cadrage kind. A fresh
    // sheet writes that kind's paid flag as true and writes no file for Barrage.
    renomme_tour(0, 1, "Cadrage");
    FeuilleIndemnites f = rouvre();
    ASSERT_EQ(f.genres_presents(), QList<FeuilleIndemnites::Genre>{FeuilleIndemnites::Cadrage});
    EXPECT_EQ(ValueFile::read(f.chemin_paye(FeuilleIndemnites::Cadrage)), QCborValue(true));
    EXPECT_FALSE(QFile::exists(f.chemin_paye(FeuilleIndemnites::Barrage)));
    gains(f, 0, {"5", "10", "15", "25", "50"});
    EXPECT_EQ(f.lignes().at(0).cumul, 320);
    // The cadrage gain counts in the cumul (8 × 10) but is not on the finale winner's path: 105 −
    // 10 = 95.
    EXPECT_EQ(f.lignes().at(0).cumul_finale, 95);
    f.change_paye(FeuilleIndemnites::Cadrage, false);
    // Once unpaid, the cadrage round goes inactive and its 80 leave the cumul.
    EXPECT_EQ(f.lignes().at(0).cumul, 240);
    EXPECT_FALSE(f.lignes().at(0).tours.at(1).actif);
    // A title click never enables an unpaid kind, and another sheet reads the flag.
    f.choisit_premier_tour_paye(0, 0);
    EXPECT_FALSE(f.lignes().at(0).tours.at(1).actif);
    // The flag is kept in a file, so a sheet opened afterwards reads it as unpaid.
    EXPECT_FALSE(rouvre().paye(FeuilleIndemnites::Cadrage));
}

// A 64-team competition over lines A, B and C: a split that balances is
// published; one that does not publishes nothing but keeps its inputs.
TEST_F(FeuilleIndemnitesTest, aBalancedSplitOfThreeLinesIsStoredAndReopened)
{
    // Case 4 of 64 teams gives three lines; the fund is 10 × 64 + 160 = 800.
    FeuilleIndemnites f = ouvre(64, 4);
    ASSERT_EQ(f.lignes().size(), 3);
    f.set_part_equipe("10");
    f.set_dotation_club("160");
    ASSERT_TRUE(f.calcul_total_dotation());
    EXPECT_EQ(f.total_dotation(), 800);
    QList<int> cumuls;
    for (int l = 0; l < 3; ++l) {
        QStringList g;
        // Each round t of each line pays 2 + t, so the cumuls differ by line; they are kept to
        // serve as the dotations.
        for (int t = 0; t < f.lignes().at(l).tours.size(); ++t)
            g << QString::number(2 + t);
        gains(f, l, g);
        cumuls << f.lignes().at(l).cumul;
    }
    // With the fund and the gains set, the sheet offers a split with one value per line.
    ASSERT_TRUE(f.suggestion().has_value());
    EXPECT_EQ(f.suggestion()->size(), 3);
    for (int l = 0; l < 3; ++l) {
        // Line C gets one euro more than its cumul, so the sheet is not valid.
        f.set_dotation(l, QString::number(cumuls.at(l) + (l == 2 ? 1 : 0)));
        f.calcul_cumul_et_reste(l);
    }
    EXPECT_FALSE(f.valide());
    // An invalid sheet publishes no gains list, so the file reads as null, but its inputs are
    // saved with line C's dotation marked red.
    f.enregistre();
    EXPECT_EQ(ValueFile::read(P + "/tot_list_gains.pickle"), QCborValue(nullptr));
    EXPECT_EQ(ValueFile::read(P + "/POINTAGE_INDEM.pickle").toMap().value(QString("Entry_ABC_C_dotation_bg")).toString(),
              "red");

    // Once C matches its cumul, all three lines balance and the three gain lists are published,
    // line A's starting 2, 3, 4.
    f.set_dotation(2, QString::number(cumuls.at(2)));
    f.calcul_cumul_et_reste(2);
    ASSERT_TRUE(f.valide());
    f.enregistre();
    const QCborArray publies = ValueFile::read(P + "/tot_list_gains.pickle").toArray();
    ASSERT_EQ(publies.size(), 3);
    EXPECT_EQ(ValueFile::toStringList(publies.at(0)).mid(0, 3), (QStringList{"2", "3", "4"}));

    // A reopened sheet gets back the share, the total and the dotations, and recomputes each cumul
    // to the same value.
    const FeuilleIndemnites r = rouvre();
    EXPECT_EQ(r.part_equipe(), "10");
    EXPECT_EQ(r.total_dotation(), 800);
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(r.lignes().at(l).dotation, QString::number(cumuls.at(l)));
        EXPECT_EQ(r.lignes().at(l).cumul, cumuls.at(l));
        EXPECT_TRUE(r.lignes().at(l).equilibree());
    }
    EXPECT_EQ(r.lignes().at(1).tours.at(1).gain, "3");
}

} // namespace fichier_FeuilleIndemnitesTest
