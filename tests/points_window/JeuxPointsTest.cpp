#include "common/Hasard.h"
#include "points_window/concours_points.h"
#include "points_window/etat_points.h"
#include "points_window/jeux_points.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace fichier_JeuxPointsTest {

namespace {

datac partie(const QString &a, const QString &b, const QString &jeu, const QString &rA = {})
{
    datac p = nouveau_datac(champ::NB_POINTS);
    p[champ::numEqA] = a;
    p[champ::numEqB] = b;
    p[champ::jeu] = jeu;
    p[champ::rA] = rA;
    return p;
}

// The knock-out rounds of the test competitions: no lane is held by two
// undecided games with both teams at once, whatever their bracket.
::testing::AssertionResult jeux_uniques(const tot_datac &tot, int premier_tour_ko)
{
    QHash<QString, QString> tenus;
    for (int cc = 0; cc < tot.size(); ++cc)
        for (int t = cc == 0 ? premier_tour_ko : 0; t < tot.at(cc).size(); ++t)
            for (const datac &p : tot.at(cc).at(t)) {
                if (!jeux_points::en_attente_avec_equipes(p) || p.at(champ::jeu).isEmpty())
                    continue;
                const QString ou = QStringLiteral("%1/%2/%3").arg(cc).arg(t).arg(p.at(champ::ordre));
                if (tenus.contains(p.at(champ::jeu)))
                    return ::testing::AssertionFailure()
                           << "lane " << qPrintable(p.at(champ::jeu)) << " at " << qPrintable(tenus.value(p.at(champ::jeu)))
                           << " and " << qPrintable(ou);
                tenus.insert(p.at(champ::jeu), ou);
            }
    return ::testing::AssertionSuccess();
}

class JeuxPoints : public ConcoursTemporaire
{
protected:
    void TearDown() override
    {
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }
};

} // namespace

TEST(JeuxPointsCalcul, usableLanesRunFromTheFirstLaneAndTheReserveIsNeverAUsedOne)
{
    const tour_datac huit(8, partie("1", "2", "1"));
    EXPECT_EQ(jeux_points::calcul_list_nb_jeux_utiles(huit, 5), (QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(jeux_points::calcul_list_nb_jeux_utiles(huit, 1), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(JeuxPointsCalcul, censusGivesFreeLanesOnlyAndKeepsLanesOutsideThePool)
{
    Hasard::scripteFort([](int) { return 0; });
    tot_datac tot{{{partie("1", "2", "5"), partie("3", "4", ""), partie("5", "6", "40"), partie("7", "8", ""),
                    partie("9", "", "")}},
                  {{partie("11", "12", "6"), partie("13", "14", "", "G")}}};
    const auto changees = jeux_points::recence_jeux_in_saquet_jeux(tot, {5, 6, 7, 8});
    // Lanes 5 and 6 are held; 7 and 8 go to the two games waiting for one.
    EXPECT_EQ(tot[0][0][1][champ::jeu], "7");
    EXPECT_EQ(tot[0][0][3][champ::jeu], "8");
    EXPECT_EQ(tot[0][0][2][champ::jeu], "40");
    EXPECT_EQ(tot[0][0][4][champ::jeu], "");
    EXPECT_EQ(tot[1][0][1][champ::jeu], "");
    EXPECT_EQ(changees, (fichiers_datac::dico_cc_tour_t{{{0, 0}, {1, 3}}}));
    Hasard::scripteFort(nullptr);
}

TEST_F(JeuxPoints, eliminationPassNeverSendsTwoGamesToOneLaneAndStoresEveryChange)
{
    // The points rounds were played on lanes 5 to 10: the brackets follow them.
    tot_datac brackets = concours_points::tire_avec_elimination(P, 12, 3).tot;
    for (int t = 0; t < 3; ++t)
        for (int y = 0; y < brackets[0][t].size(); ++y)
            brackets[0][t][y][champ::jeu] = QString::number(5 + y);
    GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).enregistre_tous_les_datac_si_ABC_elimination(brackets);
    // No tot_saquet_jeuxCC_max.pickle (lost): the brackets still get their lanes.
    ValueFile::write(P + "/num_premier_jeu.pickle", 5);
    Etat_points etat(P);
    ASSERT_TRUE(etat.en_phase_elimination());
    // 12 teams, a bye-free first round of 6 games: lanes 5 to 10, reserve 11.
    EXPECT_EQ(etat.list_nb_jeux_utiles(), (QList<int>{5, 6, 7, 8, 9, 10, 11}));
    // The knock-out rounds of the fixture hold lanes 1 to 5: 1 to 4 lie
    // outside the pool and stay; lane 5 is held by bracket C. One game of B
    // has no lane yet, and C's game loses a team.
    etat.change([](tot_datac &tot) {
        tot[2][0][0][champ::numEqB] = QString();
        tot[1][0][1][champ::jeu] = QString();
        return fichiers_datac::dico_cc_tour_t{{{2, 0}, {0}}, {{1, 0}, {1}}};
    });
    for (int b = 0; b < 3; ++b)
        etat.verification_etat_saquet_jeux_et_garnit_jeu(b);
    const tot_datac &tot = etat.tot_list_datac_parties();
    EXPECT_TRUE(jeux_uniques(tot, 3));
    EXPECT_EQ(tot[2][0][0][champ::jeu], "");
    EXPECT_EQ(tot[0][3][0][champ::jeu], "1");
    EXPECT_EQ(tot[1][0][0][champ::jeu], "3");
    const int donne = tot[1][0][1][champ::jeu].toInt();
    EXPECT_TRUE(donne >= 5 && donne <= 11) << donne;
    EXPECT_EQ(concours_points::stockes(P), tot);
}

} // namespace fichier_JeuxPointsTest
