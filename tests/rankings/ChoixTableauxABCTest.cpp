#include "rankings/choix_tableaux_ABC.h"

#include <gtest/gtest.h>

namespace fichier_ChoixTableauxABCTest {

using namespace choix_tableaux_ABC;

namespace {

// A choice over `nb` ranked teams, team numbers 101, 102 … best first.
Choix choix_de(int nb)
{
    QList<EntreeOrdre> ordre;
    for (int k = 0; k < nb; ++k)
        ordre.append({k + 1, NEUTRE, 101 + k});
    return Choix(ordre);
}

// The "Ordre" column as text: each row's colour initial (b, i, r, or . for
// neutral) and its number, "b1 b2 .1 .2".
QString vue(const Choix &c)
{
    QStringList l;
    for (const EntreeOrdre &e : c.list_ordre())
        l.append((e.couleur == NEUTRE ? QStringLiteral(".") : e.couleur.left(1)) + QString::number(e.numero));
    return l.join(QLatin1Char(' '));
}

// The expected column: runs of (initial, count), each run numbered from 1
// unless `suite` continues the previous run's numbers.
QString colonne(const QList<std::tuple<QChar, int, bool>> &runs)
{
    QStringList l;
    int numero = 0;
    for (const auto &[initiale, nombre, suite] : runs) {
        if (!suite)
            numero = 0;
        for (int k = 0; k < nombre; ++k)
            l.append(QString(initiale) + QString::number(++numero));
    }
    return l.join(QLatin1Char(' '));
}

// The row whose order number is `numero`, from the first neutral row.
int rangee(const Choix &c, int numero)
{
    for (int k = 0; k < c.list_ordre().size(); ++k)
        if (c.list_ordre().at(k).couleur == NEUTRE && c.list_ordre().at(k).numero == numero)
            return k;
    return -1;
}

QList<Paire> paires(std::initializer_list<Paire> l) { return QList<Paire>(l); }

} // namespace

TEST(RoundsTableaux, withoutAndWithCadrage)
{
    struct Cas
    {
        int n;
        std::optional<int> cadrage;
        QList<Paire> rounds;
    };
    const QList<Cas> cas{
        {2, {}, paires({{1, 1}})},
        {7, {}, paires({{4, 3}, {2, 2}, {1, 1}})},
        {8, {}, paires({{4, 4}, {2, 2}, {1, 1}})},
        {10, {}, paires({{5, 5}, {3, 2}, {2, 1}, {1, 1}})},
        {12, {}, paires({{6, 6}, {3, 3}, {2, 1}, {1, 1}})},
        {12, 0, paires({{4, 4}, {4, 4}, {2, 2}, {1, 1}})},
        {12, 1, paires({{6, 6}, {2, 2}, {2, 2}, {1, 1}})},
        {20, 0, paires({{4, 4}, {8, 8}, {4, 4}, {2, 2}, {1, 1}})},
        {20, 1, paires({{10, 10}, {2, 2}, {4, 4}, {2, 2}, {1, 1}})},
        {200, 0, paires({{72, 72}, {64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}})},
    };
    for (const Cas &c : cas) {
        const QList<Paire> r = c.cadrage ? rounds_avec_cadrage(c.n, *c.cadrage) : calcul_nb_nb_suite(c.n);
        EXPECT_EQ(r, c.rounds) << c.n << " teams, cadrage " << c.cadrage.value_or(-1);
        // A cadrage never changes the number of rounds.
        EXPECT_EQ(r.size(), calcul_nb_nb_suite(c.n).size());
    }
    EXPECT_EQ(calcul_AVANT_CADRAGE_APRES(12), (AvantCadrageApres{12, 8, 8}));
    EXPECT_EQ(calcul_cadrage_AVANT_CADRAGE_APRES(3), (AvantCadrageApres{3, 2, 2}));
    EXPECT_EQ(calcul_cadrage_AVANT_CADRAGE_APRES(200), calcul_AVANT_CADRAGE_APRES(200));
    EXPECT_TRUE(calcul_nb_nb_suite(1).isEmpty());
}

// 20 teams: A of 8, B of 4, C of 5, each taking the best neutral rows; the
// clicks that must do nothing do nothing.
TEST(ChoixTableaux, bracketsTakeTheBestNeutralRows)
{
    Choix c = choix_de(20);
    struct Etape
    {
        int ligne; // clicked row; -1: the row now numbered `numero`
        int numero;
        std::optional<int> tableau;
        QString colonne;
    };
    const QString depart = colonne({{'.', 20, false}});
    const QString apres_A = colonne({{'b', 8, false}, {'.', 12, false}});
    const QString apres_B = colonne({{'b', 8, false}, {'i', 4, false}, {'.', 8, false}});
    const QString apres_C = colonne({{'b', 8, false}, {'i', 4, false}, {'r', 5, false}, {'.', 3, true}});
    const QList<Etape> etapes{
        {0, 1, {}, depart},       // order number 1: nothing
        {-1, 8, 0, apres_A},      // A of rows 1 to 8
        {3, 0, {}, apres_A},      // a blue row: nothing
        {8, 0, {}, apres_A},      // the neutral row numbered 1: nothing
        {-1, 4, 1, apres_B},      // B of rows 9 to 12
        {-1, 5, 2, apres_C},      // C of rows 13 to 17; 18 to 20 keep 6 to 8
        {19, 0, {}, apres_C},     // after C: nothing
    };
    for (const Etape &e : etapes) {
        const int ligne = e.ligne >= 0 ? e.ligne : rangee(c, e.numero);
        EXPECT_EQ(c.Button_case(ligne), e.tableau) << "row " << ligne;
        EXPECT_EQ(vue(c), e.colonne) << "row " << ligne;
    }
    EXPECT_EQ(c.nb()[0], 8);
    EXPECT_EQ(c.nb()[1], 4);
    EXPECT_EQ(c.nb()[2], 5);
    EXPECT_TRUE(c.repere_rouge());
    EXPECT_FALSE(c.survolable(18));
    EXPECT_EQ(c.tot_list_nb_nb_ABC()[1], paires({{2, 2}, {1, 1}}));
    EXPECT_EQ(c.tot_list_nb_nb_ABC()[2], paires({{3, 2}, {2, 1}, {1, 1}}));
}

// Only the last bracket chosen can be erased; its rows are neutral again,
// numbered from 1 after the brackets left, and the red mark goes.
TEST(ChoixTableaux, eraseGoesInReverseOrder)
{
    Choix c = choix_de(20);
    c.Button_case(rangee(c, 8));
    c.Button_case(rangee(c, 4));
    c.Button_case(rangee(c, 5));
    c.clic_cercle(2, 0); // C of 5 takes a cadrage on its first round
    ASSERT_EQ(c.list_i_cadrage()[2], 0);
    struct Etape
    {
        int b;
        bool agit;
        QString colonne;
    };
    const QString sans_C = colonne({{'b', 8, false}, {'i', 4, false}, {'.', 8, false}});
    const QString sans_B = colonne({{'b', 8, false}, {'.', 12, false}});
    const QList<Etape> etapes{
        {0, false, colonne({{'b', 8, false}, {'i', 4, false}, {'r', 5, false}, {'.', 3, true}})},
        {1, false, colonne({{'b', 8, false}, {'i', 4, false}, {'r', 5, false}, {'.', 3, true}})},
        {2, true, sans_C},
        {2, false, sans_C},
        {0, false, sans_C},
        {1, true, sans_B},
        {0, true, colonne({{'.', 20, false}})},
        {0, false, colonne({{'.', 20, false}})},
    };
    for (const Etape &e : etapes) {
        EXPECT_EQ(c.Efface(e.b), e.agit) << "bracket " << e.b;
        EXPECT_EQ(vue(c), e.colonne) << "bracket " << e.b;
        if (e.agit) {
            EXPECT_FALSE(c.nb()[e.b]);
            EXPECT_FALSE(c.list_i_cadrage()[e.b]);
            EXPECT_TRUE(c.tot_list_nb_nb_ABC()[e.b].isEmpty());
            EXPECT_FALSE(c.repere_rouge());
        }
    }
    // Chosen again, a bracket starts without cadrage.
    ASSERT_EQ(c.Button_case(9), 0);
    EXPECT_EQ(c.rounds_affiches(0), paires({{5, 5}, {3, 2}, {2, 1}, {1, 1}}));
    EXPECT_FALSE(c.list_i_cadrage()[0]);
}

// Clicks on the circles of a bracket of 12 teams, one after another: the
// cadrage stands where it can, any other click clears it.
TEST(ChoixTableaux, cadrageClicksOnTwelveTeams)
{
    Choix c = choix_de(30);
    ASSERT_EQ(c.Button_case(11), 0);
    const QList<Paire> sans = paires({{6, 6}, {3, 3}, {2, 1}, {1, 1}});
    const QList<Paire> sur_0 = paires({{4, 4}, {4, 4}, {2, 2}, {1, 1}});
    const QList<Paire> sur_1 = paires({{6, 6}, {2, 2}, {2, 2}, {1, 1}});
    struct Etape
    {
        int cercle;
        std::optional<int> cadrage;
        QList<Paire> rounds;
    };
    const QList<Etape> etapes{
        {0, 0, sur_0},   // placed
        {0, {}, sans},   // the orange circle: cleared
        {2, {}, sans},   // "2 / 1": nothing to clear
        {0, 0, sur_0},
        {2, {}, sans},   // now showing "2 / 2": cleared
        {1, 1, sur_1},
        {0, 0, sur_0},   // moved from round 1 to round 0
        {1, 1, sur_1},   // shows "4 / 4", 6 teams in R: moved
        {3, {}, sans},   // "1 / 1"
        {7, {}, sans},   // no such circle: nothing
    };
    for (const Etape &e : etapes) {
        c.clic_cercle(0, e.cercle);
        EXPECT_EQ(c.list_i_cadrage()[0], e.cadrage) << "circle " << e.cercle;
        EXPECT_EQ(c.rounds_affiches(0), e.rounds) << "circle " << e.cercle;
        EXPECT_EQ(c.tot_list_nb_nb_ABC()[0], sans);
    }
    EXPECT_EQ(c.tot_list_nb_nb(), QList<QList<Paire>>({sans}));
    c.clic_cercle(0, 1);
    EXPECT_EQ(c.tot_list_nb_nb(), QList<QList<Paire>>({sur_1}));
}

// Brackets whose size is a power of two, and a bracket of 2, take no cadrage.
TEST(ChoixTableaux, noCadrageOnPowersOfTwo)
{
    for (int n : {2, 8, 16}) {
        Choix c = choix_de(20);
        ASSERT_EQ(c.Button_case(n - 1), 0);
        EXPECT_EQ(c.rounds_affiches(0), calcul_nb_nb_suite(n));
        for (int i = 0; i < c.rounds_affiches(0).size(); ++i) {
            c.clic_cercle(0, i);
            EXPECT_FALSE(c.list_i_cadrage()[0]) << n << " teams, circle " << i;
        }
    }
    EXPECT_EQ(calcul_nb_nb_suite(2), paires({{1, 1}}));
}

// What "OK SUITE" hands over: every ranked team with its colour, the counts
// and cadrages of A, B, C, the rounds of the chosen brackets only.
TEST(ChoixTableaux, requestOfOkSuite)
{
    Choix c = choix_de(20);
    c.Button_case(rangee(c, 12));
    c.clic_cercle(0, 1);
    c.Button_case(rangee(c, 3));
    QList<int> equipes;
    for (const EntreeOrdre &e : c.list_ordre())
        equipes.append(e.numEq);
    const suite_elimination::Choix d = demande_OK_SUITE(c, 3, equipes);
    EXPECT_EQ(d.tour_max, 3);
    EXPECT_EQ(d.list_nbA_nbB_nbC, (QList<std::optional<int>>{12, 3, std::nullopt}));
    EXPECT_EQ(d.list_i_cadrage, (QList<std::optional<int>>{1, std::nullopt, std::nullopt}));
    EXPECT_EQ(d.tot_list_nb_nb, (QList<QList<Paire>>{paires({{6, 6}, {2, 2}, {2, 2}, {1, 1}}), paires({{2, 1}, {1, 1}})}));
    EXPECT_EQ(d.list_Eq_affichees, equipes);
    ASSERT_EQ(d.dico_list_repere_Eq_fg.size(), 20);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(d.dico_list_repere_Eq_fg.value(101 + k), k < 12 ? "blue" : k < 15 ? "ivory" : "grey15") << k;
}

} // namespace fichier_ChoixTableauxABCTest
