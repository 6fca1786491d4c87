/*
 * Tests the draw of games to points: invariants over many team counts, the exact rotation for six
 * and five teams, the rotated orders with their bye placeholder, same-club placement, how the
 * strong random choice sets sides, the text and score fields of lines, and storage in a
 * competition folder. The draw splits the ordered teams into two halves and rotates the first half
 * each round, so every game crosses the halves. deux_camps checks this as a two-colouring of the
 * meeting graph, and ordre_initial undoes the first rotation so positions can be turned into team
 * numbers. Hasard is seeded before each draw to make it repeatable, and the file tests write both
 * the competition folder and score files in the CLASSIQUE data folder.
 */
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "common/Erreur.h"
#include "points/calcul_datac_parties_a_points.h"
#include "points/equipe_points.h"
#include "points/outils_points.h"
#include "points/partie_points.h"
#include "stores/fichiers_datac.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QHash>

namespace fichier_TirageParties_a_pointsTest {

using namespace calcul_datac_parties_a_points;
using namespace outils_points;

namespace {

// The trimmed first field of each registration line: the team numbers every round must contain.
QSet<QString> numeros(const QList<QStringList> &liste)
{
    QSet<QString> s;
    for (const QStringList &e : liste)
        s.insert(e.at(0).trimmed());
    return s;
}

// Two-colours the meeting graph of the rounds: the colour of each team, or
// nothing when two teams of one colour meet.
std::optional<QHash<QString, int>> deux_camps(const ligne_datac &tours)
{
    // Adjacency lists of who met whom. Bye lines are skipped, so a team that only ever had the bye
    // is missing from the result.
    QHash<QString, QStringList> voisins;
    for (const tour_datac &tour : tours)
        for (const datac &l : tour)
            if (!est_IMPAIR(l)) {
                voisins[l.at(champ::numEqA)].append(l.at(champ::numEqB));
                voisins[l.at(champ::numEqB)].append(l.at(champ::numEqA));
            }
    QHash<QString, int> camp;
    // Breadth-first search from each team not yet coloured gives its neighbours the other colour.
    // A neighbour that already has the same colour means an odd cycle, so no two halves exist.
    for (auto it = voisins.cbegin(); it != voisins.cend(); ++it) {
        if (camp.contains(it.key()))
            continue;
        QStringList file{it.key()};
        camp[it.key()] = 0;
        while (!file.isEmpty()) {
            const QString e = file.takeFirst();
            for (const QString &v : voisins.value(e)) {
                if (!camp.contains(v)) {
                    camp[v] = 1 - camp[e];
                    file.append(v);
                } else if (camp[v] == camp[e]) {
                    return std::nullopt;
                }
            }
        }
    }
    return camp;
}

// The team order after classification, read back from the first round of
// the rotation (its first half was rotated once).
QStringList ordre_initial(const QList<QList<QStringList>> &ordres)
{
    // Round 0 holds the first half after one rotation, so the team that started first now sits at
    // h - 1. With h = 3 and r0 starting t2, t3, t1, the order becomes t1, t2, t3, then the second
    // half unchanged. For an odd count the second half ends with the IMPAIR placeholder, so the
    // result has n + 1 entries.
    const QList<QStringList> &r0 = ordres.first();
    const int h = int(r0.size()) / 2;
    QStringList ordre;
    ordre.append(r0.at(h - 1).at(0));
    for (int i = 0; i < h - 1; ++i)
        ordre.append(r0.at(i).at(0));
    for (int i = h; i < r0.size(); ++i)
        ordre.append(r0.at(i).at(0));
    return ordre;
}

// Score settings for draws made directly through tirage_tours, without reading score files.
const points::ReglagesScore defaut{13, 6, 13};

} // namespace

class TirageInvariants : public ::testing::TestWithParam<int>
{
};

TEST_P(TirageInvariants, everyTeamPlaysOncePerRoundAndNoPairMeetsTwice)
{
    const int n = GetParam();
    // n / 2 rounds for n teams: 9 teams give 4 rounds, 2 teams give 1.
    Hasard::graine(quint64(n));
    const QList<QStringList> liste = equipes(n);
    const ligne_datac tours = tirage_tours(liste, defaut);
    ASSERT_EQ(tours.size(), n / 2);
    EXPECT_TRUE(tours_valides(tours, numeros(liste)));
    // No colouring exists as soon as two teams of one half meet.
    const auto camps = deux_camps(tours);
    ASSERT_TRUE(camps.has_value()) << "two teams of one half met";
    if (n % 2 == 0) { // distinct pairs across the halves: every first-half team meets every second-half team
        // With even n each round has n / 2 games, and tours_valides has already ruled out repeats,
        // so n / 2 rounds of n / 2 distinct pairs cover all (n / 2)² cross pairs: 6 teams give 3 ×
        // 3 = 9.
        EXPECT_EQ(paires(tours.first()).size() * tours.size(), size_t(n / 2) * size_t(n / 2));
    }
    for (int t = 0; t < tours.size(); ++t)
        EXPECT_EQ(est_IMPAIR(tours.at(t).last()), n % 2 == 1) << "round " << t;
}

INSTANTIATE_TEST_SUITE_P(NombresEquipes, TirageInvariants,
                         ::testing::Values(2, 3, 4, 5, 6, 7, 9, 10, 17, 31, 64, 101, 200));

TEST(TirageParties_a_points, rotationFollowsTheExampleOfSixAndFiveTeams)
{
    struct Cas
    {
        int n;
        QList<QList<std::pair<int, int>>> attendu; // per round, pairs of positions t1..tn (0 = bye)
    };
    // This draw rotates differently from the Marathon: for 6 teams round 1 pairs positions 2-4,
    // 3-5 and 1-6, and for 5 teams position 1 has the first bye.
    const QList<Cas> cas{
        {6, {{{2, 4}, {3, 5}, {1, 6}}, {{3, 4}, {1, 5}, {2, 6}}, {{1, 4}, {2, 5}, {3, 6}}}},
        {5, {{{2, 4}, {3, 5}, {1, 0}}, {{3, 4}, {1, 5}, {2, 0}}}},
    };
    for (const Cas &c : cas) {
        const QList<QStringList> liste = equipes(c.n);
        // Seed 11 is set before the orders are computed and again before tirage_tours, so both see
        // the same random sequence.
        Hasard::graine(11);
        const QStringList t = ordre_initial(
            calcul_news_list_valides_AVEC_et_SANS_meme_CLUB_tous_les_tours(c.n / 2, liste, c.n % 2 == 1));
        Hasard::graine(11);
        const ligne_datac tours = tirage_tours(liste, defaut);
        ASSERT_EQ(tours.size(), c.attendu.size());
        for (int r = 0; r < tours.size(); ++r) {
            QSet<QString> attendues;
            for (const auto &[a, b] : c.attendu.at(r)) {
                if (b == 0)
                    EXPECT_EQ(tours.at(r).last().at(champ::numEqA), t.at(a - 1)) << "bye of round " << r;
                else
                    attendues.insert(paire(t.at(a - 1), t.at(b - 1)));
            }
            EXPECT_EQ(paires(tours.at(r)), attendues) << "n " << c.n << " round " << r;
        }
    }
}

TEST(TirageParties_a_points, rotatedOrdersCutLinesAndEndWithThePlaceholder)
{
    Hasard::graine(3);
    // Seven teams with the odd flag give eight entries per round. The last entry is the IMPAIR
    // placeholder with an empty second field, and every entry is cut to 16 fields.
    const auto ordres = calcul_news_list_valides_AVEC_et_SANS_meme_CLUB_tous_les_tours(3, equipes(7), true);
    ASSERT_EQ(ordres.size(), 3);
    const QStringList t = ordre_initial(ordres);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(ordres.at(r).size(), 8);
        // The first half of four moves one place per round, so position i of round r holds t[(i +
        // r + 1) % 4]: round 0 starts with t[1] and round 2 with t[3].
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ordres.at(r).at(i).at(0), t.at((i + r + 1) % 4));
        EXPECT_EQ(ordres.at(r).last().at(0), IMPAIR);
        EXPECT_EQ(ordres.at(r).last().at(1), QString(""));
        for (const QStringList &e : ordres.at(r))
            EXPECT_EQ(e.size(), 16);
    }
}

TEST(TirageParties_a_points, sameClubTeamsFillTheFirstHalf)
{
    struct Cas
    {
        QStringList clubs;
        bool memeClub;
    };
    // The table fixes est_meme_club: one club counts, no club does not, spaces around a club are
    // ignored, two different clubs fail, {"A", "", "A"} counts, and so does "IMPAIR" next to "A".
    const QList<Cas> cas{
        {{"PETANQUE CLUB"}, true},
        {{}, false},
        {{"A", " A "}, true},
        {{"A", "B"}, false},
        {{"A", "", "A"}, true},
        {{"IMPAIR", "A"}, true},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(est_meme_club(equipe(1, {"X"}, c.clubs)), c.memeClub) << c.clubs.join("|").toStdString();

    // Five same-club teams among twelve: all in the first half, so they never meet.
    QList<QStringList> liste;
    // Teams 1 to 5 share the single club "C", and the others have two different clubs, so only the
    // first five are same-club teams.
    for (int i = 1; i <= 12; ++i)
        liste.append(equipe(i, {"X"}, i <= 5 ? QStringList{"C"} : QStringList{QString("C%1").arg(i), "Z"}));
    // For each of five seeds, positions 0 to 4 of the recovered order must hold teams 1 to 5, so
    // placement does not depend on the random state.
    for (quint64 graine = 0; graine < 5; ++graine) {
        Hasard::graine(graine);
        const auto ordres = calcul_news_list_valides_AVEC_et_SANS_meme_CLUB_tous_les_tours(6, liste, false);
        const QStringList t = ordre_initial(ordres);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(t.at(i).toInt() <= 5, i < 5) << "position " << i;
        // The comma operator reseeds with the same seed before the draw, so the rounds match the
        // orders just checked.
        const ligne_datac tours = (Hasard::graine(graine), tirage_tours(liste, defaut));
        for (const tour_datac &tour : tours)
            for (const datac &l : tour)
                EXPECT_FALSE(l.at(champ::numEqA).toInt() <= 5 && l.at(champ::numEqB).toInt() <= 5);
    }
}

TEST(TirageParties_a_points, strongChoiceDecidesTheSidesAndNeverSwapsTheBye)
{
    const QList<QStringList> liste = equipes(9);
    for (int choix : {0, 1}) {
        // scripteFort replaces the strong random choice with a fixed answer. Nine teams plus the
        // placeholder give ten entries, so the first five form the first half. Choice 0 puts a
        // first-half team on side A of every line, and choice 1 puts the second-half team there,
        // but the bye line keeps its first-half team on side A either way.
        Hasard::scripteFort([choix](int) { return choix; });
        Hasard::graine(5);
        const auto ordres = calcul_news_list_valides_AVEC_et_SANS_meme_CLUB_tous_les_tours(4, liste, true);
        Hasard::graine(5);
        const ligne_datac tours = tirage_tours(liste, defaut);
        for (int r = 0; r < tours.size(); ++r) {
            QSet<QString> premiere;
            for (int i = 0; i < 5; ++i)
                premiere.insert(ordres.at(r).at(i).at(0));
            for (const datac &l : tours.at(r))
                EXPECT_EQ(premiere.contains(l.at(champ::numEqA)), choix == 0 || est_IMPAIR(l)) << "round " << r;
        }
    }
    // Clears the scripted choice so later tests draw normally.
    Hasard::scripteFort(nullptr);
}

TEST(TirageParties_a_points, linesCarryTeamsNamesAndScoreSettings)
{
    const QList<QStringList> liste{equipe(3, {" DUPONT Jean ", "MARTIN Luc", "", "X"}), equipe(8, {"A", "B", "C", "D"}),
                                   equipe(12, {"SEUL"})};
    // Teams 3, 8 and 12 with settings {15, 4, 15} give one game and the bye. Names are trimmed
    // both in field offset + 1 and in the names text. With four names the text has no trailing
    // space, and field offset + 5 reads "Equipe n° " with the number and no leading space.
    Hasard::graine(1);
    const ligne_datac tours = tirage_tours(liste, {15, 4, 15});
    ASSERT_EQ(tours.size(), 1);
    ASSERT_EQ(tours.first().size(), 2);
    const datac &jeu = tours.first().first();
    const datac &bye = tours.first().last();

    QHash<QString, QStringList> attendu{
        {"3", {"3", "DUPONT Jean", " DUPONT Jean, MARTIN Luc ", "Equipe n° 3"}},
        {"8", {"8", "A", " A, B, C, D", "Equipe n° 8"}},
        {"12", {"12", "SEUL", " SEUL ", "Equipe n° 12"}},
    };
    for (const auto &[ligne, offset] : {std::pair{jeu, 0}, std::pair{jeu, champ::B}, std::pair{bye, 0}}) {
        const QStringList cote{ligne.at(offset), ligne.at(offset + 1), ligne.at(offset + 2), ligne.at(offset + 5)};
        EXPECT_EQ(cote, attendu.value(ligne.at(offset)));
    }
    EXPECT_EQ(jeu.at(champ::scoreMAX), "15");
    EXPECT_EQ(jeu.at(champ::scoreIMP), "4");
    // Result fields stay empty until the game is played.
    EXPECT_EQ(jeu.at(champ::rA), "");
    EXPECT_EQ(jeu.at(champ::pointB), "");

    // The bye is won 15 points to 4 and also carries its own ordre 1 and the position fields
    // pionG, y_G and x_G.
    EXPECT_EQ(bye, bye_attendu(bye, {{champ::rA, "G"}, {champ::pointA, "15"}, {champ::pionG, "0"},
                                     {champ::y_G, "0"}, {champ::x_G, "1"}, {champ::ordre, "1"},
                                     {champ::rB, "P"}, {champ::pointB, "4"}, {champ::jeu, JEU_IMPAIR},
                                     {champ::ptA, "2"}, {champ::scoreMAX, "15"}, {champ::scoreIMP, "4"}}));
}

TEST(TirageParties_a_points, byeOfRoundRPointsToRoundRPlusOne)
{
    Hasard::graine(2);
    const ligne_datac tours = tirage_tours(equipes(9), defaut);
    ASSERT_EQ(tours.size(), 4);
    // The bye's x_G in round r is r + 1: 1 in the first round and 4 in the last of four rounds for
    // 9 teams.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(tours.at(r).last().at(champ::x_G), QString::number(r + 1));
}

TEST(TirageParties_a_points, fewerThanTwoTeamsGiveNoRound)
{
    // Unlike calcul, which throws, tirage_tours returns no rounds for zero or one team.
    EXPECT_TRUE(tirage_tours({}, defaut).isEmpty());
    EXPECT_TRUE(tirage_tours(equipes(1), defaut).isEmpty());
}

TEST(NomsEquipe, namesTextStopsAtTheFirstBlankName)
{
    // The names text starts with a space, joins names with ", " and stops at the first name that
    // is blank once trimmed. Fewer than four names leave a trailing space and four do not; " A "
    // is trimmed, so the text becomes " A ".
    const QList<std::pair<QStringList, QString>> cas{
        {{"A", "B", "C", "D"}, " A, B, C, D"},
        {{"A", "B", "C"}, " A, B, C "},
        {{" A ", "  ", "C"}, " A "},
        {{"A"}, " A "},
    };
    for (const auto &[noms, texte] : cas)
        EXPECT_EQ(points::calcul_v2_ou_v22(equipe(1, noms)), texte);
}

class TirageFichiers : public RacineTemporaire
{
protected:
    // Competition folder 1 of the CLASSIQUE kind.
    QString concours() const { return paths().concours("CLASSIQUE", 1); }
    // A file in the CLASSIQUE folder of the data root, outside the competition folder, where the
    // score setting files are kept.
    QString classique(const QString &nom) const { return cheminJoint(paths().donnees() + "/CLASSIQUE", nom); }
};

TEST_F(TirageFichiers, drawIsStoredWithItsTitlesAndReadsBackEqual)
{
    // The deroulement value picks the kind of game whose score settings calcul uses.
    ecrit_definition(concours(), {{QString("deroulement"), QString("Parties en X points atteints")}});
    // An earlier draw with more rounds leaves nothing behind.
    calcul(equipes(12), concours());
    // Seven teams give three rounds. The stored rounds must be exactly these, with nothing left
    // from the six rounds drawn for twelve teams.
    const Tirage tirage = calcul(equipes(7), concours());
    ASSERT_EQ(tirage.tot_list_datac_parties.size(), 1);
    EXPECT_EQ(tirage.tot_list_datac_parties.first().size(), 3);
    EXPECT_EQ(tirage.tot_list_titres, (QList<QStringList>{{"Tour n° 1", "Tour n° 2", "Tour n° 3"}}));
    EXPECT_EQ(tours_stockes(concours()), tirage.tot_list_datac_parties.first());
    // The titles are also read back straight from their file: one list per draw set.
    const QCborArray titres = ValueFile::read(concours() + "/tot_list_titres.pickle").toArray();
    ASSERT_EQ(titres.size(), 1);
    EXPECT_EQ(ValueFile::toStringList(titres.at(0)), tirage.tot_list_titres.first());
}

TEST_F(TirageFichiers, scoreSettingsByKind)
{
    struct Cas
    {
        QString deroulement;
        QList<std::pair<QString, int>> fichiers; // written before the draw
        QString S, I, W;
        QStringList crees; // files present after the draw
    };
    const QList<Cas> cas{
        {"Parties en X points atteints", {}, "13", "6", "13", {"score_max_TOUR0.pickle"}},
        {"Parties en X points atteints",
         {{"score_max_TOUR0.pickle", 11}, {"pointB_IMPAIR_TOUR0.pickle", 4}}, "11", "4", "11", {}},
        {"Jeu de cartes",
         {{"score_max_TOUR0_jeu_de_cartes.pickle", 1000}, {"pointB_IMPAIR_TOUR0_jeu_de_cartes.pickle", 300}},
         "1200", "500", "700", {}},
        {"Jeu de cartes", {}, "1200", "500", "700",
         {"score_max_TOUR0_jeu_de_cartes.pickle", "pointB_IMPAIR_TOUR0_jeu_de_cartes.pickle"}},
    };
    for (const Cas &c : cas) {
        // The CLASSIQUE folder outlives each case, so it is emptied before the next one.
        QDir(paths().donnees() + "/CLASSIQUE").removeRecursively();
        for (const auto &[nom, valeur] : c.fichiers)
            ValueFile::write(classique(nom), QCborValue(valeur));
        ecrit_definition(concours(), {{QString("deroulement"), c.deroulement}});
        const Tirage tirage = calcul(equipes(5), concours());
        for (const tour_datac &tour : tirage.tot_list_datac_parties.first()) {
            for (const datac &l : tour) {
                EXPECT_EQ(l.at(champ::scoreMAX), c.S);
                EXPECT_EQ(l.at(champ::scoreIMP), c.I);
            }
            EXPECT_EQ(tour.last().at(champ::pointA), c.W);
            EXPECT_EQ(tour.last().at(champ::pointB), c.I);
        }
        for (const QString &nom : c.crees)
            EXPECT_TRUE(QFileInfo::exists(classique(nom))) << nom.toStdString();
        // For games to X points with nothing written beforehand, the odd-score file must not be
        // created.
        EXPECT_FALSE(QFileInfo::exists(classique("pointB_IMPAIR_TOUR0.pickle")) && c.fichiers.isEmpty()
                     && c.deroulement != "Jeu de cartes");
    }
}

TEST_F(TirageFichiers, fewerThanTwoTeamsAreRefusedAndNothingIsWritten)
{
    ecrit_definition(concours(), {{QString("deroulement"), QString("Parties en X points atteints")}});
    // One team makes calcul throw CarreauError, and neither a rounds folder nor a titles file is
    // written.
    EXPECT_THROW(calcul(equipes(1), concours()), CarreauError);
    EXPECT_FALSE(QFileInfo::exists(concours() + "/A"));
    EXPECT_FALSE(QFileInfo::exists(concours() + "/tot_list_titres.pickle"));
}

TEST_F(TirageFichiers, aFailedSaveKeepsThePreviousDrawAndItsTitles)
{
    ecrit_definition(concours(), {{QString("deroulement"), QString("Parties en X points atteints")}});
    const Tirage avant = calcul(equipes(6), concours());
    // The new folder cannot be swapped in: the save fails.
    fichiers_datac::remplace_renommage([](const QString &, const QString &) { return false; });
    EXPECT_THROW(calcul(equipes(9), concours()), CarreauError);
    fichiers_datac::remplace_renommage({});
    EXPECT_EQ(tours_stockes(concours()), avant.tot_list_datac_parties.first());
    const QCborArray titres = ValueFile::read(concours() + "/tot_list_titres.pickle").toArray();
    EXPECT_EQ(ValueFile::toStringList(titres.at(0)), avant.tot_list_titres.first());
}

} // namespace fichier_TirageParties_a_pointsTest
