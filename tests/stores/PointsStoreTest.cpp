/*
 * Tests the points-competition draw store, which keeps a draw as one SQLite file per folder under
 * the competition root P, with one table per round. The fixture builds a new store per call from P
 * and an optional set of lines used by calls that take none. Support helpers build rounds and
 * games whose cells show where they belong. The tests cover replacing folder A as a whole, keeping
 * the old draw when a save fails, elimination brackets in their own _elimin folders, targeted cell
 * updates, and reading files written by the classic store.
 */
#include "common/Erreur.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/fabrique_datac.h"
#include "support/RacineTemporaire.h"

#include <QFile>

namespace fichier_PointsStoreTest {

using GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite;

namespace {

// The field count of a points line, passed to every helper that builds lines.
constexpr int N = champ::NB_POINTS;

class PointsStore : public ConcoursTemporaire
{
protected:
    Gestion_bd_sqlite bd(const tot_datac &tot = {}) const { return Gestion_bd_sqlite(P, tot, "", "", "3", 4); }
    // For example, fichier("A", "A") gives P/A/A.sql, the file of the drawn rounds.
    QString fichier(const QString &dossier, const QString &L) const { return P + "/" + dossier + "/" + L + ".sql"; }
    // forme gives the number of games per round. The draw is saved and returned so tests can
    // compare the read-back with it.
    ligne_datac enregistre_A(const QList<int> &forme, const QString &marque = "") const
    {
        const ligne_datac A = tours(0, forme, N, marque);
        bd().enregistre_tous_les_datac(A);
        return A;
    }
};

} // namespace

// The last round has no games, yet tour4 still exists with N columns, and the read gives back the
// same five rounds.
TEST_F(PointsStore, drawnRoundsWithAnEmptyLastRoundReadBackAsFiveRounds)
{
    const ligne_datac A = enregistre_A({4, 4, 4, 4, 0});
    SqliteFile db(fichier("A", "A"), SqliteFile::Mode::ReadOnly);
    EXPECT_EQ(db.roundTables(), QStringList({"tour0", "tour1", "tour2", "tour3", "tour4"}));
    EXPECT_EQ(db.query("SELECT name FROM pragma_table_info('tour4')").size(), N);
    EXPECT_EQ(bd().lecture_tous_les_datac(), six_lignes({A}));
}

// With no argument, the store saves the lines it was constructed with.
TEST_F(PointsStore, theConstructorsLineAIsSavedWhenNoneIsGiven)
{
    const tot_datac t = tirage({{3, 3}}, N);
    bd(t).enregistre_tous_les_datac();
    EXPECT_EQ(bd().lecture_tous_les_datac(), six_lignes(t));
}

// A second draw clears everything under A, the stray saquetsG file included, while folder B and
// its file are untouched.
TEST_F(PointsStore, savingTheDrawReplacesFolderAOnly)
{
    enregistre_A({4, 4, 4}, "old");
    ValueFile::write(P + "/A/saquetsG/sqG_0.pickle", QCborValue());
    QDir().mkpath(P + "/B");
    ValueFile::write(P + "/B/garde.pickle", 1);

    const ligne_datac A = enregistre_A({2, 2});
    EXPECT_EQ(bd().lecture_tous_les_datac(), six_lignes({A}));
    EXPECT_EQ(contenu_dossier(P), QStringList({"A", "B"}));
    EXPECT_EQ(contenu_dossier(P + "/A"), QStringList{"A.sql"});
    EXPECT_EQ(contenu_dossier(P + "/B"), QStringList{"garde.pickle"});
}

// A plain file at P/.tirage_nouveau makes the save throw. The old draw must still read back, and
// after the obstacle is removed nothing but A is left under P.
TEST_F(PointsStore, aFailedSaveOfTheDrawKeepsTheOldOne)
{
    const ligne_datac ancien = enregistre_A({4, 4}, "old");
    QFile obstacle(P + "/.tirage_nouveau");
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();
    EXPECT_THROW(enregistre_A({2, 2, 2}), CarreauError);
    EXPECT_EQ(bd().lecture_tous_les_datac(), six_lignes({ancien}));
    obstacle.remove();

    // Lines of 30 fields are not lines of a competition to points.
    EXPECT_THROW(bd().enregistre_tous_les_datac(tours(0, {2}, champ::NB_CLASSIQUE)), CarreauError);
    EXPECT_EQ(bd().lecture_tous_les_datac(), six_lignes({ancien}));
    EXPECT_EQ(contenu_dossier(P), QStringList{"A"});
}

// The third bracket is empty, so only A_elimin and B_elimin are created, and the drawn folder A
// keeps its own lines. en_phase_elimination reports the phase once they are saved.
TEST_F(PointsStore, eliminationBracketsGoToTheirOwnFolders)
{
    const ligne_datac drawn = enregistre_A({4, 4});
    const tot_datac brackets = {tours(0, {4, 4, 2, 1}, N, "e"), tours(1, {2, 0, 1}, N, "e"), {}};
    bd(brackets).enregistre_tous_les_datac_si_ABC_elimination();

    EXPECT_EQ(contenu_dossier(P), QStringList({"A", "A_elimin", "B_elimin"}));
    tot_datac attendu = six_lignes(brackets); // a round without games keeps its place
    EXPECT_EQ(bd().lecture_tous_les_datac("_elimin"), attendu);
    EXPECT_EQ(bd().lecture_tous_les_datac(), six_lignes({drawn}));
    EXPECT_TRUE(bd().en_phase_elimination());

    // Saved again, the rounds hold the new lines, not both.
    const tot_datac encore = {tours(0, {4, 4, 2, 1}, N, "f")};
    bd().enregistre_tous_les_datac_si_ABC_elimination(encore);
    attendu[0] = encore[0];
    EXPECT_EQ(bd().lecture_tous_les_datac("_elimin"), attendu);
    EXPECT_THROW(bd().lecture_tous_les_datac("/../B"), CarreauError);
}

// A plain file named B_elimin makes the bracket save throw. The phase is then not entered, and no
// A_elimin folder is left.
TEST_F(PointsStore, aFailedEliminationSaveLeavesTheCompetitionOutOfThatPhase)
{
    enregistre_A({4, 4});
    QFile obstacle(P + "/B_elimin");
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();
    EXPECT_THROW(bd({tours(0, {4, 2, 1}, N), tours(1, {2, 1}, N)}).enregistre_tous_les_datac_si_ABC_elimination(),
                 CarreauError);
    EXPECT_FALSE(bd().en_phase_elimination());
    EXPECT_EQ(contenu_dossier(P), QStringList({"A", "B_elimin"}));
}

// Before the elimination phase, a whole-game update lands in the drawn file.
TEST_F(PointsStore, wholeLineUpdatesFollowTheEliminationPhase)
{
    ligne_datac A = enregistre_A({2, 2, 2});
    datac d = partie(0, 2, 1, N, "u");
    bd().update_ligne_entiere_datac(0, 2, d);
    A[2][1] = d;
    EXPECT_EQ(bd().lecture_tous_les_datac().at(0), A);

    // Once brackets are saved, the same call lands in A_elimin, and the drawn round keeps its
    // earlier value.
    tot_datac elim = {tours(0, {2, 2, 2}, N, "e")};
    bd(elim).enregistre_tous_les_datac_si_ABC_elimination();
    datac e = partie(0, 2, 1, N, "v");
    bd().update_ligne_entiere_datac(0, 2, e);
    elim[0][2][1] = e;
    EXPECT_EQ(bd().lecture_tous_les_datac("_elimin").at(0), elim[0]);
    EXPECT_EQ(bd().lecture_tous_les_datac().at(0), A);

    // The listed updates always go to the drawn files.
    tot_datac m = {A};
    m[0][0][0] = partie(0, 0, 0, N, "m");
    bd(m).update_ligne_datac({{{0, 0}, {0}}});
    A[0][0] = m[0][0][0];
    EXPECT_EQ(bd().lecture_tous_les_datac().at(0), A);
    EXPECT_EQ(bd().lecture_tous_les_datac("_elimin").at(0), elim[0]);
}

TEST_F(PointsStore, scoresLanesAndLabelsOfTheDrawnRounds)
{
    ligne_datac A = enregistre_A({3, 3});
    const QString fA = fichier("A", "A");

    // The six values go to rA, pointA, rB, pointB, scoreMAX and scoreIMP of game 2 of tour1,
    // whatever the names list holds. Fewer than six values throw.
    bd().update_fields_resultats_rA_pointA_rB_pointB(fA, "tour1", {"ignored"}, {"G", "13", "P", "7", "13", "6"}, "2");
    const QList<int> six{champ::rA, champ::pointA, champ::rB, champ::pointB, champ::scoreMAX, champ::scoreIMP};
    const QStringList valeurs{"G", "13", "P", "7", "13", "6"};
    for (int i = 0; i < 6; ++i)
        A[1][2][six[i]] = valeurs[i];
    EXPECT_THROW(bd().update_fields_resultats_rA_pointA_rB_pointB(fA, "tour1", {}, {"G", "13"}, "2"), CarreauError);

    // The named fields of game 0 of tour0 are set.
    bd().update_fields_score_max_et_IMPAIR(fA, "tour0", {"scoreMAX", "scoreIMP", "ptA", "ptB"}, {"1200", "500", "2", "0"}, "0");
    A[0][0][champ::scoreMAX] = "1200";
    A[0][0][champ::scoreIMP] = "500";
    A[0][0][champ::ptA] = "2";
    A[0][0][champ::ptB] = "0";

    // Game numbers are written into the jeu field of games 0 and 1 of round 1.
    bd().update_tous_les_jeux_datac_parties_a_points(1, 1, {"21", "22"});
    A[1][0][champ::jeu] = "21";
    A[1][1][champ::jeu] = "22";

    // Besides the named fields of game 1 in tour0, this writes "9" into that game's jeu field.
    bd().update_fields_noms(fA, "tour0", {"numEqA", "nom1A", "noms1a4A", "ref_au_tirageA"},
                            {"4", "D'ARC", " D'ARC, JEANNE ", "Equipe n° 4"}, "9", "1");
    A[0][1][champ::numEqA] = "4";
    A[0][1][champ::nom1A] = "D'ARC";
    A[0][1][champ::noms1a4A] = " D'ARC, JEANNE ";
    A[0][1][champ::ref_au_tirageA] = "Equipe n° 4";
    A[0][1][champ::jeu] = "9";

    tot_datac refs = {A};
    for (auto &tour : refs[0])
        for (auto &d : tour) {
            d[champ::ref_au_tirageA] = "ref A " + d[champ::ordre];
            d[champ::ref_au_tirageB] = "ref B " + d[champ::ordre];
        }
    // Both draw references of every game are taken from the constructor lines.
    bd(refs).update_datac_ref_au_tirage();
    A = refs[0];

    // Swapping with a single game leaves the round unchanged, as the final comparison shows.
    bd().inverse_2_a_2_attribution_des_jeux(0, 0, {partie(0, 0, 0, N, "alone")});
    EXPECT_EQ(bd().lecture_tous_les_datac().at(0), A);
}

// A draw written by the classic store reads back the same through the points store.
TEST_F(PointsStore, classicFilesReadAsStored)
{
    const tot_datac t = tirage({{4, 2, 1}, {2}});
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
    EXPECT_EQ(bd().lecture_tous_les_datac(), six_lignes(t));
}

} // namespace fichier_PointsStoreTest
