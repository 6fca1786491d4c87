/*
 * Checks the Marathon draw: invariants over many team counts, the exact rotation for six and five
 * teams, the club-homogeneity rule, where homogeneous teams go, struck-out lines, the text and
 * score fields of each line, and what commandement stores. Every draw follows a seeding of Hasard,
 * so the same seed gives the same rounds, and a test can rebuild the team order a draw started
 * from. The file tests work in a competition folder under the RacineTemporaire root, where rounds
 * and the forfeit file are written.
 */
#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points/calcul_datac_parties_MARATHON.h"
#include "points/outils_points.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

namespace fichier_TirageMarathonTest {

using namespace calcul_datac_parties_MARATHON;
using namespace outils_points;

namespace {

// The team numbers "1" to "n" as strings, the set every round must contain; empty when n is below
// 1.
QSet<QString> numeros(int n)
{
    QSet<QString> s;
    for (int i = 1; i <= n; ++i)
        s.insert(QString::number(i));
    return s;
}

} // namespace

class MarathonInvariants : public ::testing::TestWithParam<int>
{
};

TEST_P(MarathonInvariants, everyTeamPlaysOncePerRoundAtMost24Rounds)
{
    const int n = GetParam();
    // Seeding with n + 100 gives each team count its own repeatable draw.
    Hasard::graine(quint64(n) + 100);
    Marathon marathon(equipes(n));
    const ligne_datac tours = marathon.tire_tours();
    // The round count is n / 2 capped at NB_TOURS_MAX: 9 teams give 4 rounds, and 60 teams hit the
    // cap, which the file test expects to be 24.
    ASSERT_EQ(tours.size(), std::min(n / 2, NB_TOURS_MAX));
    EXPECT_TRUE(tours_valides(tours, numeros(n)));
    for (const tour_datac &tour : tours)
        EXPECT_EQ(est_IMPAIR(tour.last()), n % 2 == 1);
}

// The counts cover the smallest draw, odd counts that need a bye, and counts whose n / 2 passes
// the round cap.
INSTANTIATE_TEST_SUITE_P(NombresEquipes, MarathonInvariants,
                         ::testing::Values(2, 3, 4, 5, 6, 7, 9, 10, 31, 48, 49, 50, 101, 200));

// Expected pairs are positions in t, the homogeneous teams followed by the others; a pair (a, 0)
// gives the team at position a the bye. For 5 teams, round 1 pairs positions 3-4 and 1-5, and
// position 2 has the bye.
TEST(Marathon, rotationToTheRightFollowsTheExampleOfSixAndFiveTeams)
{
    struct Cas
    {
        int n;
        QList<QList<std::pair<int, int>>> attendu; // positions t1..tn; 0 = bye
    };
    const QList<Cas> cas{
        {6, {{{3, 4}, {1, 5}, {2, 6}}, {{2, 4}, {3, 5}, {1, 6}}, {{1, 4}, {2, 5}, {3, 6}}}},
        {5, {{{3, 4}, {1, 5}, {2, 0}}, {{2, 4}, {3, 5}, {1, 0}}}},
    };
    for (const Cas &c : cas) {
        Marathon marathon(equipes(c.n));
        Hasard::graine(21);
        const auto [homogenes, autres] = marathon.calcule_homogeneite();
        const QStringList t = homogenes + autres;
        // The same seed is set before calcule_homogeneite and before tire_tours, so both read the
        // same random sequence and t is the order the draw works from.
        Hasard::graine(21);
        const ligne_datac tours = marathon.tire_tours();
        ASSERT_EQ(tours.size(), c.attendu.size());
        for (int r = 0; r < tours.size(); ++r) {
            QSet<QString> attendues;
            for (const auto &[a, b] : c.attendu.at(r)) {
                if (b == 0)
                    EXPECT_EQ(tours.at(r).last().at(champ::numEqA), t.at(a - 1));
                else
                    attendues.insert(paire(t.at(a - 1), t.at(b - 1)));
            }
            EXPECT_EQ(paires(tours.at(r)), attendues) << "n " << c.n << " round " << r;
        }
    }
}

// With Tpure "NON", three players need two equal clubs, four need three, two need both equal, and
// one player is always homogeneous. Empty club fields count as equal values, so {"A", "", ""}
// passes while {"A", ""} does not.
TEST(Marathon, homogeneityByClubCount)
{
    struct Cas
    {
        int QTDI;
        QString Tpure;
        QStringList clubs;
        bool homogene;
    };
    const QList<Cas> cas{
        {3, "NON", {"A", "", ""}, true},  // two empty clubs are equal
        {3, "NON", {"A", "B", "C"}, false},
        {3, "NON", {"A", "A", "B"}, true},
        {4, "NON", {"A", "A", "B", "C"}, false},
        {4, "NON", {"A", "A", "A", "B"}, true},
        {4, "NON", {"A", "A", "A", "A"}, true},
        {2, "NON", {"A", "A"}, true},
        {2, "NON", {"A", "B"}, false},
        {2, "NON", {"A", ""}, false},
        {1, "NON", {"A"}, true},
        {1, "NON", {}, true},
        {4, "OUI", {"A", "A", "A", "A"}, false}, // strict rule: exactly three equal clubs
        {3, "OUI", {"A", "A", "A"}, true},
        {3, "OUI", {"A", "A", "B"}, false},
    };
    for (const Cas &c : cas) {
        // The team list is empty, because only the team size and strictness matter to
        // est_homogene.
        Marathon marathon({}, c.QTDI, c.Tpure);
        EXPECT_EQ(marathon.est_homogene(equipe(1, {"X"}, c.clubs)), c.homogene)
            << c.QTDI << " " << c.clubs.join("|").toStdString();
    }
    // compte_nb_elements_identiques gives the size of the largest group of equal strings: {"A",
    // "B", "A", "A"} gives 3, two empty strings give 2, and an empty list gives 0.
    const QList<std::pair<QStringList, int>> comptes{
        {{}, 0}, {{"A"}, 1}, {{"A", "B", "A", "A"}, 3}, {{"", "", "B"}, 2}, {{"A", "A", "A", "A"}, 4}};
    for (const auto &[liste, m] : comptes)
        EXPECT_EQ(Marathon::compte_nb_elements_identiques(liste), m);
}

TEST(Marathon, homogeneousTeamsFillTheFirstHalf)
{
    QList<QStringList> liste;
    // With two players, teams 1 to 3 have equal clubs and so are homogeneous. No two of them may
    // meet, since they fill the first half and the rotation pairs the first half only against the
    // second.
    for (int i = 1; i <= 10; ++i)
        liste.append(equipe(i, {"X", "Y"}, i <= 3 ? QStringList{"C", "C"} : QStringList{"C", QString::number(i)}));
    Hasard::graine(4);
    Marathon marathon(liste, 2);
    const ligne_datac tours = marathon.tire_tours();
    for (const tour_datac &tour : tours)
        for (const datac &l : tour)
            EXPECT_FALSE(l.at(champ::numEqA).toInt() <= 3 && l.at(champ::numEqB).toInt() <= 3);
}

TEST(Marathon, struckOutLinesTakeNoPart)
{
    QList<QStringList> liste = equipes(6);
    // Writing "=====" into field 0 strikes team 3 out. That leaves five teams, so there are two
    // rounds and the expected set has no "3".
    liste[2][0] = "=====";
    Hasard::graine(9);
    const ligne_datac tours = Marathon(liste).tire_tours();
    EXPECT_EQ(tours.size(), 2);
    EXPECT_TRUE(tours_valides(tours, {"1", "2", "4", "5", "6"}));
}

TEST(Marathon, linesCarryNamesReferenceAndFixedScores)
{
    const QList<QStringList> liste{equipe(1, {"DUPONT Jean", " MARTIN ", "", "Z"}),
                                   equipe(2, {"A", "B", "C", "D"}), equipe(3, {"SEUL"})};
    // Three teams give one round with one game and the bye. Names stop at the first blank one, so
    // team 1's "Z" is dropped, and spaces inside a name are kept. Field offset + 5 holds " Equipe
    // n° " with the number, or the first name, depending on the reference text passed to the
    // constructor.
    for (const QString &ref : {QString("Equipe n°"), QString("Un nom seul")}) {
        Hasard::graine(1);
        const ligne_datac tours = Marathon(liste, 2, "NON", ref).tire_tours();
        ASSERT_EQ(tours.size(), 1);
        const datac &jeu = tours.first().first();
        const datac &bye = tours.first().last();
        const QHash<QString, QStringList> noms{{"1", {"DUPONT Jean", " DUPONT Jean,  MARTIN  "}},
                                               {"2", {"A", " A, B, C, D "}},
                                               {"3", {"SEUL", " SEUL "}}};
        // Offset 0 is side A and champ::B is side B of the game line; the bye's team sits on side
        // A.
        for (const auto &[ligne, offset] : {std::pair{jeu, 0}, std::pair{jeu, champ::B}, std::pair{bye, 0}}) {
            const QString num = ligne.at(offset);
            EXPECT_EQ((QStringList{ligne.at(offset + 1), ligne.at(offset + 2)}), noms.value(num));
            EXPECT_EQ(ligne.at(offset + 5), ref == "Equipe n°" ? " Equipe n° " + num : " " + noms.value(num).first());
        }
        // The game line carries the fixed maximum 13 and no odd score, while the bye gets the win,
        // 8 points and an odd score of 8.
        EXPECT_EQ(jeu.at(champ::scoreMAX), "13");
        EXPECT_EQ(jeu.at(champ::scoreIMP), "");
        EXPECT_EQ(jeu.at(champ::jeu), "1");
        // bye_attendu copies only the team fields from the real bye, so this equality also proves
        // that every field not listed is empty.
        EXPECT_EQ(bye, bye_attendu(bye, {{champ::rA, "G"}, {champ::pointA, "8"}, {champ::ordre, "1"},
                                         {champ::rB, "P"}, {champ::jeu, JEU_IMPAIR}, {champ::scoreMAX, "13"},
                                         {champ::scoreIMP, "8"}}));
    }
}

class MarathonFichiers : public RacineTemporaire
{
protected:
    // Competition folder 2 of the MARATHON kind, under the temporary root.
    QString concours() const { return paths().concours("MARATHON", 2); }
};

TEST_F(MarathonFichiers, drawIsStoredTitledAndResetsTheForfeits)
{
    const QString abandons = concours() + "/tot_list_numEquipe_abandon.pickle";
    // The forfeit file starts with two rounds that name team 3. commandement must rewrite it with
    // one empty list per drawn round.
    ValueFile::write(abandons, QCborArray{QCborArray{"3"}, QCborArray{"3"}});
    Hasard::graine(8);
    const Marathon::Resultat r = Marathon(equipes(60), 2, "NON", "Equipe n°", concours()).commandement();
    // Sixty teams would give 30 rounds, so 24 is the cap, and the titles run from "Tour n° 1" to
    // "Tour n° 24".
    ASSERT_EQ(r.tours.size(), 24);
    EXPECT_EQ(r.tot_list_titres.first().first(), "Tour n° 1");
    EXPECT_EQ(r.tot_list_titres.first().last(), "Tour n° 24");
    EXPECT_EQ(tours_stockes(concours()), r.tours);
    const QCborArray liste = ValueFile::read(abandons).toArray();
    ASSERT_EQ(liste.size(), 24);
    for (const QCborValue &tour : liste)
        EXPECT_TRUE(tour.toArray().isEmpty());
}

TEST_F(MarathonFichiers, fewerThanTwoTeamsAreRefused)
{
    // Striking out the second of two teams leaves one. commandement refuses it with CarreauError,
    // and no folder A is created.
    QList<QStringList> liste = equipes(2);
    liste[1][0] = "=====";
    EXPECT_THROW(Marathon(liste, 2, "NON", "Equipe n°", concours()).commandement(), CarreauError);
    EXPECT_FALSE(QFileInfo::exists(concours() + "/A"));
}

} // namespace fichier_TirageMarathonTest
