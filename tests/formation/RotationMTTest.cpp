/*
 * Tests the rotation builders calcul_lines_A_B_C and calcul_lines_A_B_C_D, which turn
 * registrations and team counts into the teams of every round of a rotating mêlée. Two worked
 * examples under fixed seeds must give exact teams, round by round. A table of counts, each run
 * with plain players, women, and pointeurs with tireurs, checks the number of rounds, team sizes
 * and order, each player placed once per round with their colour, each type spread over different
 * teams, partners never repeated where it applies, and the isolated place rotating. Counts that
 * leave a player out must throw CarreauError.
 */
#include "common/Erreur.h"
#include "common/Hasard.h"
#include "formation/MT/calcul_lines_MT_ABCD_preferences_QUADRETTES.h"
#include "formation/MT/calcul_lines_MT_ABC_preferences_T_ou_D.h"
#include "formation/inscriptions_test.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace fichier_RotationMTTest {

using calcul_lines_MT_ABC_preferences_T_ou_D::calcul_lines_A_B_C;
using calcul_lines_MT_ABCD_preferences_QUADRETTES::calcul_lines_A_B_C_D;

namespace {

QList<QStringList> joueurs_p(int n)
{
    QList<QStringList> lignes;
    // Registrations of players named p1 to pn, built with inscription.
    for (int i = 1; i <= n; ++i)
        lignes.append(inscription(i, QStringLiteral("p%1").arg(i)));
    return lignes;
}

// A round's teams as name lists, sorted, whatever the drawn team order.
QList<QStringList> equipes_triees(const formation &tour)
{
    QList<QStringList> equipes;
    for (const lineFormation &e : tour)
        equipes.append(noms_de_lineFormation(e));
    // Only the list of teams is sorted; the names inside a team keep their column order, which the
    // expected lists rely on.
    std::sort(equipes.begin(), equipes.end());
    return equipes;
}

} // namespace

TEST(RotationMT, triplettesOfTheWorkedExample)
{
    Hasard::graine(11);
    const formations_MT tours = calcul_lines_A_B_C(12, {4, 0, 0, 4}, joueurs_p(12), "S", "Triplettes");
    // p1 to p4 stay in the first place of the teams in every round, while the players of the
    // second and third places (p5 to p8 and p9 to p12) change partners.
    const QList<QList<QStringList>> attendus{
        {{"p1", "p8", "p10"}, {"p2", "p5", "p11"}, {"p3", "p6", "p12"}, {"p4", "p7", "p9"}},
        {{"p1", "p7", "p11"}, {"p2", "p8", "p12"}, {"p3", "p5", "p9"}, {"p4", "p6", "p10"}},
        {{"p1", "p6", "p12"}, {"p2", "p7", "p9"}, {"p3", "p8", "p10"}, {"p4", "p5", "p11"}},
        {{"p1", "p5", "p9"}, {"p2", "p6", "p10"}, {"p3", "p7", "p11"}, {"p4", "p8", "p12"}}};
    ASSERT_EQ(tours.size(), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(equipes_triees(tours[r]), attendus[r]) << "round " << r + 1;
}

TEST(RotationMT, quadrettesOfTheWorkedExample)
{
    Hasard::graine(12);
    const formations_MT tours = calcul_lines_A_B_C_D(13, {3, 0, 1}, joueurs_p(13), "S");
    const QList<QList<QStringList>> quadrettes{
        {{"p1", "p7", "p9", "p13"}, {"p2", "p4", "p10", "p11"}, {"p3", "p5", "p8", "p12"}},
        {{"p1", "p6", "p10", "p12"}, {"p2", "p7", "p8", "p13"}, {"p3", "p4", "p9", "p11"}},
        {{"p1", "p5", "p8", "p11"}, {"p2", "p6", "p9", "p12"}, {"p3", "p7", "p10", "p13"}},
        {{"p1", "p4", "p9", "p13"}, {"p2", "p5", "p10", "p11"}, {"p3", "p6", "p8", "p12"}}};
    const QStringList isoles{"p6", "p5", "p4", "p7"};
    ASSERT_EQ(tours.size(), 4);
    for (int r = 0; r < 4; ++r) {
        // Each round has the three quadrettes followed by team "4", which holds the one isolated
        // player, a different one each round.
        ASSERT_EQ(tours[r].size(), 4);
        EXPECT_EQ(equipes_triees(tours[r].mid(0, 3)), quadrettes[r]) << "round " << r + 1;
        EXPECT_EQ(tours[r][3][0], "4");
        EXPECT_EQ(noms_de_lineFormation(tours[r][3]), QStringList{isoles[r]});
    }
}

TEST(RotationMT, everyRoundHoldsEveryPlayerOnceInTheChosenTeams)
{
    struct Cas
    {
        QString preference; // "Triplettes", "Doublettes" or "Quadrettes"
        // The counts are {large teams, small teams, isolated players}.
        QList<int> comptes;
        int n;
        // The number of rounds expected.
        int tours;
    };
    const Cas cas[] = {
        {"Triplettes", {4, 0, 0}, 12, 4},  {"Triplettes", {3, 1, 0}, 11, 4}, {"Triplettes", {4, 0, 1}, 13, 4},
        {"Triplettes", {3, 1, 1}, 12, 4},  {"Triplettes", {6, 1, 0}, 20, 7}, {"Triplettes", {10, 0, 0}, 30, 8},
        {"Doublettes", {6, 0, 0}, 12, 6},  {"Doublettes", {5, 1, 0}, 13, 6}, {"Doublettes", {6, 0, 1}, 13, 6},
        {"Doublettes", {4, 2, 0}, 14, 6},  {"Doublettes", {8, 1, 0}, 19, 8}, {"Doublettes", {10, 0, 0}, 20, 8},
        {"Quadrettes", {3, 0, 1}, 13, 4},  {"Quadrettes", {3, 0, 2}, 14, 4}, {"Quadrettes", {4, 0, 0}, 16, 4},
        {"Quadrettes", {4, 1, 0}, 19, 5},  {"Quadrettes", {5, 1, 0}, 23, 6}, {"Quadrettes", {6, 0, 3}, 27, 6},
        {"Quadrettes", {50, 0, 0}, 200, 6},
    };
    for (const Cas &c : cas) {
        const bool quadrettes = c.preference == "Quadrettes";
        const bool doublettesPreferees = c.preference == "Doublettes";
        const int grandes = c.comptes[0];
        const int petites = c.comptes[1];
        const int isoles = c.comptes[2];
        const int L = grandes + petites;
        // Team sizes of a round, in team order.
        QList<int> tailles;
        if (quadrettes) {
            // For quadrettes the order is the quadrettes, then one team of the isolated players,
            // then the triplettes. For example, {4, 1, 0} gives sizes 4, 4, 4, 4, 3.
            tailles = QList<int>(grandes, 4);
            if (isoles)
                tailles.append(isoles);
            tailles += QList<int>(petites, 3);
        } else {
            // Otherwise triplettes come first, then doublettes, then a team of 1 for an isolated
            // player. With doublettes preferred, the triplettes are the second count: {5, 1, 0}
            // for 13 players gives 3, 2, 2, 2, 2, 2.
            const int nbT = doublettesPreferees ? petites : grandes;
            tailles = QList<int>(nbT, 3) + QList<int>(L - nbT, 2);
            if (isoles)
                tailles.append(1);
        }
        // The typed players that the order puts into one line of places.
        const int premiereLigne = quadrettes ? grandes : L;
        // For example, 13 players in triplettes {4, 0, 1} give L = 4 and a last line of 13 - 8 = 5
        // players, isolated one included.
        const int derniereLigne = quadrettes ? L : (doublettesPreferees && petites == 0 ? L : c.n - 2 * L);
        for (const QString lettre : {"F", "T", "S"}) {
            SCOPED_TRACE((c.preference + " " + QString::number(c.n) + " " + lettre).toStdString());
            // Women are capped at the size of the last line and at a third of the players; 12
            // players in triplettes give min(4, 4) = 4.
            const int femmes = lettre == "F" ? std::min(derniereLigne, c.n / 3) : 0;
            const int pointeurs = lettre == "T" ? std::min(premiereLigne, c.n / 4) : 0;
            const int tireurs = lettre == "T" ? std::min(derniereLigne, c.n / 4) : 0;
            const QList<QStringList> lignes = inscriptions(c.n, femmes, pointeurs, tireurs);
            QHash<QString, QString> couleurs;
            for (const QStringList &l : lignes)
                couleurs.insert(l.at(1), l.at(7));
            // The seed is the player count, so each case repeats its draw for every letter.
            Hasard::graine(c.n);
            const formations_MT tours = quadrettes ? calcul_lines_A_B_C_D(c.n, c.comptes, lignes, lettre)
                                                   : calcul_lines_A_B_C(c.n, c.comptes, lignes, lettre, c.preference);
            ASSERT_EQ(tours.size(), c.tours);
            QSet<QPair<QString, QString>> partenaires;
            QSet<QString> isolesVus;
            for (int r = 0; r < tours.size(); ++r) {
                SCOPED_TRACE(r + 1);
                const formation &tour = tours[r];
                ASSERT_EQ(tour.size(), tailles.size());
                QSet<QString> vus;
                for (int y = 0; y < tour.size(); ++y) {
                    const lineFormation &e = tour[y];
                    EXPECT_EQ(e.size(), 17);
                    // Each team has 17 fields, with its number, counted from 1, in field 0.
                    EXPECT_EQ(e[0], QString::number(y + 1));
                    const QStringList membres = noms_de_lineFormation(e);
                    EXPECT_EQ(membres.size(), tailles[y]) << "équipe " << y + 1;
                    int nbTypes[3] = {0, 0, 0};
                    for (int p = 0; p < membres.size(); ++p) {
                        EXPECT_FALSE(vus.contains(membres[p]));
                        vus.insert(membres[p]);
                        EXPECT_EQ(e[7 + p], couleurs.value(membres[p]));
                        // The club columns, 11 and up, stay empty for these registrations.
                        EXPECT_TRUE(e[11 + p].isEmpty());
                        nbTypes[0] += e[7 + p] == couleur_joueur::FEMME;
                        nbTypes[1] += e[7 + p] == couleur_joueur::POINTEUR;
                        nbTypes[2] += e[7 + p] == couleur_joueur::TIREUR;
                    }
                    // Each type stands in one line of places, so in different teams.
                    EXPECT_LE(nbTypes[0], 1);
                    EXPECT_LE(nbTypes[1], 1);
                    EXPECT_LE(nbTypes[2], 1);
                    // Partners are checked only in rounds made entirely of doublettes under a
                    // doublette preference.
                    if (membres.size() == 2 && !quadrettes && petites == 0 && doublettesPreferees) {
                        // The pair is stored in order, so a partnership counts once whichever name
                        // comes first.
                        const auto paire = qMakePair(std::min(membres[0], membres[1]), std::max(membres[0], membres[1]));
                        EXPECT_FALSE(partenaires.contains(paire)) << "partners twice";
                        partenaires.insert(paire);
                    }
                }
                // Every player is placed in every round.
                EXPECT_EQ(vus.size(), c.n);
                if (isoles == 1) {
                    // The isolated player is the team right after the quadrettes, or else the last
                    // team, and no one may be isolated in two rounds.
                    const QString isole = noms_de_lineFormation(tour[quadrettes ? grandes : tour.size() - 1]).value(0);
                    EXPECT_FALSE(isolesVus.contains(isole)) << "isolated twice";
                    isolesVus.insert(isole);
                }
            }
        }
    }
}

TEST(RotationMT, countsThatLeaveAPlayerOutAreRefused)
{
    // Four triplettes hold 12 of 13 players, and three quadrettes with one isolated player hold 13
    // of 14, so each case leaves a player out.
    EXPECT_THROW(calcul_lines_A_B_C(13, {4, 0, 0}, joueurs_p(13), "S", "Triplettes"), CarreauError);
    EXPECT_THROW(calcul_lines_A_B_C_D(14, {3, 0, 1}, joueurs_p(14), "S"), CarreauError);
}

} // namespace fichier_RotationMTTest
