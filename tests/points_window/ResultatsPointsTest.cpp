/*
 * Tests for the points-window functions and for the entry object that stores results. Small
 * helpers build game lines, rounds and six-field result lists. Pure functions are checked on fixed
 * cases: marathon scoring, keypad digit handling, click routing, forfeits, bye credits and the
 * cancel dialog. Fixture tests run `Saisie_points` on a freshly drawn temporary competition and
 * compare the in-memory rounds (`Etat_points`) with what `stockes(P)` reads back from storage.
 */
#include "common/Erreur.h"
#include "points/result_Marathon_releve_POINTS.h"
#include "points/result_Marathon_releve_SCORE.h"
#include "points_window/annulation_points.h"
#include "points_window/concours_points.h"
#include "points_window/etat_points.h"
#include "points_window/fichiers_points.h"
#include "points_window/resultats_points.h"
#include "points_window/saisie_points.h"
#include "support/RacineTemporaire.h"

#include <QFile>
#include <gtest/gtest.h>

namespace fichier_ResultatsPointsTest {

using namespace resultats_points;
using namespace concours_points;
using S = Saisie_points::Suite;

namespace {

// Builds one game line. When `b` is IMPAIR, the game is marked as a bye with fixed results G 700 /
// P 500, and side B gets no team number. `ordre` is stored as text.
datac partie(const QString &a, const QString &b, int ordre)
{
    datac p = nouveau_datac(champ::NB_POINTS);
    p[champ::numEqA] = a;
    p[champ::ref_au_tirageA] = "Equipe n° " + a;
    if (b == IMPAIR) {
        met_IMPAIR(p);
        p[champ::rA] = "G";
        p[champ::pointA] = "700";
        p[champ::rB] = "P";
        p[champ::pointB] = "500";
    } else {
        p[champ::numEqB] = b;
        p[champ::ref_au_tirageB] = "Equipe n° " + b;
    }
    p[champ::ordre] = QString::number(ordre);
    return p;
}

// Each game's order is the round's size before it is appended, so the games are numbered 0, 1, 2
// in list order.
tour_datac tour(const QList<std::pair<QString, QString>> &jeux)
{
    tour_datac t;
    for (const auto &[a, b] : jeux)
        t.append(partie(a, b, int(t.size())));
    return t;
}

// The six result fields come back in the same column order as every `attendu` list in these tests.
QStringList resultat(const datac &p)
{
    return {p[champ::rA], p[champ::pointA], p[champ::ptA], p[champ::rB], p[champ::pointB], p[champ::ptB]};
}

} // namespace

TEST(ResultatsPoints, marathonResultByTheFirstRuleThatApplies)
{
    // With `menu`, a win at the maximum of 13 earns 3, a win at 12 earns 2 and a 6-6 draw earns 1
    // each. The loser gets 0 in every case, and a loss by the A side mirrors onto B.
    const QList<int> defaut = table_pt_marathon_defaut();
    const QList<int> menu{3, 2, 1, 2};
    struct Cas
    {
        int a, b;
        QList<int> table;
        QStringList attendu; // rA, pointA, ptA, rB, pointB, ptB
    } cas[] = {
        {13, 9, defaut, {"G", "13", "5", "P", "9", "0"}},
        {11, 9, defaut, {"G", "11", "3", "P", "9", "0"}},
        {9, 9, defaut, {"E", "9", "2", "E", "9", "2"}},
        {7, 13, defaut, {"P", "7", "0", "G", "13", "5"}},
        {4, 10, defaut, {"P", "4", "0", "G", "10", "3"}},
        {13, 5, menu, {"G", "13", "3", "P", "5", "0"}},
        {12, 5, menu, {"G", "12", "2", "P", "5", "0"}},
        {6, 6, menu, {"E", "6", "1", "E", "6", "1"}},
    };
    for (const Cas &c : cas) {
        datac p = partie("1", "2", 0);
        resultat_marathon(p, c.a, c.b, 13, c.table);
        EXPECT_EQ(resultat(p), c.attendu) << c.a << "-" << c.b;
    }
    // A table too short for a result counts as the default.
    EXPECT_EQ(table_pt_marathon(std::nullopt), defaut);
    EXPECT_EQ(table_pt_marathon(QList<int>{4, 2}), defaut);
    // A four-entry table comes back unchanged.
    EXPECT_EQ(table_pt_marathon(menu), menu);
}

TEST(ResultatsPoints, keypadKeysAndNumbersTypedOnTheKeyboard)
{
    // 13 as maximum gives 20 keys and 25 gives 26. `touche_max` lowers 13 to 12 when its first
    // argument is false or its third is true. An empty maximum means 13.
    EXPECT_EQ(nb_touches(13), 20);
    EXPECT_EQ(nb_touches(25), 26);
    EXPECT_EQ(touche_max(true, 13, false), 13);
    EXPECT_EQ(touche_max(true, 13, true), 12);
    EXPECT_EQ(touche_max(false, 13, false), 12);
    EXPECT_EQ(score_max_entier(""), 13);
    EXPECT_EQ(score_max_entier("15"), 15);

    struct Cas
    {
        int max;
        QList<int> chiffres;
        QList<int> touches;
        QString reste; // what stays on show
    } cas[] = {
        {12, {7}, {7}, ""},
        {12, {1, 2}, {12}, ""},
        {12, {1, 5}, {}, "15"}, // 15 is no key: refused, on show
        {12, {1, 3}, {}, "13"}, // the winner's 13 typed as the loser's: never 3
        {12, {1, 3, 4}, {4}, ""}, // the next digit starts again
        {12, {1, 3, 1}, {}, "1"},
        {5, {7}, {}, "7"},
        {12, {0}, {0}, ""},
        {13, {1, 3}, {13}, ""},
        {25, {2, 5, 3}, {25, 3}, ""},
        {12, {1}, {}, "1"}, // waits: Return takes the 1
    };
    // `frappe` emits a key as soon as no further digit could stay within `max`. With max 12, 7 is
    // emitted at once because 70 > 12, while 1 waits for 10 to 12. With max 25, the digits 2,5
    // emit 25, and then 3 is emitted at once because 30 > 25.
    for (const Cas &c : cas) {
        QString tampon;
        QList<int> touches;
        for (int d : c.chiffres)
            if (const std::optional<int> n = frappe(tampon, d, c.max))
                touches.append(*n);
        EXPECT_EQ(touches, c.touches) << c.max;
        EXPECT_EQ(tampon, c.reste) << c.max;
    }

    QString affichage;
    // The sixth digit 7 is not taken, so the display holds at most five digits. A leading 0 is
    // dropped: 0 then 5 shows "5".
    for (int d : {1, 2, 0, 0, 5, 7})
        affichage = ajoute_chiffre(affichage, d);
    EXPECT_EQ(affichage, "12005");
    EXPECT_EQ(ajoute_chiffre(ajoute_chiffre("", 0), 5), "5");
}

TEST(ResultatsPoints, clickRoutedByModeThenKind)
{
    const QString temps = fichiers_points::METHODE_TEMPS_LIMITE;
    const QString x = fichiers_points::METHODE_X_POINTS;
    struct Cas
    {
        GenrePoints genre;
        bool elimination, compte;
        QString methode;
        Voie voie;
    } cas[] = {
        {GenrePoints::X_points, true, false, x, Voie::Victoire_immediate},
        {GenrePoints::X_points, false, false, x, Voie::Victoire_immediate},
        {GenrePoints::X_points, false, true, x, Voie::Gagnant_perdant},
        {GenrePoints::Melees_tournantes, false, true, x, Voie::Gagnant_perdant},
        {GenrePoints::Marathon, false, true, temps, Voie::Marathon},
        {GenrePoints::Jeu_de_cartes, false, true, " RÉSULTATS AUX POINTS RÉELS", Voie::Cartes},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(voie_du_clic(c.genre, c.elimination, c.compte, c.methode), c.voie);
}

// Team 2 forfeits on side B of round 1; team 3 forfeited in round 2 before.
TEST(ResultatsPoints, aForfeitWritesItsFinalValuesIntoEveryLaterGame)
{
    tot_datac tot{{
        tour({{"1", "2"}, {"3", "4"}, {"5", IMPAIR}}),
        tour({{"1", "3"}, {"4", "2"}, {"5", IMPAIR}}),
        tour({{"2", IMPAIR}, {"1", "4"}, {"3", "5"}}),
        tour({{"2", "3"}, {"4", "5"}, {"1", IMPAIR}}),
        tour({{"5", "2"}, {"1", "3"}, {"4", IMPAIR}}),
    }};
    // `avant` lists the forfeited teams of each round before the call: team 3 from round index 2
    // on.
    const QList<QStringList> avant{{}, {}, {"3"}, {"3"}, {"3"}};
    const tot_datac copie = tot;
    // Round 1, game 1 is ("4", "2"). `false` picks side B, so team 2 forfeits and is added to
    // every later round.
    const resultat_abandon r = abandon_marathon(tot, 1, 1, false, table_pt_marathon_defaut(), avant);
    EXPECT_EQ(r.abandons, (QList<QStringList>{{}, {"2"}, {"3", "2"}, {"3", "2"}, {"3", "2"}}));
    // Keys are (letter, round) pairs and values are the game indexes that were rewritten. Round
    // 2's bye and round 3's 2-3 game both become P 0 / P 0. Rounds 1 and 4 give the opponent G 13
    // with 5 points.
    EXPECT_EQ(r.parties, (fichiers_datac::dico_cc_tour_t{{{0, 1}, {1}}, {{0, 2}, {0}}, {{0, 3}, {0}}, {{0, 4}, {0}}}));
    EXPECT_EQ(resultat(tot[0][1][1]), QStringList({"G", "13", "5", "P", "0", "0"}));
    EXPECT_EQ(resultat(tot[0][2][0]), QStringList({"P", "0", "0", "P", "0", "0"})); // the bye
    EXPECT_EQ(resultat(tot[0][3][0]), QStringList({"P", "0", "0", "P", "0", "0"})); // both out
    EXPECT_EQ(resultat(tot[0][4][0]), QStringList({"G", "13", "5", "P", "0", "0"}));
    // Only games holding team 2 change. Round 4's game 1-3 keeps what it had, though team 3 is
    // out.
    EXPECT_EQ(tot[0][0], copie[0][0]);
    EXPECT_EQ(tot[0][4][1], copie[0][4][1]);

    // The scores now in the lines count in the readers at once: the winner
    // of each later game 3 points and +13.
    const auto points = result_Marathon_releve_POINTS::Marathon_releve_POINTS_in_tous_les_tours(
        tot[0], 6, fichiers_points::METHODE_TEMPS_LIMITE, 5, 5);
    const auto ecarts = result_Marathon_releve_SCORE::Marathon_releve_SCORE_in_tous_les_tours(
        tot[0], 6, fichiers_points::METHODE_TEMPS_LIMITE, 5, 5);
    EXPECT_EQ(points[1][4], 3);
    EXPECT_EQ(ecarts[1][4], 13);
    EXPECT_EQ(points[4][5], 3);
    EXPECT_EQ(ecarts[4][5], 13);

    // A forfeit in the last round changes that round only.
    tot_datac seul = copie;
    // Round 4, game 1 is ("1", "3"), and `true` picks side A, so team 1 is listed in round 4 only.
    const resultat_abandon dernier = abandon_marathon(seul, 4, 1, true, table_pt_marathon_defaut(), {});
    EXPECT_EQ(dernier.abandons, (QList<QStringList>{{}, {}, {}, {}, {"1"}}));
    EXPECT_EQ(dernier.parties, (fichiers_datac::dico_cc_tour_t{{{0, 4}, {1}}}));
}

TEST(ResultatsPoints, byeCreditFindsTheByeGamesFromTheShownRoundOn)
{
    tot_datac tot{{
        tour({{"1", "2"}, {"3", "4"}, {"5", IMPAIR}}),
        tour({{"1", "3"}, {"5", IMPAIR}, {"4", "2"}}), // the bye is not the last game here
        tour({{"2", "5"}, {"1", "4"}, {"3", IMPAIR}}),
    }};
    const tot_datac avant = tot;
    // Starting from round 1, each bye gets G 650 on side A and blank fields elsewhere. Round 0 and
    // ordinary games are not touched.
    const auto changees = credit_IMPAIR_cartes(tot, 1, 650, "1200", "500");
    EXPECT_EQ(changees, (fichiers_datac::dico_cc_tour_t{{{0, 1}, {1}}, {{0, 2}, {2}}}));
    EXPECT_EQ(tot[0][0], avant[0][0]);
    EXPECT_EQ(tot[0][1][2], avant[0][1][2]);
    for (const datac &p : {tot[0][1][1], tot[0][2][2]})
        EXPECT_EQ(resultat(p), QStringList({"G", "650", "", "P", "", ""}));

    datac p = partie("1", "2", 0);
    // Equal card scores return false and write nothing. Unequal scores set G on the higher side.
    EXPECT_FALSE(resultat_cartes(p, 900, 900, "1200", "500"));
    EXPECT_EQ(p[champ::rA], "");
    EXPECT_TRUE(resultat_cartes(p, 850, 920, "1200", "500"));
    EXPECT_EQ(resultat(p), QStringList({"P", "850", "", "G", "920", ""}));
}

namespace {

// Each test gets a competition in a temporary root `P`. `jeu` returns -1 when every game of the
// round is a bye.
class SaisiePoints : public ConcoursTemporaire
{
protected:
    // The first game of round `t` of letter A that is no bye.
    static int jeu(const Etat_points &etat, int t)
    {
        const tour_datac &parties = etat.tour(0, t);
        for (int y = 0; y < parties.size(); ++y)
            if (!est_IMPAIR(parties.at(y)))
                return y;
        return -1;
    }
};

} // namespace

TEST_F(SaisiePoints, aMarathonScoreKeyedOnOneSideStaysOutOfTheGameLine)
{
    const Tirage t = tire(P, MARATHON, 6);
    Etat_points etat(P, t.tot, t.titres);
    etat.enregistre_ouverture(12);
    Saisie_points s(etat);
    const int y = jeu(etat, 0);
    // Column 5 opens the keypad for side B. Once B has 13, A can only reach 12, so a second 13 is
    // refused.
    EXPECT_EQ(s.clic(0, 0, y, 5), S::Clavier);
    EXPECT_FALSE(s.clavier_A());
    EXPECT_EQ(s.titre_clavier(), "Score");
    EXPECT_EQ(s.touche_max(), 13);
    EXPECT_EQ(s.touche(13), S::Clavier); // side B 13: the keypad goes under A
    EXPECT_TRUE(s.clavier_A());
    EXPECT_EQ(s.touche_max(), 12);
    EXPECT_EQ(s.touche(13), S::Rien);
    // Half a result changes neither the memory nor the store.
    EXPECT_TRUE(etat.tot_list_datac_parties() == t.tot);
    EXPECT_TRUE(stockes(P).at(0) == t.tot.at(0));
    // A redraw ends the entry: nothing of it was ever stored.
    s.redessine();
    // Column 2 asks for A first. Two entries of 9 complete the game and store it as a 9-9 draw
    // worth 2 each.
    EXPECT_EQ(s.clic(0, 0, y, 2), S::Clavier);
    EXPECT_EQ(s.touche(9), S::Clavier);
    EXPECT_EQ(s.touche(9), S::Enregistre);
    EXPECT_EQ(resultat(etat.tour(0, 0).at(y)), QStringList({"E", "9", "2", "E", "9", "2"}));
    EXPECT_TRUE(stockes(P).at(0) == etat.tot_list_datac_parties().at(0));
}

TEST_F(SaisiePoints, anEmptyValidateKeepsTheByeCredits)
{
    const Tirage t = tire(P, CARTES, 5);
    Etat_points etat(P, t.tot, t.titres);
    etat.enregistre_ouverture(12);
    Saisie_points s(etat);
    const int bye = int(etat.tour(0, 0).size()) - 1;
    ASSERT_TRUE(est_IMPAIR(etat.tour(0, 0).at(bye)));
    EXPECT_EQ(s.clic(0, 0, bye, 3), S::Clavier);
    // Validating an empty keypad on a bye leaves it open and stores nothing, so the credits
    // written at the draw remain.
    EXPECT_EQ(s.valider(), S::Rien);
    EXPECT_EQ(s.clavier_visible(), true);
    EXPECT_TRUE(stockes(P).at(0) == t.tot.at(0));
    // ANNULER then an ordinary game: the number is that game's score.
    EXPECT_EQ(s.annuler(), S::Cache_clavier);
    const int y = jeu(etat, 0);
    EXPECT_EQ(s.clic(0, 0, y, 2), S::Clavier);
    s.chiffre(6);
    s.chiffre(5);
    s.chiffre(0);
    // After one side's score the keypad stays open for the other side. Nothing reaches storage,
    // and the bye line is unchanged.
    EXPECT_EQ(s.valider(), S::Clavier);
    EXPECT_TRUE(stockes(P)[0][0][bye] == t.tot[0][0][bye]);
    EXPECT_EQ(stockes(P)[0][0][y][champ::pointA], "");
}

TEST_F(SaisiePoints, aResultThatCannotBeStoredLeavesMemoryAsStored)
{
    const Tirage t = tire(P, X_POINTS, 6);
    Etat_points etat(P, t.tot, t.titres);
    Saisie_points s(etat);
    ASSERT_EQ(s.clic(0, 0, 0, 2), S::Clavier);
    // For X_points the first entry asks for the loser's score, at most 12.
    EXPECT_EQ(s.titre_clavier(), "Score PERDANT");
    EXPECT_EQ(s.touche_max(), 12);
    // Overwriting the letter's database with text makes the store fail. The throw must leave the
    // memory equal to the draw and the keypad hidden.
    QFile f(P + "/A/A.sql");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("pas une base");
    f.close();
    EXPECT_THROW(s.touche(7), CarreauError);
    EXPECT_TRUE(etat.tot_list_datac_parties() == t.tot);
    EXPECT_FALSE(s.clavier_visible());
}

TEST(AnnulationPoints, whichDoubleClickOffersTheCancel)
{
    datac decidee = partie("1", "2", 0);
    decidee[champ::rA] = "G";
    decidee[champ::pointA] = "13";
    decidee[champ::rB] = "P";
    decidee[champ::pointB] = "4";
    decidee[champ::appel_microA] = "X";
    const datac indecise = partie("3", "4", 1);
    const datac bye = partie("5", IMPAIR, 2);
    struct Cas
    {
        datac p;
        QString texte;
        annulation_points::Contexte c;
        bool permis;
    } cas[] = {
        {decidee, " Equipe n° 1", {}, true},
        {decidee, "", {}, false}, // an empty cell
        {indecise, " Equipe n° 3", {}, false},
        {bye, " Equipe n° 5", {}, false},
        {decidee, " Equipe n° 1", {true, {"2"}, false}, false}, // a forfeit is final
        {decidee, " Equipe n° 1", {true, {"7"}, false}, true},
        {decidee, " Equipe n° 1", {false, {}, true}, false}, // after the continuation
    };
    for (const Cas &c : cas)
        EXPECT_EQ(annulation_points::dialogue_permis(c.p, c.texte, c.c), c.permis) << qPrintable(c.texte);

    datac p = decidee;
    p[champ::ptA] = "5";
    // Clearing removes the results and `appel_microA` but keeps `ptA` and the team numbers.
    annulation_points::efface_resultat(p);
    EXPECT_EQ(resultat(p), QStringList({"", "", "5", "", "", ""}));
    EXPECT_EQ(p[champ::appel_microA], "");
    EXPECT_EQ(p[champ::numEqA], "1");
}

} // namespace fichier_ResultatsPointsTest
