/*
 * Exercises the name tables printed for registration lists and for rotating-mêlée team sheets.
 * Pure checks cover how rows split into pages, which role letter a player gets, and the page
 * layout for three or four names. The other tests print through the two printers into PDF files
 * under a temporary root, then read back the words and their positions. Page numbers run across
 * every job of one printing. A printer given paper it does not take, or an empty list, asks its
 * document factory for nothing.
 */
#include "printing/DocumentEnregistre.h"
#include "printing/Imprime_formations_MT.h"
#include "printing/Imprime_inscriptions_melees.h"
#include "printing/listes_test.h"
#include "printing/travaux_pdf.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

namespace fichier_ListesDeNomsTest {

using namespace tableau_de_noms;
using namespace listes_test;

namespace {

// Fixture for the tests that write their PDF files under racine().
class ListesDeNoms : public RacineTemporaire
{
};

} // namespace

TEST(TableauDeNoms, PagesHoldTheirRowsAndNoEmptyLastPage)
{
    struct Cas
    {
        int noms, lignes;
        QList<int> pages;
    };
    // With three names the first page holds 29 rows and each later page 35; with four names it is
    // 18 then 21; one name is laid out like three. A page is added only for a row that overflows,
    // so 64 rows give two pages, 65 give a third page holding one row, and no rows give no page.
    const QList<Cas> cas = {{3, 0, {}},          {3, 29, {29}},         {3, 30, {29, 1}},      {3, 64, {29, 35}},
                            {3, 65, {29, 35, 1}}, {4, 18, {18}},         {4, 19, {18, 1}},      {4, 39, {18, 21}},
                            {4, 40, {18, 21, 1}}, {1, 99, {29, 35, 35}}};
    for (const Cas &c : cas) {
        const Mise_en_page m(c.noms);
        EXPECT_EQ(pagination(c.lignes, m.lignes_page1, m.lignes_pages), c.pages) << c.noms << " " << c.lignes;
    }
}

TEST(TableauDeNoms, RoleLetterFromTheColourOrTheNamePrefix)
{
    struct Cas
    {
        QString nom, couleur, lettre;
    };
    // The colour decides the letter whatever the name's prefix: red F, blue T, darkorange P. With
    // grey30 the prefix decides: ':' P, '*' F, '!' T. Without a colour, or with grey30 and no
    // prefix, there is no letter.
    const QList<Cas> cas = {{"DUPONT", "red", "F"},   {":DUPONT", "red", "F"},    {"X", "blue", "T"},
                            {"X", "darkorange", "P"}, {":DUPONT", "grey30", "P"}, {"*ANNE", "grey30", "F"},
                            {"!LUC", "grey30", "T"},  {"*ANNE", "", ""},          {"DUPONT", "grey30", ""}};
    for (const Cas &c : cas) {
        // Seventeen empty fields; the name goes in field 2, the colour in field 8, and
        // lettre_de_role is told the name's field.
        Ligne l(17, QString());
        l[2] = c.nom;
        l[8] = c.couleur;
        EXPECT_EQ(lettre_de_role(l, 2), c.lettre) << c.nom.toStdString() << " " << c.couleur.toStdString();
    }
}

TEST(TableauDeNoms, TableStandsBesideTheCentre)
{
    // Three names stay in portrait, with the first rule at 17 and the rules 34 then 170 points
    // apart; four names switch to landscape, orientation 2, 815 points wide.
    const Mise_en_page portrait(3);
    EXPECT_EQ(portrait.x1, 17);
    EXPECT_EQ(portrait.regles, (QList<int>{17, 51, 221, 391, 561}));
    EXPECT_EQ(portrait.options().orientation, 1);
    const Mise_en_page paysage(4);
    EXPECT_TRUE(paysage.paysage);
    EXPECT_EQ(paysage.options().orientation, 2);
    EXPECT_EQ(int(paysage.largeur), 815);
}

TEST_F(ListesDeNoms, RegistrationListPrintsEveryNameOnNumberedPages)
{
    Imprime_inscriptions_melees::Arguments a;
    // 65 teams of three names split 29, 35 and 1 rows, so there are three pages whose footers read
    // 1/3 to 3/3.
    a.listT = liste(65, 3);
    // Team 5's number field holds a wide string, so the test can check where it starts against the
    // rule.
    a.listT[4][0] = QStringLiteral("=====");
    a.logo = QStringLiteral("PETANQUE CLUB");
    a.dedicace = QStringLiteral("Challenge Martin");
    a.num_concours = QStringLiteral("3");
    a.date_du_concours = QStringLiteral("05/07/2025");
    a.titre_principal = QStringLiteral("INSCRIPTIONS");
    a.composition = QStringLiteral("Choisies");
    QStringList fichiers;
    Imprime_inscriptions_melees::Init_imprimante(a).commandement(travaux_pdf(racine() + "/liste", fichiers));
    ASSERT_EQ(fichiers.size(), 1);

    const QStringList pages = pagesPdf(fichiers[0]);
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(sans_blancs(pages[p]).contains(QStringLiteral("%1/3").arg(p + 1))) << p;
    for (const char *texte : {"PETANQUE CLUB", "Challenge Martin", "INSCRIPTIONS", "Concours n° 3 du 05/07/2025",
                              "Eq n°", "Nom1", "Nom3"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(texte))) << texte;
    // Only three names are printed, so there is no fourth name heading; the header texts appear on
    // the first page only.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Nom4")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("INSCRIPTIONS")));

    const QList<Mot> mots = motsImprimes(fichiers[0]);
    // Team t lands on page 1 up to 29, on page 2 up to 64 (29 + 35), and on page 3 after that.
    for (int t = 1; t <= 65; ++t)
        for (const char *lettre : {"a", "b", "c"})
            EXPECT_EQ(trouveMot(mots, QStringLiteral("N%1%2").arg(t).arg(lettre)).page, t <= 29 ? 1 : t <= 64 ? 2 : 3);
    // Numbers centred on an estimate of 2 mm a character, from the rule at 17.
    EXPECT_NEAR(tousLesMots(mots, QStringLiteral("1")).last().xMin, 17 + 14, 1);
    // The wide '=====' is expected about 2 points right of the rule at 17, and the names 2 points
    // right of the rule at 51.
    EXPECT_NEAR(trouveMot(mots, QStringLiteral("=====")).xMin, 17 + 2, 1);
    EXPECT_NEAR(trouveMot(mots, QStringLiteral("N1a")).xMin, 51 + 2, 1);
}

TEST_F(ListesDeNoms, FourNamesPrintInLandscapeWithRoleLetters)
{
    Imprime_inscriptions_melees::Arguments a;
    // Team 1's four players carry red, blue, darkorange and no colour, so they get F, T, P and no
    // letter. Team 2 has no colours and gives the unshifted name position.
    a.listT = {ligne("1", 1, 4, {"red", "blue", "darkorange", ""}), ligne("2", 2, 4)};
    a.nb_noms = 4;
    a.symbole = QStringLiteral("avec");
    a.titre_principal = QStringLiteral("COMPOSITION des équipes \"à la mêlée\"");
    QStringList fichiers;
    Imprime_inscriptions_melees::Init_imprimante(a).commandement(travaux_pdf(racine() + "/melee", fichiers));
    ASSERT_EQ(fichiers.size(), 1);
    const QStringList pages = pagesPdf(fichiers[0]);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("COMPOSITION des équipes \"à la mêlée\"")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Nom4")));
    const QList<Mot> mots = motsImprimes(fichiers[0]);
    for (const char *nom : {"N1a", "N1b", "N1c", "N1d", "N2a", "N2d"})
        trouveMot(mots, QString::fromLatin1(nom));
    // The letter stands before the name, which moves 5 points right.
    EXPECT_LT(trouveMot(mots, QStringLiteral("F")).xMax, trouveMot(mots, QStringLiteral("N1a")).xMin);
    trouveMot(mots, QStringLiteral("T"));
    trouveMot(mots, QStringLiteral("P"));
    EXPECT_NEAR(trouveMot(mots, QStringLiteral("N1a")).xMin - trouveMot(mots, QStringLiteral("N2a")).xMin, 5, 1);
    // The fourth player has no letter, so both teams' fourth names start at the same x.
    EXPECT_NEAR(trouveMot(mots, QStringLiteral("N1d")).xMin, trouveMot(mots, QStringLiteral("N2d")).xMin, 0.5);
}

TEST_F(ListesDeNoms, NothingIsPrintedOnOtherPaperOrForAnEmptyList)
{
    int travaux = 0;
    // Counts each document the printers ask for; every case below must stop before asking, so the
    // count stays 0.
    const FabriqueDocument fabrique = [&travaux](const OptionsDocument &o) {
        ++travaux;
        return std::make_unique<DocumentEnregistre>(o);
    };
    Imprime_inscriptions_melees::Arguments a;
    a.listT = liste(3, 3);
    // A3 paper, an empty registration list, Letter paper and a rotating mêlée whose only round is
    // empty are each expected to print nothing.
    a.type_papier = QStringLiteral("A3");
    Imprime_inscriptions_melees::Init_imprimante(a).commandement(fabrique);
    a.type_papier = QStringLiteral("A4");
    a.listT.clear();
    Imprime_inscriptions_melees::Init_imprimante(a).commandement(fabrique);
    Imprime_formations_MT::Arguments m;
    m.listT = {liste(4, 2)};
    m.type_papier = QStringLiteral("Letter");
    Imprime_formations_MT::Init_imprimante(m).commandement(fabrique);
    m.type_papier = QStringLiteral("A4");
    m.listT = {Liste()};
    Imprime_formations_MT::Init_imprimante(m).commandement(fabrique);
    EXPECT_EQ(travaux, 0);
}

TEST_F(ListesDeNoms, RotatingMeleePrintsOneJobPerRoundWithPagesNumberedAcross)
{
    Imprime_formations_MT::Arguments a;
    const Liste tour = liste(30, 3);
    // Four identical rounds of 30 teams are given, yet tours() is expected to hold three.
    a.listT = {tour, tour, tour, tour};
    a.logo = QStringLiteral("PETANQUE CLUB");
    a.num_concours = QStringLiteral("2");
    a.date_du_concours = QStringLiteral("06/07/2025");
    a.titre_principal = QStringLiteral("COMPOSITION des équipes \"en mêlées tournantes\"");
    const Imprime_formations_MT::Init_imprimante sortie(a);
    // 30 teams: each round gets 18 blank rows after its last team; the
    // caller's rounds stay as they were.
    ASSERT_EQ(sortie.tours().size(), 3);
    // 48 rows = 30 + 18. With 29 rows on the first page and 35 after, each round fills two pages,
    // so three jobs carry six pages numbered 1/6 to 6/6 across the files.
    EXPECT_EQ(sortie.tours()[2].size(), 48);
    EXPECT_EQ(a.listT[0].size(), 30);

    QStringList fichiers;
    sortie.commandement(travaux_pdf(racine() + "/tour", fichiers));
    ASSERT_EQ(fichiers.size(), 3);
    for (int t = 0; t < 3; ++t) {
        const QStringList pages = pagesPdf(fichiers[t]);
        ASSERT_EQ(pages.size(), 2) << t;
        EXPECT_TRUE(sans_blancs(pages[0]).contains(QStringLiteral("%1/6").arg(2 * t + 1)));
        EXPECT_TRUE(sans_blancs(pages[1]).contains(QStringLiteral("%1/6").arg(2 * t + 2)));
        // The round number t + 1 follows the title on the first page of its own file only.
        EXPECT_TRUE(pages[0].contains(QStringLiteral("mêlées tournantes\" Partie n° %1").arg(t + 1))) << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Concours n° 2 du 06/07/2025")));
        EXPECT_FALSE(pages[1].contains(QStringLiteral("Partie n°")));
        const QList<Mot> mots = motsImprimes(fichiers[t]);
        for (int e = 1; e <= 30; ++e)
            EXPECT_EQ(trouveMot(mots, QStringLiteral("N%1c").arg(e)).page, e <= 29 ? 1 : 2);
    }
}

TEST_F(ListesDeNoms, RotatingMeleeLettersFollowTheirOwnSymbol)
{
    Imprime_formations_MT::Arguments a;
    // One team of two players, red then blue, so red is the one that can give F.
    a.listT = {{ligne("1", 1, 2, {"red", "blue"})}};
    a.nb_noms = 2;
    for (const QString &symbole : {QStringLiteral("avec"), QStringLiteral("3A")}) {
        a.symbole = symbole;
        QStringList fichiers;
        Imprime_formations_MT::Init_imprimante(a).commandement(travaux_pdf(racine() + "/" + symbole, fichiers));
        ASSERT_EQ(fichiers.size(), 1);
        const QList<Mot> mots = motsImprimes(fichiers[0]);
        // The symbol "avec", which gives letters on the registration list, gives none here; only
        // "3A" prints the F.
        EXPECT_EQ(tousLesMots(mots, QStringLiteral("F")).size(), symbole == QLatin1String("3A") ? 1 : 0);
    }
}

} // namespace fichier_ListesDeNomsTest
