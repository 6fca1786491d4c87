/*
 * Exercises search and lookup helpers of the games window without opening it: finding games of a
 * round by name, team number or lane, placing a hit in the grid, mapping teams to their clubs, and
 * listing the other drawn competitions of a model folder. Rounds are built with partie, which
 * fills only the team numbers, names and lane, so each expected hit traces back to one field.
 */
#include "games/acces_direct.h"
#include "games/clubs_equipes.h"
#include "games/recherche_parties.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fichier_OutilsPartiesTest {

using recherche_parties::mode;

namespace {

datac partie(const QString &eqA, const QString &nomsA, const QString &eqB, const QString &nomsB, const QString &jeu)
{
    datac g = nouveau_datac();
    g[champ::numEqA] = eqA;
    g[champ::noms1a4A] = nomsA;
    g[champ::numEqB] = eqB;
    g[champ::noms1a4B] = nomsB;
    g[champ::jeu] = jeu;
    return g;
}

// Writes each hit as its shown text, then @ game index / grid column; in the cases below team A's
// fields come back in column 2, team B's in column 5 and the lane in column 7.
QStringList affiches(const QList<recherche_parties::trouve> &hits)
{
    QStringList l;
    for (const auto &h : hits)
        l.append(QStringLiteral("%1@%2/%3").arg(h.affiche()).arg(h.y).arg(h.colonne));
    return l;
}

} // namespace

TEST(RecherchePartiesTest, namesTeamNumbersAndLanesOfTheRound)
{
    tour_datac tour{partie("10", " DUPONT Jean, Martin Luc", "2", " DURAND Eve", "20"),
                    partie("1", " Dupuis Paul, DUPONT Marc", "11", " LEROY Ana, ŒUVRAY Jo", "2"),
                    partie("12", " BLANC Léa", "IMPAIR", "IMPAIR", JEU_IMPAIR),
                    partie("5", " E\u0301LOI Marc", "6", " ROUX Zoé", "7")}; // a name of an earlier build
    // Team numbers and lanes match as substrings of the whole value, so "1" finds teams 1, 10, 11
    // and 12, and "2" in lane mode finds lanes 2 and 20; names match whatever the letter case,
    // ligature or accent form, and a blank word finds nothing.
    const struct
    {
        QString mot;
        mode m;
        QStringList attendu;
    } cas[] = {
        {"dup", mode::noms_ou_equipes, {"  DUPONT Jean@0/2", "  DUPONT Marc@1/2", "  Dupuis Paul@1/2"}},
        {"1", mode::noms_ou_equipes, {"1@1/2", "10@0/2", "11@1/5", "12@2/2"}},
        {"2", mode::jeux, {"2@1/7", "20@0/7"}},
        {"-", mode::jeux, {"  --------@2/7"}},
        {"IMP", mode::noms_ou_equipes, {"  IMPAIR@2/5"}},
        {"oeuv", mode::noms_ou_equipes, {"  ŒUVRAY Jo@1/5"}},
        {"Œu", mode::noms_ou_equipes, {"  ŒUVRAY Jo@1/5"}},
        {"  ", mode::noms_ou_equipes, {}},
        // Under the character rule, typed or stored in any form.
        {"élo", mode::noms_ou_equipes, {"  E\u0301LOI Marc@3/2"}},
        {"E\u0301L\u200BO", mode::noms_ou_equipes, {"  E\u0301LOI Marc@3/2"}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(affiches(recherche_parties::init_list_pour_recherche_nom(tour, c.mot, c.m)), c.attendu)
            << c.mot.toStdString();
}

TEST(RecherchePartiesTest, theHitLiesOnTheSecondToLastRowWithinTheRound)
{
    // Hit 14 lands on row 8 of 10, the second to last, when the grid starts at 14 − 8 = 6; hit 8
    // gives 0, and in a 15-game round the start stops at 15 − 10 = 5.
    EXPECT_EQ(recherche_parties::debut_pour(14, 25, 10), 6);
    EXPECT_EQ(recherche_parties::debut_pour(8, 25, 10), 0);
    EXPECT_EQ(recherche_parties::debut_pour(14, 15, 10), 5);
    EXPECT_EQ(recherche_parties::debut_pour(3, 4, 10), 0);
}


TEST(ClubsEquipesTest, eachTeamsClubsForTheHover)
{
    const auto ligne = [](const QString &rang, const QStringList &clubs) {
        QStringList l(39, QString());
        l[0] = rang;
        for (int k = 0; k < clubs.size(); ++k)
            l[11 + k] = clubs.at(k);
        return l;
    };
    // The rank sits in column 0 and the clubs from column 11; clubs are joined after a leading
    // space with ", ", empty ones skipped, a team with none maps to an empty string, and the =====
    // row gets no entry.
    const QMap<QString, QString> dico = clubs_equipes::calcul_dico_Eq_clubs(
        {ligne("1", {"X", "", "Y"}), ligne("2", {"X", "Y"}), ligne("3", {}), ligne("=====", {"Z"})});
    EXPECT_EQ(dico.value("1"), " X, Y");
    EXPECT_EQ(dico.value("2"), " X, Y");
    EXPECT_TRUE(dico.contains("3"));
    EXPECT_EQ(dico.value("3"), "");
    EXPECT_EQ(dico.size(), 3);
}

// Competition 2 open, 1 and 4 drawn (4 continued in direct elimination), 3
// only registered: 1 and 4 are offered.
TEST(AccesDirectTest, theOtherDrawnCompetitions)
{
    QTemporaryDir racine;
    const QString modele = racine.path() + "/CLASSIQUE";
    // A competition counts as drawn when it has an A folder, or A_elimin/A once continued in
    // direct elimination; concours3 has neither, and the open competition itself is left out.
    for (const QString d : {"concours1/A", "concours2/A", "concours3", "concours4/A_elimin/A"})
        ASSERT_TRUE(QDir().mkpath(modele + "/" + d));
    EXPECT_EQ(acces_direct::concours_existants(modele + "/concours2"), (QList<int>{1, 4}));
    EXPECT_EQ(acces_direct::concours_existants(modele + "/concours1"), (QList<int>{2, 4}));
    QDir(modele + "/concours4").removeRecursively();
    QDir(modele + "/concours1").removeRecursively();
    EXPECT_TRUE(acces_direct::concours_existants(modele + "/concours2").isEmpty());
}

// From the second pool round: the pool of the first round holding the
// searched team (by number, or by any of its names, letter case aside), its
// two games; a value among the hits is not looked for there.
TEST(RecherchePartiesTest, theFirstRoundPoolOfATeamMissingFromTheSecond)
{
    tour_datac tour0{partie("3", " A Un, B Deux", "8", " C Trois", "1"), partie("5", " D Quatre", "1", " E Cinq", "2"),
                     partie("7", " F Six", "4", " G Sept", "3"), partie("6", " H Huit", "IMPAIR", "IMPAIR", JEU_IMPAIR)};
    // Two games per pool: games 0 and 1 form pool 1 and games 2 and 3 pool 2, so every hit returns
    // its pool's pair.
    for (int y = 0; y < tour0.size(); ++y)
        tour0[y][champ::numPoule] = QString::number(y / 2 + 1);
    const struct
    {
        QString mot;
        std::optional<QList<int>> attendu;
    } cas[] = {
        {"8", QList<int>{0, 1}}, {" b deux", QList<int>{0, 1}}, {"6", QList<int>{2, 3}},
        {"G SEPT", QList<int>{2, 3}}, {"G SE", std::nullopt},   {"9", std::nullopt},
    };
    // A partial name such as "G SE" finds no pool, while a full name matches with its letter case
    // and surrounding spaces ignored.
    for (const auto &c : cas)
        EXPECT_EQ(recherche_parties::jeux_poule1(tour0, c.mot), c.attendu) << c.mot.toStdString();
    const auto hits = recherche_parties::init_list_pour_recherche_nom(tour0, "1", mode::noms_ou_equipes);
    EXPECT_TRUE(recherche_parties::parmi_les_trouves(hits, " 1 "));
    EXPECT_FALSE(recherche_parties::parmi_les_trouves(hits, "3"));
}

} // namespace fichier_OutilsPartiesTest
