/*
 * Checks the printing of pool cards by Imprime_CartonPoules_avec_traits_vierge, along with the
 * choix_cartons helpers that pick pools or blank sheets. The fixture builds arguments for 22 teams
 * in pools, with a title and 9 rounds. Each test computes the three stacks of cards, and most also
 * print a PDF and read back its words, pages and positions. The tests cover stack order and
 * placement, the club line taken from the licence dictionary, byes in a pool of three, struck-out
 * round rows, blank cards, and the parsing of typed pool lists and sheet counts.
 */
#include "common/ValueFile.h"
#include "printing/DocumentPdf.h"
#include "printing/Imprime_CartonPoules_avec_traits_vierge.h"
#include "printing/cartons_test.h"
#include "printing/choix_cartons.h"
#include "printing/travaux_pdf.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

namespace fichier_CartonsPoulesTest {

namespace cartons = Imprime_CartonPoules_avec_traits_vierge;
using namespace cartons_test;

namespace {

// Every test here starts from arguments(), which it may edit further.
class CartonsPoules : public ConcoursTemporaire
{
protected:
    cartons::Arguments arguments()
    {
        cartons::Arguments a;
        a.path_concours = P;
        a.datac_partie_0 = poules_de_22();
        a.motif = QStringLiteral("Challenge Martin");
        a.nbParties = 9;
        return a;
    }
};

} // namespace

TEST_F(CartonsPoules, TwentyTwoTeamsCutIntoThreeStacksInOrder)
{
    QCborMap dico;
    // Each player maps to licence, name, club and two numbers; the club line printed for that
    // player is built from these.
    dico.insert(joueur(1), ValueFile::fromStringList({"L1", joueur(1), "BOULE DORÉE", "013", "0042"}));
    dico.insert(joueur(2), ValueFile::fromStringList({"L2", joueur(2), "AMICALE", "084", ""}));
    ValueFile::write(P + "/dico_nom__licence_club_numcomite_numclub.pickle", dico);

    const cartons::Init_imprimante sortie(arguments());
    const cartons::Piles piles = sortie.calcul_list_data_Carton();
    // 22 teams plus two blank cards give 24 cards, eight per stack.
    ASSERT_EQ(piles.A.size(), 8);
    // Stack A holds the first cards by name in ascending order, stack C the
    // last ones, then two blank cards.
    QStringList ordre;
    for (const QList<cartons::Carton> *pile : {&piles.A, &piles.B, &piles.C})
        for (qsizetype k = pile->size() - 1; k >= 0; --k)
            ordre.append(pile->at(k).value(0));
    QStringList attendu;
    for (int t = 22; t >= 1; --t)
        attendu.append(joueur(t));
    attendu << QString() << QString();
    EXPECT_EQ(ordre, attendu);

    const QString pdf = racine() + "/cartons.pdf";
    sortie.commandement(DocumentPdf::fabrique(pdf));
    const QList<Mot> mots = motsImprimes(pdf);
    const QStringList pages = pagesPdf(pdf);
    ASSERT_EQ(pages.size(), 8);
    // Every team on one card, in the stack and place its reference names.
    for (int t = 1; t <= 22; ++t) {
        const QList<Mot> noms = tousLesMots(mots, joueur(t));
        ASSERT_EQ(noms.size(), 1) << t;
        // Team 22 has rank 0, so stack A, card 1, page 8. Team 1 has rank 21, so stack C (21/8 =
        // 2), card 6 (21 mod 8 + 1), page 3.
        const int rang = 22 - t; // 0 for the first card
        const int pile = rang / 8;
        const int numero = rang % 8 + 1;
        EXPECT_EQ(noms[0].page, 8 - numero + 1) << t;
        // Stacks are laid out in columns about 280 points wide, so the x position gives the stack.
        EXPECT_EQ(int(noms[0].xMin) / 280, pile) << t;
        const QString ligne = pages[noms[0].page - 1];
        EXPECT_TRUE(ligne.contains(QStringLiteral("%1 %2").arg(QStringLiteral("ABC")[pile]).arg(numero))) << t;
    }
    // The title appears on all 24 cards, the two blanks included.
    EXPECT_EQ(tousLesMots(mots, QStringLiteral("Challenge")).size(), 24);
    EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("Club: 013/BOULE DORÉE")));
    // For the entry whose last number is empty, the test expects dashes instead of a number.
    EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("Club: -------/AMICALE")));
    for (const char *texte : {"Equipe N° 1", "Poule N°:", "Gagnants T1", "Perdants T2", "Barrage T2", "Adversaire"})
        EXPECT_TRUE(pages.join(QString()).contains(QString::fromUtf8(texte))) << texte;
}

TEST_F(CartonsPoules, PoolOfThreeCarriesItsByeOnEveryCard)
{
    cartons::Arguments a = arguments();
    a.datac_partie_0 = {partie(7, 8, 3, 12), partie(9, 0, 3, 0)};
    a.datac_partie_0[1][champ::jeu] = QStringLiteral("--------");
    // With cards ranked by number, stacks A, B and C begin with teams 7, 8 and 9.
    a.classement = QStringLiteral("par_numero");
    const cartons::Piles piles = cartons::Init_imprimante(a).calcul_list_data_Carton();
    // Three cards, no card for the bye; 9 before 10 by team number.
    EXPECT_EQ(piles.A.first().value(0), QStringLiteral("7"));
    EXPECT_EQ(piles.B.first().value(0), QStringLiteral("8"));
    EXPECT_EQ(piles.C.first().value(0), QStringLiteral("9"));

    const QString pdf = racine() + "/trois.pdf";
    cartons::Init_imprimante(a).commandement(DocumentPdf::fabrique(pdf));
    const QString texte = pagesPdf(pdf).join(QString());
    // The bye's "--------" lane and the word IMPAIR are expected on the cards, as is the score
    // range 12 - 13.
    for (const char *attendu : {"T--------", "IMPAIR", "12 - 13", "Barrage T13", "Perdants T--------"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
}

TEST_F(CartonsPoules, RoundRowsStruckOutByTheNumberOfRounds)
{
    struct Cas
    {
        int parties;
        QString cadrage;
        QList<bool> barres;
    };
    // Each case gives a round count and a cadrage flag, then the struck state of the nine round
    // rows. With 7 rounds, rows 1 to 5 are struck; with 12, only row 1; with 100 and cadrage,
    // none; with 9 and cadrage, rows 2 to 4.
    const QList<Cas> cas = {
        {7, "", {false, true, true, true, true, true, false, false, false}},
        {12, "", {false, true, false, false, false, false, false, false, false}},
        {100, "oui", {false, false, false, false, false, false, false, false, false}},
        {9, "oui", {false, false, true, true, true, false, false, false, false}},
    };
    for (const Cas &c : cas) {
        cartons::Arguments a = arguments();
        a.nbParties = c.parties;
        a.cadrage = c.cadrage;
        EXPECT_EQ(cartons::Init_imprimante(a).rangs_barres(), c.barres) << c.parties;
    }
}

TEST_F(CartonsPoules, BlankCardsAndNoReferenceForAHundredRounds)
{
    cartons::Arguments a = arguments();
    // Two games with every field empty, and no title, give cards with nothing to fill in.
    a.datac_partie_0 = {nouveau_datac(), nouveau_datac()};
    for (datac &l : a.datac_partie_0)
        l.fill(QString());
    a.motif.clear();
    a.nbParties = 100;
    const cartons::Piles piles = cartons::Init_imprimante(a).calcul_list_data_Carton();
    EXPECT_EQ(piles.A.size(), 2);
    const QString pdf = racine() + "/vierges.pdf";
    cartons::Init_imprimante(a).commandement(DocumentPdf::fabrique(pdf));
    const QStringList pages = pagesPdf(pdf);
    ASSERT_EQ(pages.size(), 2);
    // Three cards per page, and with 100 rounds no stack reference such as "A 1" is printed.
    EXPECT_EQ(pages[0].count(QStringLiteral("Equipe N°")), 3);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("A 1")));
}

TEST(ChoixCartons, poolsTypedAsNumbersAndRanges)
{
    const QList<int> poules = choix_cartons::numeros_des_poules(poules_de_22());
    // The 22 teams of the fixture fall into six pools.
    ASSERT_EQ(poules, (QList<int>{1, 2, 3, 4, 5, 6}));
    const QList<std::pair<QString, std::variant<QList<int>, QString>>> cas = {
        {"2, 5-6", QList<int>{2, 5, 6}},
        {" 6 2 à 3;2 ", QList<int>{2, 3, 6}},
        {"1 - 6", QList<int>{1, 2, 3, 4, 5, 6}},
        {"", QStringLiteral(" Aucune poule choisie ")},
        {" , ", QStringLiteral(" Aucune poule choisie ")},
        {"2 x", QStringLiteral(" « x » n'est pas un numéro de poule ")},
        {"5-3", QStringLiteral(" « 5-3 » n'est pas un numéro de poule ")},
        {"-3", QStringLiteral(" « -3 » n'est pas un numéro de poule ")},
        {"0", QStringLiteral(" « 0 » n'est pas un numéro de poule ")},
        {"4-9", QStringLiteral(" La poule n° 7 n'existe pas ")},
    };
    for (const auto &[texte, attendu] : cas)
        EXPECT_EQ(choix_cartons::lecture_poules(texte, poules), attendu) << qPrintable(texte);
}

// The chosen pools give the cards of their teams alone, a pool of three
// included; blank sheets give three blank cards each.
TEST_F(CartonsPoules, ChosenPoolsAndBlankSheets)
{
    const cartons::Piles piles =
        cartons::Init_imprimante(choix_cartons::des_poules(arguments(), {2, 6})).calcul_list_data_Carton();
    QStringList equipes;
    for (const QList<cartons::Carton> *pile : {&piles.A, &piles.B, &piles.C})
        for (const cartons::Carton &c : *pile)
            equipes.append(c.value(1));
    equipes.sort();
    // Pools 2 and 6 give teams 5–8 and 20–22 plus two blank cards; the sort compares strings,
    // which is why "20" comes before "5".
    EXPECT_EQ(equipes, (QStringList{"", "", "20", "21", "22", "5", "6", "7", "8"}));

    for (const auto &[texte, attendu] : QList<std::pair<QString, std::variant<int, QString>>>{
             {"2", 2}, {" 50 ", 50}, {"0", QStringLiteral(" Nombre de feuilles : de 1 à 50 ")},
             {"51", QStringLiteral(" Nombre de feuilles : de 1 à 50 ")}, {"2a", QStringLiteral(" Nombre de feuilles : de 1 à 50 ")},
             {"", QStringLiteral(" Nombre de feuilles : de 1 à 50 ")}})
        EXPECT_EQ(choix_cartons::lecture_nb_feuilles(texte), attendu) << qPrintable(texte);
    const cartons::Arguments vierges = choix_cartons::vierges(arguments(), 2);
    EXPECT_TRUE(vierges.motif.isEmpty());
    const cartons::Piles blanches = cartons::Init_imprimante(vierges).calcul_list_data_Carton();
    // Two sheets give six blank cards, two per stack, each of ten empty fields.
    ASSERT_EQ(blanches.A.size(), 2);
    for (const QList<cartons::Carton> *pile : {&blanches.A, &blanches.B, &blanches.C})
        for (const cartons::Carton &c : *pile)
            EXPECT_EQ(c, cartons::Carton(10, QString()));
}

} // namespace fichier_CartonsPoulesTest
