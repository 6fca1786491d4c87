/*
 * Tests the printing document that turns drawing calls made in points into pages of lines and
 * texts in twips. Each test draws through DocumentEnregistre, which keeps the job it is handed,
 * and then checks the recorded pages. The tests cover the conversion of points to twips, the
 * placement of text inside its box and the printable area, the default font weight, and which pen
 * a drawing takes after a line or a text. They also cover four-corner boxes, page counting, pen
 * colour names, and the transform that puts the layout onto a printer's sheet.
 */
#include "common/Erreur.h"
#include "common/PagePdf.h"
#include "common/TexteEnBoite.h"
#include "printing/DocumentImprimante.h"
#include "printing/DocumentEnregistre.h"

#include <gtest/gtest.h>

namespace fichier_DocumentImprimanteTest {

namespace {

// Options with two different pens: the main pen is 10 wide, the line pen is Magenta and 20 wide.
// Boxes are given by two corners and text is not bold by default.
OptionsDocument avecLignes()
{
    OptionsDocument o;
    o.epaisseur_trait = 10;
    o.trait_lignes = TraitLignes{QStringLiteral("Magenta"), 20};
    o.rectangle_deux_coins = true;
    o.gras_par_defaut = false;
    return o;
}

// Reads element i of a page as a line or as a text. std::get throws std::bad_variant_access if the
// element holds the other kind, so a wrong kind fails the test.
const TraitImprime &trait(const PageImprimee &page, qsizetype i) { return std::get<TraitImprime>(page.at(i)); }
const TexteImprime &texte(const PageImprimee &page, qsizetype i) { return std::get<TexteImprime>(page.at(i)); }

} // namespace

TEST(DocumentImprimante, PointsBecomeTwipsWithYNegated)
{
    struct Cas
    {
        QList<double> points;
        QList<int> twips;
    };
    // Each point becomes 20 twips and y is negated: 10.9 gives 218 and 20.95 gives -419. The third
    // case shows that fractions are cut toward zero: 3.333 × 20 = 66.66 gives -66, not -67. The
    // last two values show 595 giving 11900 and 815 giving -16300.
    const QList<Cas> cas = {
        {{10.9, 20.95}, {218, -419}},
        {{0, 0}, {0, 0}},
        {{-1.26, 3.333, 595, 815}, {-25, -66, 11900, -16300}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(scalepos(c.points), c.twips);
}

TEST(DocumentImprimante, LinesKeepTwipsTextsWholePoints)
{
    DocumentEnregistre doc;
    doc.begin_document();
    // A line keeps the exact twips: (10.9, 20.95) gives (218, -419), which the first check reads
    // back at index 0.
    doc.line({10.9, 20.95}, {11, 21});
    // With the default options a text is moved to whole points before scaling, so (10.9, 20.95)
    // becomes (10, 20) and then (200, -400).
    doc.text({10.9, 20.95}, 100, QStringLiteral("a"));
    // An integer argument is printed as its decimal text, here "7".
    doc.text({1, 2}, 100, 7);
    doc.end_page();
    doc.end_document();
    ASSERT_EQ(doc.imprimees.size(), 1);
    const PageImprimee &p = doc.imprimees.first();
    EXPECT_EQ(trait(p, 0).de, QPoint(218, -419));
    EXPECT_EQ(texte(p, 1).position, QPoint(200, -400));
    EXPECT_EQ(texte(p, 2).texte, QStringLiteral("7"));

    // With texte_au_point_entier off, a text keeps the same exact twips as a line.
    OptionsDocument sans;
    sans.texte_au_point_entier = false;
    DocumentEnregistre exact(sans);
    exact.begin_document();
    exact.text({10.9, 20.95}, 100, QStringLiteral("a"));
    // end_document without a prior end_page still hands over the open page, which is read here as
    // the first page.
    exact.end_document();
    EXPECT_EQ(texte(exact.imprimees.first(), 0).position, QPoint(218, -419));
}

TEST(DocumentImprimante, TextsStayInTheirBoxAndThePrintableArea)
{
    // A portrait A4 area is 576 points wide.
    DocumentEnregistre doc;
    doc.begin_document();
    doc.setfont(QStringLiteral("arial"), 12);
    const QString mot = QStringLiteral("Équipe");
    const QString long_ = QStringLiteral("MÂWÉ-WÔMÈ ").repeated(8);
    // Width of the word in the current font, used to derive each case's expected bounds.
    const double l = doc.largeur_texte(mot);
    struct Cas
    {
        QPointF coin;
        double largeur;
        QString texte;
        Alignement alignement;
        double gauche, droite; // where the drawn text must lie
    };
    // Expected bounds of each case. Left alignment starts at the box's corner. Right alignment
    // ends at corner + width (300). Centre alignment sits around 200. Right and centre get one
    // point of slack on the left. A long text is held to its box (100 to 300), or to the area's
    // 576-point right edge when the box runs past it (500 + 300). It is held to 0 when the box
    // starts at -50.
    const QList<Cas> cas = {
        {{100, 0}, 200, mot, Alignement::Gauche, 100, 100 + l},
        {{100, 0}, 200, mot, Alignement::Droite, 300 - l - 1, 300},
        {{100, 0}, 200, mot, Alignement::Centre, 200 - l / 2 - 1, 200 + l / 2},
        {{100, 0}, 200, long_, Alignement::Gauche, 100, 300},
        {{500, 0}, 300, long_, Alignement::Gauche, 500, 576},
        {{-50, 0}, 100, long_, Alignement::Gauche, 0, 50},
    };
    for (const Cas &c : cas)
        doc.text(c.coin, c.largeur, c.texte, c.alignement);
    doc.end_document();
    const PageImprimee &p = doc.imprimees.first();
    // Only texts were drawn, so the page holds exactly one element per case.
    ASSERT_EQ(p.size(), size_t(cas.size()));
    for (qsizetype i = 0; i < cas.size(); ++i) {
        const TexteImprime &t = texte(p, i);
        // The position is turned back into points by dividing by 20. The drawn end adds the text's
        // width times its horizontal scale echelle.
        const double x = t.position.x() / 20.0;
        const double fin = x + doc.largeur_texte(t.texte) * t.echelle;
        EXPECT_GE(x, cas[i].gauche) << i;
        EXPECT_LE(fin, cas[i].droite + 0.01) << i;
        // Narrowing never goes below the floor; text that is still too long is cut instead.
        EXPECT_GE(t.echelle, texte_en_boite::PLANCHER) << i;
    }
    // Too long for its box: narrowed to the floor, then cut.
    EXPECT_TRUE(texte(p, 3).texte.endsWith(QStringLiteral("…")));
    // A word that fits is printed unchanged.
    EXPECT_EQ(texte(p, 0).texte, mot);
}

TEST(DocumentImprimante, FontWeightFollowsTheDefaultUnlessGiven)
{
    // Runs the checks with each default. setfont without its third argument follows
    // gras_par_defaut, while passing true gives bold whatever the default.
    for (const bool defaut : {true, false}) {
        OptionsDocument o;
        o.gras_par_defaut = defaut;
        DocumentEnregistre doc(o);
        doc.begin_document();
        doc.setfont(QStringLiteral("arial"), 12);
        doc.text({0, 0}, 100, QStringLiteral("défaut"));
        doc.setfont(QStringLiteral("arial"), 12, true);
        doc.text({0, 0}, 100, QStringLiteral("gras"));
        doc.end_document();
        const PageImprimee &p = doc.imprimees.first();
        EXPECT_EQ(texte(p, 0).police.gras, defaut);
        EXPECT_EQ(texte(p, 0).police.taille, 12);
        EXPECT_TRUE(texte(p, 1).police.gras);
    }
}

TEST(DocumentImprimante, LinePenAfterLineMainPenAfterText)
{
    DocumentEnregistre doc(avecLignes());
    doc.begin_document();
    doc.text({0, 0}, 100, QStringLiteral("t"));
    doc.rectangle({0, 0, 10, 10});   // after a text: main pen
    doc.line({0, 0}, {5, 5});        // line pen
    doc.rectangle({0, 0, 10, 10});   // after a line: line pen
    doc.end_document();
    const PageImprimee &p = doc.imprimees.first();
    // One text, then the four sides of the first box, one line, and the four sides of the second
    // box.
    ASSERT_EQ(p.size(), 1u + 4 + 1 + 4);
    // "coulamoi", the main pen's colour, is this green (see PenColoursByName), with the
    // epaisseur_trait of 10. The line pen is Magenta at 20, as set in avecLignes.
    const CrayonImprime principal{QColor(0, 175, 0), 10};
    const CrayonImprime lignes{QColor(255, 0, 255), 20};
    // Elements 1–4 are the box drawn after the text. Elements 5–9 are the line and the box drawn
    // after it.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(trait(p, i).crayon, principal);
    for (int i = 5; i <= 9; ++i)
        EXPECT_EQ(trait(p, i).crayon, lignes);
    // The two-corner box runs (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    EXPECT_EQ(trait(p, 1).de, QPoint(0, 0));
    // The corner (10, 10) is 10 points, which gives 200 twips, with y negated to -200.
    EXPECT_EQ(trait(p, 1).a, QPoint(200, 0));
    EXPECT_EQ(trait(p, 2).a, QPoint(200, -200));
    EXPECT_EQ(trait(p, 4).a, QPoint(0, 0));
}

TEST(DocumentImprimante, FourPointBoxOfAnotherSizeDrawsNothing)
{
    DocumentEnregistre doc;
    doc.begin_document();
    // Six values are neither two nor four corners, so this box adds no element.
    doc.rectangle({0, 0, 10, 0, 10, 10});
    // Four corners draw four sides, which accounts for the page's 4 elements.
    doc.rectangle({0, 0, 10, 0, 10, 10, 0, 10});
    doc.end_document();
    EXPECT_EQ(doc.imprimees.first().size(), 4u);
}

TEST(DocumentImprimante, PagesAreThoseDrawnWithoutATrailingBlankOne)
{
    DocumentEnregistre doc;
    doc.begin_document();
    for (int i = 0; i < 3; ++i) {
        doc.text({0, 0}, 100, i);
        doc.end_page();
    }
    // A further end_page on a page with nothing drawn adds no blank page.
    doc.end_page();
    doc.end_document();
    // A second end_document hands over no second job, which is why travaux is 1.
    doc.end_document();
    EXPECT_EQ(doc.travaux, 1);
    ASSERT_EQ(doc.imprimees.size(), 3);
    EXPECT_EQ(texte(doc.imprimees.at(2), 0).texte, QStringLiteral("2"));
}

TEST(DocumentImprimante, PenColoursByName)
{
    EXPECT_EQ(couleur_crayon(QStringLiteral("coulamoi")), QColor(0, 175, 0));
    EXPECT_EQ(couleur_crayon(QStringLiteral("Magenta")), QColor(255, 0, 255));
    EXPECT_EQ(couleur_crayon(QStringLiteral("Cyan")), QColor(0, 255, 255));
    // A name outside the table throws CarreauError. It throws the same way when passed to
    // begin_document as the pen colour.
    EXPECT_THROW(couleur_crayon(QStringLiteral("lightblue")), CarreauError);
    DocumentEnregistre doc;
    EXPECT_THROW(doc.begin_document(DocumentImprimante::DESC_DEFAUT(), QStringLiteral("Orange")), CarreauError);
}

// The layout's area placed on a printer's sheet keeps the PDF's margin from
// every edge of the paper and stays within what the printer prints, whatever
// its own margins, paper and orientation; it is scaled only when it must be.
TEST(DocumentImprimante, TheLayoutStandsOnTheSheetAsOnAPdf)
{
    // Cases with printer margins from 0 to 30 points, on A4, Letter and A3 paper, in both
    // orientations.
    const struct
    {
        QPageSize::PageSizeId papier;
        QPageLayout::Orientation orientation;
        double marge; // the printer's own, points
    } cas[] = {
        {QPageSize::A4, QPageLayout::Portrait, 0},  {QPageSize::A4, QPageLayout::Portrait, 10},
        {QPageSize::A4, QPageLayout::Landscape, 10}, {QPageSize::A4, QPageLayout::Portrait, 30},
        {QPageSize::Letter, QPageLayout::Portrait, 12}, {QPageSize::A3, QPageLayout::Portrait, 12},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.papier << " " << c.orientation << " " << c.marge);
        const QPageLayout page(QPageSize(c.papier), c.orientation, QMarginsF(c.marge, c.marge, c.marge, c.marge),
                               QPageLayout::Point);
        // Size of the layout's area for the orientation, placed at the origin and mapped onto the
        // sheet.
        const QSizeF voulue = DocumentImprimante::zone_a4(c.orientation == QPageLayout::Landscape);
        const QTransform t = DocumentImprimante::vers_la_feuille(page);
        const QRectF placee = t.mapRect(QRectF(QPointF(0, 0), voulue));
        const double m = std::max(PagePdf::MARGE, c.marge);
        // The allowed rectangle is the full paper less the larger of the PDF margin and the
        // printer's own margin on every side.
        const QRectF permise = QRectF(page.fullRect(QPageLayout::Point)).adjusted(m, m, -m, -m);
        // The 1e-9 widening absorbs floating-point rounding in the mapped rectangle.
        EXPECT_TRUE(permise.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(placee)) << placee.x() << "," << placee.y();
        // As large as the room allows, never enlarged.
        EXPECT_LE(t.m11(), 1.0);
        // m11 is the horizontal scale. Either the area is not scaled, or it already fills the
        // allowed width or height, so it is shrunk only as far as needed.
        EXPECT_TRUE(t.m11() == 1.0 || placee.width() > permise.width() - 1e-6 || placee.height() > permise.height() - 1e-6);
    }
}

} // namespace fichier_DocumentImprimanteTest
