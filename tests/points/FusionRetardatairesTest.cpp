/*
 * Tests merging late teams into a stored points draw, both on rounds in memory and through
 * Datac_parties_a_points on a competition folder. The folder version replaces the stored rounds,
 * registers late teams, and refuses when no draw exists or elimination has begun. A parameterised
 * suite checks invariants over many team counts. Focused tests pin where byes go and what they
 * carry, struck-out lines, team blocks, and rollback on failure. The ordinary generator is seeded
 * for repeatable draws, and the strong source is scripted where a choice must be fixed, then
 * cleared.
 */
#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points/calcul_APC_datac_parties_a_points_SAUF_MT.h"
#include "points/calcul_datac_parties_a_points.h"
#include "points/outils_points.h"
#include "points/partie_points.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFile>

namespace fichier_FusionRetardatairesTest {

using namespace calcul_APC_datac_parties_a_points_SAUF_MT;
using namespace outils_points;

namespace {

// The rebuilt rounds are expected to carry scoreMAX "13" and scoreIMP "6" from these settings.
const points::ReglagesScore reglages{13, 6, 13};

// Inclusive range as strings: numeros(100, 102) is {"100", "101", "102"}.
QSet<QString> numeros(int premier, int dernier)
{
    QSet<QString> s;
    for (int i = premier; i <= dernier; ++i)
        s.insert(QString::number(i));
    return s;
}

// A drawn competition of n teams whose round-0 games (not the bye) have results.
ligne_datac tirage_joue(int n, quint64 graine)
{
    Hasard::graine(graine);
    ligne_datac tours = calcul_datac_parties_a_points::tirage_tours(equipes(n), reglages);
    for (datac &l : tours[0]) {
        if (est_IMPAIR(l))
            continue;
        l[champ::rA] = "G";
        l[champ::pointA] = "13";
        l[champ::rB] = "P";
        l[champ::pointB] = "7";
        // payeA is filled too, so the check on kept round-0 games compares a non-result field as
        // well.
        l[champ::payeA] = "x";
    }
    return tours;
}

} // namespace

struct CasFusion
{
    // nbParties example: 7 + 3 = 10 teams make 5 games with no bye, and 7 + 2 = 9 make 5 games,
    // the last a bye.
    int n;         // teams of the stored draw
    int retard;    // late teams
    int nbParties; // games of the merged round 0
    bool bye;      // the merged round 0 has a bye
};

// Gives each parameterised case a readable name in test output.
void PrintTo(const CasFusion &c, std::ostream *os) { *os << c.n << " teams + " << c.retard << " late"; }

class FusionInvariants : public ::testing::TestWithParam<CasFusion>
{
protected:
    void TearDown() override { Hasard::scripteFort(nullptr); }
};

TEST_P(FusionInvariants, lateTeamsJoinEveryRoundAndRoundZeroResultsStay)
{
    const CasFusion c = GetParam();
    // The seed is derived from the case (7 and 3 give 73), so each case draws differently but
    // repeatably.
    const ligne_datac stockes = tirage_joue(c.n, quint64(c.n * 10 + c.retard));
    // The strong source always answers its last choice, n - 1.
    Hasard::scripteFort([](int n) { return n - 1; });
    const ligne_datac fusion =
        fusionne_retardataires(stockes, equipes(c.retard, 100), definitions_concours::EQUIPE_NUM, reglages);

    QSet<QString> toutes = numeros(1, c.n);
    toutes.unite(numeros(100, 100 + c.retard - 1));
    ASSERT_EQ(fusion.size(), stockes.size());
    EXPECT_TRUE(tours_valides(fusion, toutes));
    for (const tour_datac &tour : fusion) {
        EXPECT_EQ(tour.size(), c.nbParties);
        // Whenever a round has a bye, it is that round's last game.
        EXPECT_EQ(est_IMPAIR(tour.last()), c.bye);
    }
    // Round 0's drawn games keep their place, teams and results.
    for (int i = 0; i < stockes.first().size(); ++i) {
        // Round 0's bye is skipped, since a late team may take it.
        if (!est_IMPAIR(stockes.first().at(i))) {
            EXPECT_EQ(fusion.first().at(i), stockes.first().at(i)) << "game " << i;
        }
    }
    // The rebuilt rounds carry no result but the bye's.
    for (int t = 1; t < fusion.size(); ++t) {
        for (const datac &l : fusion.at(t)) {
            if (est_IMPAIR(l))
                continue;
            // An empty concatenation means all four result fields are blank.
            EXPECT_EQ(l.at(champ::rA) + l.at(champ::rB) + l.at(champ::pointA) + l.at(champ::pointB), "");
            EXPECT_EQ(l.at(champ::scoreMAX), "13");
            EXPECT_EQ(l.at(champ::scoreIMP), "6");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, FusionInvariants,
                         ::testing::Values(CasFusion{7, 3, 5, false}, CasFusion{7, 2, 5, true},
                                           CasFusion{8, 1, 5, true}, CasFusion{8, 0, 4, false},
                                           CasFusion{7, 1, 4, false}, CasFusion{8, 2, 5, false},
                                           CasFusion{5, 0, 3, true}, CasFusion{13, 6, 10, true},
                                           CasFusion{20, 5, 13, true}, CasFusion{2, 1, 2, true}));

// With 7 teams, round 0 holds 3 games and then the bye at index 3; there a late team must take
// side B.
TEST(FusionRetardataires, aLateTeamTakesTheByeOfSevenTeams)
{
    const ligne_datac stockes = tirage_joue(7, 1);
    // The strong source answers 0 and the ordinary generator is seeded with 3, fixing every choice
    // of this merge.
    Hasard::scripteFort([](int) { return 0; });
    Hasard::graine(3);
    const ligne_datac fusion = fusionne_retardataires(stockes, equipes(3, 100), definitions_concours::EQUIPE_NUM, reglages);
    Hasard::scripteFort(nullptr);
    const datac &ancienBye = stockes.first().last();
    const datac &parie = fusion.first().at(3);
    ASSERT_FALSE(est_IMPAIR(parie));
    EXPECT_TRUE(parie.at(champ::numEqB).toInt() >= 100);
    // Result and position fields must be blank and jeu must be "4". The side B block, from B to B
    // + 6, is left to the late team, and every other field is copied from the old bye.
    for (int f = 0; f < champ::NB_POINTS; ++f) {
        const bool vide = QList<int>{champ::rA, champ::pointA, champ::pionG, champ::y_G, champ::x_G, champ::rB,
                                     champ::pointB, champ::ptA}
                              .contains(f);
        if (vide) {
            EXPECT_EQ(parie.at(f), "") << "field " << f;
        } else if (f == champ::jeu) {
            EXPECT_EQ(parie.at(f), "4");
        } else if (f < champ::B || f > champ::B + 6) {
            EXPECT_EQ(parie.at(f), ancienBye.at(f)) << "field " << f;
        }
    }
    EXPECT_EQ(parie.at(champ::ref_au_tirageB), "Equipe n° " + parie.at(champ::numEqB));
}

TEST(FusionRetardataires, byesMadeByTheMergeCarryTheDrawsValues)
{
    // Runs once with the 13, 6, 13 settings and once with the card-game settings.
    for (const points::ReglagesScore &r : {points::ReglagesScore{13, 6, 13}, points::reglages_jeu_de_cartes()}) {
        Hasard::graine(4);
        const ligne_datac stockes = calcul_datac_parties_a_points::tirage_tours(equipes(8), r);
        const ligne_datac fusion = fusionne_retardataires(stockes, equipes(1, 100), definitions_concours::EQUIPE_NUM, r);
        // 8 stored teams give 4 rounds, which the merge keeps.
        ASSERT_EQ(fusion.size(), 4);
        // Round 0: a new bye for the late team; round x: side A of round 0's game x - 1.
        for (int t = 0; t < fusion.size(); ++t) {
            const datac &bye = fusion.at(t).last();
            const QString equipe = t == 0 ? QString("100") : fusion.first().at(t - 1).at(champ::numEqA);
            // The expected bye is rebuilt from its own side A block for round t, with ordre set to
            // its index, which is the last of the round.
            datac attendu = points::ligne_IMPAIR_points(points::lit_bloc(bye, 0), t, r);
            attendu[champ::ordre] = QString::number(fusion.at(t).size() - 1);
            EXPECT_EQ(bye.at(champ::numEqA), equipe);
            EXPECT_EQ(bye, attendu);
        }
        // The round-0 bye's reference keeps its leading space.
        EXPECT_EQ(fusion.first().last().at(champ::ref_au_tirageB), " IMPAIR");
    }
}

TEST(FusionRetardataires, lateTeamBlocksAndStruckOutLines)
{
    const QStringList tardive = equipe(100, {" DURAND Paul ", "LEROY", "", ""});
    // The first name is kept untrimmed, the name and partner are joined with ", ", and with
    // EQUIPE_NUM the reference is "Equipe n° 100". Under another reference rule, entry 5 is the
    // first name.
    EXPECT_EQ(bloc_APC(tardive, definitions_concours::EQUIPE_NUM),
              (QStringList{"100", " DURAND Paul ", " DURAND Paul, LEROY ", "", "", "Equipe n° 100", ""}));
    EXPECT_EQ(bloc_APC(tardive, "Un nom seul").at(5), " DURAND Paul ");

    QList<QStringList> retard = equipes(3, 100);
    // "=====" in column 0 strikes the line out, so team 101 must appear nowhere and only 100 and
    // 102 join.
    retard[1][0] = "=====";
    Hasard::graine(5);
    const ligne_datac fusion = fusionne_retardataires(tirage_joue(8, 2), retard, definitions_concours::EQUIPE_NUM, reglages);
    QSet<QString> toutes = numeros(1, 8);
    toutes.unite({"100", "102"});
    EXPECT_TRUE(tours_valides(fusion, toutes));
}

TEST(FusionRetardataires, noLateTeamKeepsRoundZeroAndRedrawsTheRest)
{
    const ligne_datac stockes = tirage_joue(8, 6);
    Hasard::graine(6);
    const ligne_datac fusion = fusionne_retardataires(stockes, {}, definitions_concours::EQUIPE_NUM, reglages);
    // With no late team, round 0 comes back unchanged.
    EXPECT_EQ(fusion.first(), stockes.first());
    // An empty stored draw merges into nothing.
    EXPECT_TRUE(fusionne_retardataires({}, equipes(2, 100), definitions_concours::EQUIPE_NUM, reglages).isEmpty());
}

class FusionFichiers : public RacineTemporaire
{
protected:
    QString concours() const { return paths().concours("CLASSIQUE", 4); }
    void definition(const QString &composition)
    {
        ecrit_definition(concours(), {{QString("deroulement"), QString("Parties en X points atteints")},
                                      {QString("composition"), composition},
                                      {QString("ref_au_tirage"), QString("Equipe n°")}});
    }
    QList<QStringList> inscriptions()
    {
        // Creates the registrations database if needed, then reads back every line.
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(concours() + "/INSCRIPTIONS.sql");
        bd.creation_bd();
        return bd.lecture_totale();
    }
};

TEST_F(FusionFichiers, mergedRoundsReplaceTheStoredOnesAndChosenTeamsAreRegistered)
{
    definition("Choisies");
    calcul_datac_parties_a_points::calcul(equipes(7), concours());
    QList<QStringList> retard = equipes(3, 8);
    retard[1][0] = "=====";
    // Late teams 8 to 10 are added to the 7 stored ones, with team 9 struck out.
    Datac_parties_a_points fusion("Choisies", "SANS", 2, retard, concours());
    const tot_datac tot = fusion.commandement();
    ASSERT_EQ(tot.size(), 6);
    // The folder's stored rounds are replaced by the merged first line.
    EXPECT_EQ(tours_stockes(concours()), tot.first());
    // 7 + 2 active teams make 9, so round 0 has 4 games and a bye.
    EXPECT_EQ(tot.first().first().size(), 5);
    // Every late line, struck-out ones too, in the order given.
    EXPECT_EQ(inscriptions(), retard);
    // The merge created the missing bye score setting.
    EXPECT_TRUE(QFileInfo::exists(paths().donnees() + "/CLASSIQUE/pointB_IMPAIR_TOUR0.pickle"));
}

TEST_F(FusionFichiers, aMeleeSavesItsFormationAndRegistersNoTeamLine)
{
    definition("Mêlées");
    calcul_datac_parties_a_points::calcul(equipes(6), concours());
    const QList<QStringList> formation{{"1", "A"}, {"2", "B"}};
    // A mêlée merge gets a formation list of two rows.
    Datac_parties_a_points fusion("Mêlées", "SANS", 2, equipes(2, 7), concours(), {}, formation);
    fusion.commandement();
    // A mêlée registers no team line.
    EXPECT_TRUE(inscriptions().isEmpty());
    const QCborArray stockee = ValueFile::read(concours() + "/list_formation_melee_simple.pickle").toArray();
    ASSERT_EQ(stockee.size(), 2);
    EXPECT_EQ(ValueFile::toStringList(stockee.at(1)), formation.at(1));
}

TEST_F(FusionFichiers, aFailureKeepsTheStoredDrawAndRegistrations)
{
    definition("Choisies");
    const auto tirage = calcul_datac_parties_a_points::calcul(equipes(7), concours());
    // A folder where the formation list must be written makes the save fail.
    QDir().mkpath(concours() + "/list_formation_melee_simple.pickle/x");
    Datac_parties_a_points fusion("Choisies", "SANS", 2, equipes(3, 8), concours());
    EXPECT_THROW(fusion.commandement(), CarreauError);
    // After the failure the stored rounds are still the original draw, and nothing was registered.
    EXPECT_EQ(tours_stockes(concours()), tirage.tot_list_datac_parties.first());
    EXPECT_TRUE(inscriptions().isEmpty());
}

TEST_F(FusionFichiers, refusedWithoutDrawOrOnceInElimination)
{
    definition("Choisies");
    Datac_parties_a_points sansTirage("Choisies", "SANS", 2, equipes(3, 100), concours());
    // With no stored draw the merge throws.
    EXPECT_THROW(sansTirage.commandement(), CarreauError);

    const auto tirage = calcul_datac_parties_a_points::calcul(equipes(6), concours());
    // An A_elimin folder refuses the merge and leaves the stored rounds untouched.
    QDir().mkpath(concours() + "/A_elimin");
    Datac_parties_a_points enElimination("Choisies", "SANS", 2, equipes(3, 100), concours());
    EXPECT_THROW(enElimination.commandement(), CarreauError);
    EXPECT_EQ(tours_stockes(concours()), tirage.tot_list_datac_parties.first());
}

} // namespace fichier_FusionRetardatairesTest
