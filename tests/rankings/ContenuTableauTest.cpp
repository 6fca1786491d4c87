/*
 * Checks contenu_tableau. colonnes gives the titles and widths of the ranking table's columns, and
 * continue_apres_changement_choix_classement builds the rows shown from a competition folder's
 * games. Most tests play a competition with concours_classement::joue in the temporary folder P.
 * They then compare the content with the ranking computed directly, with the marathon forfeit
 * file, or with the order entries of elimination mode. retire_abandons and textes_rangee are
 * checked on their own.
 */
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points/outils_points.h"
#include "points_window/concours_points.h"
#include "rankings/concours_classement.h"
#include "rankings/contenu_tableau.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

namespace fichier_ContenuTableauTest {

using namespace contenu_tableau;
namespace cp = concours_points;

TEST(ColonnesTableau, byKindFormationAndMode)
{
    struct Cas
    {
        QString deroulement;
        int nb_noms;
        Mode mode;
        QStringList L1;
        QList<int> largeurs;
        QStringList L2; // for two rounds
    };
    const QList<Cas> cas{
        {X_POINTS, 2, Mode::classement, {"Rang", "Eq *", "Nom 1", "Nom 2", "Pt", "GAV"}, {4, 4, 22, 22, 4, 4},
         {"Pt", "GAV", "Pt", "GAV"}},
        {X_POINTS, 1, Mode::classement, {"Rang", "Eq *", "Nom", "Pt", "GAV"}, {4, 4, 22, 4, 4}, {"Pt", "GAV", "Pt", "GAV"}},
        {MARATHON, 1, Mode::classement, {"Rang", "Eq *", "Nom", "Pt", "GAV"}, {4, 4, 22, 4, 4}, {"Pt", "GAV", "Pt", "GAV"}},
        {CARTES, 2, Mode::classement, {"Rang", "Eq *", "Nom 1", "Nom 2", "Score"}, {4, 4, 22, 22, 6}, {"Sc", "Sc"}},
        {X_POINTS, 3, Mode::elimination, {"Ordre", "Rang", "Eq"}, {4, 4, 4}, {}},
    };
    for (const Cas &c : cas) {
        // The third argument is the number of rounds, here 2. L2 repeats the per-round titles once
        // per round (Pt and GAV, or Sc), and titres_strip names the rounds P1 and P2 in ranking
        // mode only. Name columns are 22 wide, counters 4, and the CARTES score 6.
        const Colonnes col = colonnes(c.deroulement, c.nb_noms, 2, c.mode);
        EXPECT_EQ(col.L1_titres, c.L1) << c.deroulement.toStdString();
        EXPECT_EQ(col.lt_width_label, c.largeurs) << c.deroulement.toStdString();
        EXPECT_EQ(col.L2_titres, c.L2) << c.deroulement.toStdString();
        EXPECT_EQ(col.titres_strip, c.mode == Mode::classement ? QStringList({"P1", "P2"}) : QStringList());
    }
}

class ContenuTableau : public ConcoursTemporaire
{
};

// The rows are those of the ranking computation, for every kind, ties on
// every criterion included.
TEST_F(ContenuTableau, rowsAreTheComputedRanking)
{
    for (const QString &kind : {cp::X_POINTS, cp::CARTES, cp::MARATHON}) {
        const ligne_datac A = concours_classement::joue(P, kind, 11, 3);
        const Contenu c = continue_apres_changement_choix_classement(A, 1, 3, P);
        const int nb_noms = kind == cp::MARATHON ? 1 : 2;
        // The expected rows come straight from the ranking computation over 3 rounds, with the
        // title picked by kind. Names are cut to the count the table shows, one for marathon,
        // while nb_noms_reel keeps the two names the fixture plays with.
        QList<Ligne_resultat> attendu = result_Calcul_RESULTATS_UNIVERSEL::classement(
            A, 3, kind, 2, kind == cp::X_POINTS ? QStringLiteral("PARTIES EN X POINTS ATTEINTS") : QStringLiteral("PARTIES À TEMPS LIMITÉ"));
        for (Ligne_resultat &l : attendu)
            l.noms.resize(nb_noms);
        EXPECT_EQ(c.list_pour_affichage, attendu) << kind.toStdString();
        EXPECT_EQ(c.nb_noms, nb_noms);
        EXPECT_EQ(c.nb_noms_reel, 2);
        // choix_classement comes out as 4 for CARTES and 1 for the other kinds.
        EXPECT_EQ(c.choix_classement, kind == cp::CARTES ? 4 : 1);
        ASSERT_EQ(c.list_Eq_affichees.size(), 11);
        EXPECT_EQ(c.list_Eq_affichees.first(), c.list_pour_affichage.first().numEq);
        // The fixture shares ranks, and equal teams come higher number first.
        bool partage = false;
        for (int i = 1; i < c.list_pour_affichage.size(); ++i)
            if (c.list_pour_affichage.at(i).rang == c.list_pour_affichage.at(i - 1).rang) {
                partage = true;
                EXPECT_GT(c.list_pour_affichage.at(i - 1).numEq, c.list_pour_affichage.at(i).numEq);
            }
        EXPECT_TRUE(partage) << kind.toStdString();
        EXPECT_TRUE(c.list_ordre.isEmpty());
    }
}

TEST_F(ContenuTableau, marathonForfeitsAreLeftOutAndRanksKept)
{
    const ligne_datac A = concours_classement::joue(P, cp::MARATHON, 9, 3);
    // Without the forfeit file, no team has forfeited, and the table writes none.
    QFile::remove(P + "/tot_list_numEquipe_abandon.pickle");
    const Contenu sans = continue_apres_changement_choix_classement(A, 1, 3, P);
    EXPECT_FALSE(ValueFile::exists(P + "/tot_list_numEquipe_abandon.pickle"));
    ASSERT_EQ(sans.list_pour_affichage.size(), 9);

    // The third team forfeits during the second round.
    const Ligne_resultat troisieme = sans.list_pour_affichage.at(2);
    const QString numero = QString::number(troisieme.numEq);
    // The file holds one list of forfeited team numbers, as text, per round. Round 0 lists no one;
    // rounds 1 and 2 list the third team.
    ValueFile::write(P + "/tot_list_numEquipe_abandon.pickle",
                     QCborArray{QCborArray{}, QCborArray{numero}, QCborArray{numero}});
    const Contenu avec = continue_apres_changement_choix_classement(A, 1, 3, P);
    QList<Ligne_resultat> attendu = sans.list_pour_affichage;
    attendu.removeAt(2);
    EXPECT_EQ(avec.list_pour_affichage, attendu);
    EXPECT_FALSE(avec.list_Eq_affichees.contains(troisieme.numEq));
    // Rows below the removed team keep their ranks and nothing is renumbered, so the new third row
    // carries the old fourth row's rank.
    EXPECT_EQ(avec.list_pour_affichage.at(2).rang, sans.list_pour_affichage.at(3).rang);
    // Ranked up to the first round only, the forfeit of the second does not count.
    EXPECT_EQ(continue_apres_changement_choix_classement(A, 1, 1, P).list_pour_affichage.size(), 9);
}

TEST(RetireAbandons, cutsEveryRowToItsFirstName)
{
    const QList<Ligne_resultat> lignes{{1, 4, {"A", "B", "C"}, {3, 5}, {3, 5}}, {2, 7, {"D", "E", "F"}, {2, 1}, {2, 1}},
                                       {3, 2, {"G", "", ""}, {0, -6}, {0, -6}}};
    // The row of team 7 goes, matched against the number as text, and each remaining row keeps
    // only its first name. With no forfeit, all three rows stay.
    EXPECT_EQ(retire_abandons(lignes, {"7"}),
              (QList<Ligne_resultat>{{1, 4, {"A"}, {3, 5}, {3, 5}}, {3, 2, {"G"}, {0, -6}, {0, -6}}}));
    EXPECT_EQ(retire_abandons(lignes, {}).size(), 3);
}

TEST_F(ContenuTableau, eliminationModeStartsEveryOrderNeutral)
{
    const ligne_datac A = concours_classement::joue(P, cp::X_POINTS, 6, 2);
    // Mode::elimination fills list_ordre with one entry per shown team, numbered from 1 in display
    // order, each with the colour grey15.
    const Contenu c = continue_apres_changement_choix_classement(A, 1, 2, P, Mode::elimination);
    ASSERT_EQ(c.list_ordre.size(), 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(c.list_ordre.at(k), (EntreeOrdre{k + 1, "grey15", c.list_Eq_affichees.at(k)}));
}

TEST_F(ContenuTableau, gridTextsOfARow)
{
    // With Triplettes the row has three name cells, and outils_points::partie fills only the first
    // one.
    outils_points::ecrit_definition(P, {{QString("deroulement"), cp::X_POINTS}, {QString("formation"), QString("Triplettes")}});
    const Contenu c = continue_apres_changement_choix_classement({{outils_points::partie("3", "5", "G", "13", "P", "4")}}, 1, 1, P);
    ASSERT_EQ(c.list_pour_affichage.size(), 2);
    // Team 3 wins 13-4, so its row reads: rank 1, team 3, three name cells, 1 win and a goal
    // average of 13 − 4 = 9.
    EXPECT_EQ(textes_rangee(c, c.list_pour_affichage.first()), QStringList({"1", "3", "NOM3 A", "", "", "1", "9"}));
}

} // namespace fichier_ContenuTableauTest
