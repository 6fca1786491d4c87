/*
 * Checks two steps of suite_points on a temporary competition folder: writing the clubs file of
 * the registered teams, with its read-back as a dictionary, and the draw that takes late teams.
 * The first test edits the club fields 11 to 13 of lines made by equipe(). The second draws a
 * competition to a score and a Marathon, records late teams as pending and passes them to
 * tirage(). It then expects the stored rounds to match the returned ones and nothing to be left
 * pending.
 */
#include "points_window/concours_points.h"
#include "points_window/fichiers_points.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/suite_points.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "support/RacineTemporaire.h"

#include <QFile>
#include <gtest/gtest.h>

namespace fichier_SuitePointsTest {

using namespace concours_points;

namespace {

class SuitePoints : public ConcoursTemporaire
{
};

// All rows of the registrations store of competition P; the second test counts them to see that
// the late teams were registered.
QList<QStringList> inscrites(const QString &P)
{
    return GESTION_BD_SQLITE::Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(P)).lecture_totale();
}

} // namespace

TEST_F(SuitePoints, clubsFileHasOneLinePerValidTeamAndReadsBack)
{
    QStringList un = equipe(1), deux = equipe(2), trois = equipe(3);
    // Team 1's clubs become X, empty, Y; the expected value " X, Y" shows that the empty field
    // leaves no entry.
    un[11] = "X";
    un[12] = "";
    un[13] = "Y";
    // A line whose number field is "=====" gets no line in the file.
    deux[0] = "=====";
    // Field 13 is already empty from equipe(), so team 3 has no club at all and still gets a line,
    // whose value is a single space.
    trois[11] = trois[12] = "";
    suite_points::enregistre_lineTXT_Eq_Clubs(P, {un, deux, trois});
    EXPECT_EQ(contenuFichier(P + "/lineTXT_Eq_Clubs.txt"), QByteArray("1,  X, Y\n3, \n"));
    const QHash<QString, QString> dico = fichiers_points::lecture_dico_Eq_clubs(P);
    EXPECT_EQ(dico.value("1"), " X, Y");
    EXPECT_EQ(dico.value("3"), " ");
    // No valid line: no file remains.
    suite_points::enregistre_lineTXT_Eq_Clubs(P, {deux});
    EXPECT_FALSE(QFile::exists(P + "/lineTXT_Eq_Clubs.txt"));
    // Of these three cases, only a Marathon with the first argument true writes the clubs file.
    EXPECT_TRUE(suite_points::ecrit_lineTXT_Eq_Clubs(true, MARATHON));
    EXPECT_FALSE(suite_points::ecrit_lineTXT_Eq_Clubs(true, CARTES));
    EXPECT_FALSE(suite_points::ecrit_lineTXT_Eq_Clubs(false, X_POINTS));
}

TEST_F(SuitePoints, lateTeamsAreMergedOrDrawnAgainAndLeaveNothingPending)
{
    // Games to a score: the late teams are merged into the stored draw.
    tire(P, X_POINTS, 6);
    // Teams 7 and 8, numbered on from the six drawn teams.
    const QList<QStringList> tardives = equipes(2, 7);
    fichiers_inscriptions::enregistre_apres_coup_en_attente(P, tardives);
    const suite_points::Tirage t = suite_points::tirage(P, "apres_coup", equipes(6) + tardives, tardives);
    ASSERT_EQ(t.tot_list_datac_parties.size(), 6);
    // Eight teams in all give four games in the first round of letter A.
    EXPECT_EQ(t.tot_list_datac_parties[0][0].size(), 4);
    EXPECT_EQ(stockes(P)[0], t.tot_list_datac_parties[0]);
    EXPECT_FALSE(t.tot_list_titres.isEmpty());
    EXPECT_TRUE(fichiers_inscriptions::lecture_apres_coup_en_attente(P).isEmpty());

    // The Marathon is drawn again with them, and they are registered.
    const QString M = racine() + "/CLASSIQUE/concours2";
    tire(M, MARATHON, 5);
    fichiers_inscriptions::enregistre_apres_coup_en_attente(M, tardives);
    const suite_points::Tirage m = suite_points::tirage(M, "apres_coup", equipes(5) + tardives, tardives);
    EXPECT_EQ(m.tot_list_datac_parties[0][0].size(), 4); // 7 teams: 3 games and the bye
    EXPECT_EQ(stockes(M)[0], m.tot_list_datac_parties[0]);
    EXPECT_EQ(inscrites(M).size(), 2);
    EXPECT_TRUE(fichiers_inscriptions::lecture_apres_coup_en_attente(M).isEmpty());
}

} // namespace fichier_SuitePointsTest
