/*
 * Tests the games-sheet layout Init_imprimante. Each sheet is printed to a PDF in a temporary root
 * and read back as words with positions. These are checked against the rows and columns that
 * geometrie() reports, so that each game's names and team numbers stay in place. A table of cases
 * checks orientation, page count and games per page, and invalid arguments must throw.
 */
#include "common/Erreur.h"
#include "printing/DocumentPdf.h"
#include "printing/Imprime_parties.h"
#include "printing/parties_test.h"
#include "printing/travaux_pdf.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QRegularExpression>

namespace fichier_ImprimePartiesTest {

using namespace parties_test;
using Imprime_parties::Arguments;
using Imprime_parties::Init_imprimante;

namespace {

// Mot.page counts from 1, hence page + 1. Half a point of slack is allowed above and below the
// row.
bool dansLaRangee(const Mot &m, int page, double haut, double hauteur)
{
    return m.page == page + 1 && m.yMin >= haut - 0.5 && m.yMax <= haut + hauteur + 0.5;
}

// Every name "J<t>n<k>" and team number of a game lies within its game's row
// and its column: nothing of a game runs into the next one.
void verifieRangees(const Init_imprimante &sheet, const tour_datac &partie, const QList<Mot> &mots)
{
    const Imprime_parties::Geometrie &g = sheet.geometrie();
    for (qsizetype i = 0; i < partie.size(); ++i) {
        // The first page holds par_page_premiere games and every later page holds
        // par_page_suivantes. With 12 and 14, game 20 falls on page 1 + (20 - 12) / 14 = 1, at row
        // z = 8.
        const int page = i < g.par_page_premiere ? 0 : 1 + int((i - g.par_page_premiere) / g.par_page_suivantes);
        const qsizetype z = page == 0 ? i : (i - g.par_page_premiere) % g.par_page_suivantes;
        // The top of the row is the page's first row plus z row heights.
        const double haut = (page == 0 ? g.haut_premiere : g.haut_suivantes) + z * g.hauteur_ligne;
        // Side A starts at column b with its fields at offset 0. Side B starts at column d with
        // its fields offset by champ::B.
        for (const auto &[cote, debut] : {std::pair{0, g.b}, std::pair{champ::B, g.d}}) {
            const QString numero = partie.at(i).value(champ::numEqA + cote);
            // A bye side has no names or number of its own to place.
            if (numero == IMPAIR)
                continue;
            const QStringList noms = partie.at(i).value(champ::noms1a4A + cote).split(',');
            for (const QString &nom : noms) {
                const Mot m = trouveMot(mots, nom.trimmed());
                EXPECT_TRUE(dansLaRangee(m, page, haut, g.hauteur_ligne)) << nom.toStdString();
                // Names start past 13 × mmH from the column's start, leaving room for the team
                // number, which must lie within 15 × mmH.
                EXPECT_GT(m.xMin, debut + 13 * g.mmH - 1) << nom.toStdString();
            }
            int vus = 0;
            for (const Mot &m : tousLesMots(mots, numero))
                vus += dansLaRangee(m, page, haut, g.hauteur_ligne) && m.xMin > debut && m.xMax < debut + 15 * g.mmH;
            EXPECT_EQ(vus, 1) << "équipe " << numero.toStdString();
        }
    }
}

class ImprimeParties : public RacineTemporaire
{
protected:
    QString imprime(const Arguments &a)
    {
        const QString pdf = racine() + "/feuille.pdf";
        Init_imprimante(a).calcul_ordonnees_cadres(DocumentPdf::fabrique(pdf));
        return pdf;
    }
};

} // namespace

TEST_F(ImprimeParties, RoundOfTwentyGamesOnTwoLandscapePages)
{
    const tour_datac partie = tour(20, 2);
    const Arguments a = feuille(partie, 2);
    const Init_imprimante sheet(a);
    // Orientation 2 is landscape, as the 842 × 595 page size checked below confirms.
    EXPECT_EQ(sheet.orientation(), 2);
    EXPECT_EQ(sheet.nb_pages(), 2);
    const QString pdf = imprime(a);

    EXPECT_TRUE(QString::fromUtf8(outilPoppler("pdfinfo", {pdf})).contains(QRegularExpression("Page size: +842 x 595 pts")));
    const QStringList pages = pagesPdf(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QRegularExpression("1 ?/ ?2")));
    EXPECT_TRUE(pages[1].contains(QRegularExpression("2 ?/ ?2")));
    // Twelve games fill the first page and the remaining 8 go on the second.
    EXPECT_EQ(pages[0].count("contre"), 12);
    EXPECT_EQ(pages[1].count("contre"), 8);
    for (const char *entete : {"BOULE D'OR", "Challenge Marcel", "AVEC CARREAU Pro", "Concours n° 3 du 05/07/2025",
                                  "2ème partie", "Équipe", "Jeu"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(entete))) << entete;
    // This header line is printed on the first page only.
    EXPECT_FALSE(pages[1].contains("AVEC CARREAU Pro"));

    const QList<Mot> mots = motsImprimes(pdf);
    verifieRangees(sheet, partie, mots);
}

TEST_F(ImprimeParties, ByeWritesImpairAndTheByeLane)
{
    tour_datac partie = tour(3, 3);
    partie.append(contre_impair(3, 7, 3));
    const Arguments a = feuille(partie, 3);
    const QString pdf = imprime(a);
    const Imprime_parties::Geometrie g = Init_imprimante(a).geometrie();

    const QList<Mot> mots = motsImprimes(pdf);
    const Mot impair = trouveMot(mots, "IMPAIR");
    // IMPAIR stands at d + (1 + 2.8 × 12) × mmH, to within 1.5 points. The dashes of the bye's
    // lane lie past column e on the same line.
    EXPECT_NEAR(impair.xMin, g.d + (1 + 2.8 * 12) * g.mmH, 1.5);
    EXPECT_EQ(tousLesMots(mots, "IMPAIR").size(), 1);
    const Mot tirets = trouveMot(mots, "-------");
    EXPECT_GT(tirets.xMin, g.e);
    EXPECT_NEAR(tirets.yMin, impair.yMin, 1);
    // No word "0" appears anywhere on the sheet.
    EXPECT_TRUE(tousLesMots(mots, "0").isEmpty());
    verifieRangees(Init_imprimante(a), partie, mots);
}

// The sheet prints each team's players from their own fields: a comma keeps
// a name whole, a player named IMPAIR is printed beside the bye's IMPAIR.
TEST_F(ImprimeParties, NamesFromTheirOwnFields)
{
    tour_datac partie = {parties_test::partie(0, 1, 2, 2, 2), contre_impair(1, 3, 2)};
    Arguments a = feuille(partie, 2);
    // These names replace the generated "J<t>n<k>" ones, so none of those may appear.
    a.equipes = lignes_de_partie::NomsDesEquipes(
        {{"1", {"MARTIN, PIERRE", "DUPONT"}}, {"2", {"IMPAIR", "LEGRAND"}}, {"3", {"ROUX"}}});
    const QList<Mot> mots = motsImprimes(imprime(a));
    const Mot martin = trouveMot(mots, "MARTIN,");
    // "MARTIN, PIERRE" is one name, so PIERRE shares MARTIN's line and DUPONT starts below it.
    EXPECT_NEAR(trouveMot(mots, "PIERRE").yMin, martin.yMin, 0.5);
    EXPECT_GT(trouveMot(mots, "DUPONT").yMin, martin.yMax - 0.5);
    EXPECT_EQ(tousLesMots(mots, "IMPAIR").size(), 2); // the player, and the bye
    trouveMot(mots, "ROUX");
    EXPECT_TRUE(tousLesMots(mots, "J1n1").isEmpty());
}

TEST_F(ImprimeParties, RowsFitTheLargestSide)
{
    // A doublette with a third player: every row is sized for three names.
    tour_datac partie = tour(14, 2);
    // One side gets three names, which makes every row tall enough for three and cuts the first
    // page to 8 games.
    partie[4][champ::noms1a4A] = noms_equipe(9, 3);
    const Arguments a = feuille(partie, 2);
    const Init_imprimante sheet(a);
    EXPECT_EQ(sheet.geometrie().noms, 3);
    EXPECT_EQ(sheet.geometrie().par_page_premiere, 8);
    verifieRangees(sheet, partie, motsImprimes(imprime(a)));
}

TEST_F(ImprimeParties, PoolNumberOncePerPoolOnTheRuleBetweenItsGames)
{
    tour_datac partie = tour(4, 1);
    // Games 0 and 1 form pool P1, and games 2 and 3 form pool P2.
    for (int i = 0; i < 4; ++i)
        partie[i][champ::numPoule] = QStringLiteral("P%1").arg(i / 2 + 1);
    Arguments a = feuille(partie, 1);
    a.poules = QStringLiteral("oui");
    a.jeu_numerote = false;
    a.avec_points = QString();
    const Imprime_parties::Geometrie g = Init_imprimante(a).geometrie();
    EXPECT_FALSE(g.paysage);
    const QList<Mot> mots = motsImprimes(imprime(a));
    for (int poule = 0; poule < 2; ++poule) {
        const QList<Mot> vus = tousLesMots(mots, QStringLiteral("P%1").arg(poule + 1));
        ASSERT_EQ(vus.size(), 1);
        EXPECT_LT(vus.first().xMax, g.b);
        // The rule between a pool's two games is below game 2p, at the top of row 2p + 1. Each
        // pool's label straddles that rule and lies left of column b.
        const double regle = g.haut_premiere + (2 * poule + 1) * g.hauteur_ligne;
        EXPECT_LT(vus.first().yMin, regle);
        EXPECT_GT(vus.first().yMax, regle);
    }
}

TEST_F(ImprimeParties, ScoresInCirclesOutsideTheGrid)
{
    tour_datac partie = tour(4, 2);
    for (int i = 0; i < 4; ++i) {
        // Every side A scores 13, left of column b. Sides B score 20 to 23, with 23 printed past
        // column f.
        partie[i][champ::pointA] = QString::number(13);
        partie[i][champ::pointB] = QString::number(20 + i);
    }
    Arguments a = feuille(partie, 2);
    a.avec_points = QStringLiteral("oui");
    const Imprime_parties::Geometrie g = Init_imprimante(a).geometrie();
    const QList<Mot> mots = motsImprimes(imprime(a));
    EXPECT_EQ(tousLesMots(mots, "13").size(), 4);
    for (const Mot &m : tousLesMots(mots, "13"))
        EXPECT_LT(m.xMax, g.b);
    EXPECT_GT(trouveMot(mots, "23").xMin, g.f);
}

TEST(ImprimePartiesGeometrie, OrientationAndPages)
{
    struct Cas
    {
        int jeux, noms, orientation;
        QString poules, avec_points;
        bool jeu_numerote;
        int attendu_orientation, pages, premiere, suivantes;
    };
    // In these cases 18 games fit one portrait page and a 19th needs a second. Forty landscape
    // games take 12 + 14 + 14 = 3 pages. Pools with numbered games turn the sheet to landscape. No
    // games still give one page. One hundred games of four names take 6 + 12 × 8 = 102 places, so
    // 13 pages.
    const QList<Cas> cas = {
        {18, 2, 1, "non", "", false, 1, 1, 18, 22},
        {19, 2, 1, "non", "", false, 1, 2, 18, 22},
        {40, 2, 1, "non", "non", false, 2, 3, 12, 14},
        {9, 3, 1, "oui", "", true, 2, 2, 8, 10},
        {9, 3, 1, "oui", "", false, 1, 1, 12, 14},
        {0, 1, 2, "non", "", false, 2, 1, 14, 16},
        {100, 4, 1, "non", "oui", true, 2, 13, 6, 8},
    };
    for (const Cas &c : cas) {
        Arguments a;
        a.datac_partie = tour(c.jeux, c.noms);
        a.nb_noms = c.noms;
        a.orientation = c.orientation;
        a.poules = c.poules;
        a.avec_points = c.avec_points;
        a.jeu_numerote = c.jeu_numerote;
        const Init_imprimante sheet(a);
        EXPECT_EQ(sheet.orientation(), c.attendu_orientation) << c.jeux;
        EXPECT_EQ(sheet.nb_pages(), c.pages) << c.jeux;
        EXPECT_EQ(sheet.geometrie().par_page_premiere, c.premiere) << c.jeux;
        EXPECT_EQ(sheet.geometrie().par_page_suivantes, c.suivantes) << c.jeux;
    }
}

TEST(ImprimePartiesGeometrie, RefusesWhatIsNotLaidOut)
{
    Arguments a;
    a.nb_noms = 5;
    // Five names, A3 paper, and a pools value such as "peut-être" are each refused with
    // CarreauError.
    EXPECT_THROW(Init_imprimante{a}, CarreauError);
    a.nb_noms = 2;
    a.type_papier = QStringLiteral("A3");
    EXPECT_THROW(Init_imprimante{a}, CarreauError);
    a.type_papier = QStringLiteral("A4");
    a.poules = QStringLiteral("peut-être");
    EXPECT_THROW(Init_imprimante{a}, CarreauError);
}

} // namespace fichier_ImprimePartiesTest
