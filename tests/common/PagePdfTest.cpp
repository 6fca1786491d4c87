/*
 * Tests PagePdf by writing PDFs under a temporary root and reading them back with Poppler tools
 * through the LecturePdf helpers. Drawing coordinates are in points from the page's bottom-left
 * corner, while the word boxes read back are measured from the top, hence the 842 - y and 595 - y
 * in the checks. Some cases check layout: page count, text positions, alignment, narrowing inside
 * the margins, fonts, shapes and images. The others check that a failed creation or save throws
 * CarreauError and leaves no extra file, and that a dropped document leaves an older file
 * untouched.
 */
#include "common/Erreur.h"
#include "common/PagePdf.h"
#include "common/Polices.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <functional>

namespace fichier_PagePdfTest {

namespace {

// A file that cannot be opened reads as empty, so a missing file fails a content check instead of
// throwing.
QByteArray contenu(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden entries are listed too, so a leftover hidden temporary file would make the listing checks
// fail.
QStringList entrees(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QImage carreRouge()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

using PagePdfTest = RacineTemporaire;

TEST_F(PagePdfTest, textsInSeveralFontsLandWhereTheyAreDrawn)
{
    const QString pdf = racine() + "/sortie/portrait.pdf"; // the folder is created
    {
        PagePdf page(pdf);
        // A4 portrait in points.
        EXPECT_DOUBLE_EQ(page.pageWidth(), 595);
        EXPECT_DOUBLE_EQ(page.pageHeight(), 842);
        page.showPage(); // nothing drawn yet: no blank first page
        page.setFont("Helvetica-Bold", 18);
        // The y given is the text's baseline: the check below wants 842 - 780 = 62 between the
        // word's top and bottom.
        page.drawStringInBox(50, 780, 200, "TitreHaut");
        page.setFont("Helvetica", 12);
        // With right alignment the text ends at the box's right edge: 345 + 200 = 545.
        page.drawStringInBox(345, 700, 200, "ADroite", Alignement::Droite);
        // Centred in the box: 197.5 + 200 / 2 = 297.5, the middle of the page.
        page.drawStringInBox(197.5, 600, 200, "AuCentre", Alignement::Centre);
        page.setFont("Times-Roman", 12);
        page.drawStringInBox(50, 420, 200, "MilieuTimes");
        page.setFont("Cambria", 14);
        page.drawStringInBox(300, 420, 200, "EnCambria");
        page.setFont("Courier", 10);
        page.drawStringInBox(50, 60, 200, "BasCourier");
        page.setLineWidth(0.5);
        page.setStrokeColor("darkblue");
        page.line(50, 410, 545, 410);
        page.rect(40, 50, 200, 30);
        page.roundRect(40, 590, 515, 30, 6);
        page.drawImage(carreRouge(), 450, 50, 60, 60);
        page.showPage();
        page.setFont("Helvetica", 12);
        page.drawStringInBox(50, 800, 300, "Deuxième page : équipes");
        page.showPage(); // a last showPage adds no blank page, nor a second one
        page.showPage();
        page.save();
    }

    const QString info = QString::fromUtf8(outilPoppler("pdfinfo", {pdf}));
    // Two pages, although showPage was called four times.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +2\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size: +595 x 842 pts"))) << info.toStdString();

    // pdftotext separates pages with a form feed.
    const QStringList pages = QString::fromUtf8(outilPoppler("pdftotext", {"-layout", pdf, "-"})).split('\f');
    ASSERT_GE(pages.size(), 2);
    const QString &p1 = pages[0];
    QList<qsizetype> ordre;
    // The words are listed from the highest baseline down, so in layout text each one must come
    // after the previous one. EnCambria is left out because it shares a line with MilieuTimes.
    for (const char *mot : {"TitreHaut", "ADroite", "AuCentre", "MilieuTimes", "BasCourier"})
        ordre.append(p1.indexOf(QLatin1String(mot)));
    // Only the first index is checked for presence; a later missing word gives -1 and breaks the
    // order check.
    EXPECT_GE(ordre.front(), 0) << p1.toStdString();
    EXPECT_TRUE(std::is_sorted(ordre.begin(), ordre.end())) << p1.toStdString();
    EXPECT_TRUE(pages[1].contains("Deuxième page : équipes")) << pages[1].toStdString();

    // Positions: left, right and centred alignment at the baseline asked for.
    const QList<Mot> liste = motsPdf(pdf);
    const Mot titre = trouveMot(liste, "TitreHaut");
    EXPECT_NEAR(titre.xMin, 50, 1);
    EXPECT_LT(titre.yMin, 842 - 780);
    EXPECT_GT(titre.yMax, 842 - 780);
    const Mot droite = trouveMot(liste, "ADroite");
    EXPECT_NEAR(droite.xMax, 545, 1);
    // The drawn width must match the width Polices computes, within half a point.
    EXPECT_NEAR(droite.xMax - droite.xMin, Polices::largeurTexte("ADroite", "Helvetica", 12), 0.5);
    const Mot centre = trouveMot(liste, "AuCentre");
    EXPECT_NEAR((centre.xMin + centre.xMax) / 2, 297.5, 1);
    const Mot bas = trouveMot(liste, "BasCourier");
    EXPECT_NEAR(bas.xMax - bas.xMin, 60, 0.5); // Courier 10: 6 points a character
    EXPECT_LT(bas.yMin, 842 - 60);
    EXPECT_GT(bas.yMax, 842 - 60);
    EXPECT_EQ(trouveMot(liste, "équipes").page, 2);

    const QByteArray polices = outilPoppler("pdffonts", {pdf});
    // Each of these font names must appear in the pdffonts listing.
    for (const char *police : {"LiberationSans-Bold", "LiberationSans", "LiberationSerif", "LiberationMono", "Caladea"})
        EXPECT_TRUE(polices.contains(police)) << police << "\n" << polices.toStdString();

    const QByteArray images = outilPoppler("pdfimages", {"-list", pdf});
    EXPECT_EQ(images.count("\n"), 3) << images.toStdString(); // two heading lines, one image
}

// A printout draws onto the interface; the PDF page is one surface.
void dessineEntete(SurfaceDessin &surface)
{
    // Draws only through SurfaceDessin. On a landscape page the box starts at 842 - 60 = 782,
    // which is where the left-aligned "1" is expected.
    surface.setFont("Helvetica", 12);
    surface.drawStringInBox(surface.pageWidth() - 60, surface.pageHeight() - 25, 60, "1 / 3");
    surface.setFont("Helvetica-Bold", 18);
    // Centred in a box 800 wide starting at 20.6, which puts the middle at 420.6.
    surface.drawStringInBox(20.6, 17.5 * unites::cm, 800, "CLASSEMENT", Alignement::Centre);
}

TEST_F(PagePdfTest, landscapePageIsWideAndMeasuredFromItsBottomLeft)
{
    const QString pdf = racine() + "/paysage.pdf";
    {
        PagePdf page(pdf, QPageLayout::Landscape);
        EXPECT_DOUBLE_EQ(page.pageWidth(), 842);
        EXPECT_DOUBLE_EQ(page.pageHeight(), 595);
        dessineEntete(page);
        page.save();
    }
    EXPECT_TRUE(QString::fromUtf8(outilPoppler("pdfinfo", {pdf})).contains(QRegularExpression("Page size: +842 x 595 pts")));
    const QList<Mot> liste = motsPdf(pdf);
    // "1 / 3" is read back as separate words; "1" starts the box.
    const Mot numero = trouveMot(liste, "1");
    EXPECT_NEAR(numero.xMin, 782, 1);
    EXPECT_LT(numero.yMin, 25);
    EXPECT_GT(numero.yMax, 25);
    const Mot titre = trouveMot(liste, "CLASSEMENT");
    EXPECT_NEAR((titre.xMin + titre.xMax) / 2, 420.6, 1);
    // The baseline sits 17.5 cm (about 496 points) above the bottom, so at 595 - 496 from the top.
    EXPECT_LT(titre.yMin, 595 - 17.5 * unites::cm);
    EXPECT_GT(titre.yMax, 595 - 17.5 * unites::cm);
}

// A box that runs past an edge of the page ends at its margin: a text too
// long for what is left (a long club or player name) lies whole inside it,
// narrowed; one too long for that even at the narrowest is cut and ends with
// "…"; a text that fits is drawn where asked.
TEST_F(PagePdfTest, aTextRunningPastThePageIsNarrowedInsideItsMargins)
{
    const QString pdf = racine() + "/long.pdf";
    const QString club = QStringLiteral("ASSOCIATION BOULISTE DES AMIS DE LA PETANQUE DU QUARTIER SAINT-JEAN");
    {
        PagePdf page(pdf);
        page.setFont("Helvetica-Bold", 14);
        // The box runs from 100 to 700, past the right edge at 595, so the text must be narrowed
        // inside the right margin.
        page.drawStringInBox(100, 780, 600, "DROITE " + club);
        // The box runs from -50 to 560, so its right-aligned text must be narrowed without
        // crossing the left margin.
        page.drawStringInBox(-50, 700, 610, club + " GAUCHE", Alignement::Droite);
        // The box runs past both edges. Two club names do not fit even at the narrowest, so the
        // text is cut and ends with "…"; one SAINT-JEAN from this line plus the two above make the
        // three counted.
        page.drawStringInBox(-200, 620, 995, "CENTRE " + club + " " + club, Alignement::Centre);
        // Fits as it is, so it is drawn at x = 50, unchanged.
        page.drawStringInBox(50, 540, 100, "Tient");
        page.setFont("Helvetica", 10);
        // The box from 100 to 220 lies inside the page, but the text is too long even narrowed. It
        // must start at 100, stay at or before 220.5, and end with "…".
        page.drawStringInBox(100, 460, 120, "BOITE " + club, Alignement::Droite);
        page.save();
    }
    // No word may lie outside the printable area, checked with half a point of slack on the
    // margin.
    EXPECT_EQ(motsHorsPage(pdf, PagePdf::MARGE - 0.5), QStringList());
    const QString texte = pagesPdf(pdf).join(' ').simplified();
    for (const QString &attendu : {"DROITE " + club, club + " GAUCHE"})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << " dans " << texte.toStdString();
    const QList<Mot> mots = motsPdf(pdf);
    EXPECT_TRUE(texte.contains("CENTRE " + club + " ASSOCIATION")) << texte.toStdString();
    EXPECT_TRUE(tousLesMots(mots, "SAINT-JEAN").size() == 3) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("…"))) << texte.toStdString();
    EXPECT_NEAR(trouveMot(mots, "Tient").xMin, 50, 1);
    // Right-aligned in its box, narrowed to the floor and cut.
    const Mot boite = trouveMot(mots, "BOITE");
    EXPECT_NEAR(boite.xMin, 100, 1);
    QString ligne;
    for (const Mot &m : mots)
        if (std::abs(m.yMin - boite.yMin) < 1) {
            EXPECT_LE(m.xMax, 220.5) << m.texte.toStdString();
            ligne += m.texte + ' ';
        }
    EXPECT_TRUE(ligne.trimmed().endsWith(QStringLiteral("…"))) << ligne.toStdString();
}

// A text asked in a margin, or beyond the page, is brought inside the
// printable area and kept, whichever way it is placed: none is dropped.
TEST_F(PagePdfTest, aTextPlacedInAMarginIsBroughtInsideAndKept)
{
    const QString pdf = racine() + "/marges.pdf";
    struct Cas
    {
        QString mot;
        std::function<void(PagePdf &, double y)> dessine;
    };
    // Each case starts its text in a margin or off the page: 590 and 585 in the right margin, 700
    // beyond the page, a centred box whose middle is at 683, and boxes ending at -20 or 0 on the
    // left.
    const QList<Cas> cas{
        {"GaucheDansLaMargeDroite",
         [](PagePdf &p, double y) { p.drawStringInBox(590, y, 200, "GaucheDansLaMargeDroite"); }},
        {"GaucheHorsDeLaPage", [](PagePdf &p, double y) { p.drawStringInBox(700, y, 200, "GaucheHorsDeLaPage"); }},
        {"CentreDansLaMarge",
         [](PagePdf &p, double y) { p.drawStringInBox(583, y, 200, "CentreDansLaMarge", Alignement::Centre); }},
        {"DroiteHorsDeLaPage",
         [](PagePdf &p, double y) { p.drawStringInBox(-170, y, 150, "DroiteHorsDeLaPage", Alignement::Droite); }},
        {"BoiteDansLaMargeDroite",
         [](PagePdf &p, double y) { p.drawStringInBox(585, y, 120, "BoiteDansLaMargeDroite"); }},
        {"BoiteDansLaMargeGauche",
         [](PagePdf &p, double y) { p.drawStringInBox(-150, y, 150, "BoiteDansLaMargeGauche", Alignement::Droite); }},
    };
    {
        PagePdf page(pdf);
        page.setFont("Helvetica", 12);
        double y = 800;
        for (const Cas &c : cas) {
            c.dessine(page, y);
            y -= 40;
        }
        page.save();
    }
    // Each word must be inside the printable area and appear exactly once, neither dropped nor
    // drawn twice.
    EXPECT_EQ(motsHorsPage(pdf, PagePdf::MARGE - 0.5), QStringList());
    const QList<Mot> mots = motsPdf(pdf);
    for (const Cas &c : cas)
        EXPECT_EQ(tousLesMots(mots, c.mot).size(), 1) << c.mot.toStdString();
}

// Shapes, colours, transparency, dashes and images, read back from a
// rendering at 72 dots per inch (one pixel per point).
TEST_F(PagePdfTest, shapesAndColoursArePaintedWhereAsked)
{
    const QString pdf = racine() + "/formes.pdf";
    {
        PagePdf page(pdf);
        page.setFillColor("darkorange");
        // With flags false then true, the shape is filled without an outline; the samples below
        // expect a filled rectangle.
        page.rect(100, 100, 50, 40, false, true);
        // Black at half opacity over a white page renders as mid grey (128).
        page.setFillColor("black", 0.5);
        page.rect(300, 100, 50, 50, false, true);
        page.setStrokeColor("green");
        page.setLineWidth(6);
        page.line(100, 300, 400, 300);
        page.setFillColor("grey30");
        page.roundRect(100, 500, 100, 60, 15, false, true);
        page.drawImage(carreRouge(), 300, 500, 60, 60);
        page.setStrokeColor("black");
        page.setLineWidth(4);
        page.setDash(10, 10);
        page.line(100, 700, 300, 700);
        page.setDash();
        page.line(100, 750, 300, 750);
        page.save();
    }
    // Renders the single page at 72 dpi into rendu.png, one pixel per point.
    outilPoppler("pdftoppm", {"-r", "72", "-singlefile", "-png", pdf, racine() + "/rendu"});
    const QImage rendu(racine() + "/rendu.png");
    ASSERT_EQ(rendu.size(), QSize(595, 842));
    const auto pixel = [&](int x, int y) { return rendu.pixelColor(x, 842 - y); }; // y from the bottom
    const auto proche = [](QColor a, QColor b, int tolerance) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
               && std::abs(a.blue() - b.blue()) <= tolerance;
    };
    struct Cas
    {
        int x, y;
        QColor attendu;
        int tolerance;
    };
    // The dash pattern starts at x = 100 with 10 points on and 10 off, so 105 and 125 are black
    // and 115 is white.
    const Cas cas[] = {
        {125, 120, QColor(0xFF, 0x8C, 0x00), 2}, // filled rect, its lower-left corner at (100, 100)
        {125, 145, Qt::white, 2},                // above its top
        {95, 120, Qt::white, 2},                 // left of it
        {325, 125, QColor(128, 128, 128), 3},    // black at half opacity
        {250, 300, QColor(0x00, 0x80, 0x00), 2}, // "green" of a PDF
        {250, 305, Qt::white, 2},                // the line is 6 points wide
        {150, 530, QColor(0x4D, 0x4D, 0x4D), 2}, // rounded rect
        {101, 501, Qt::white, 2},                // cut corner
        {330, 530, Qt::red, 12},                 // image (stored as JPEG)
        {105, 700, Qt::black, 2},                // dash on (0 to 10)
        {115, 700, Qt::white, 2},                // dash off (10 to 20)
        {125, 700, Qt::black, 2},
        {115, 750, Qt::black, 2},                // solid again
    };
    for (const Cas &c : cas)
        EXPECT_TRUE(proche(pixel(c.x, c.y), c.attendu, c.tolerance))
            << "(" << c.x << ", " << c.y << "): " << pixel(c.x, c.y).name().toStdString() << " au lieu de "
            << c.attendu.name().toStdString();
}

TEST_F(PagePdfTest, imageFileKeptInProportionOrReportedMissing)
{
    const QString png = racine() + "/verso.png";
    QImage large(40, 20, QImage::Format_RGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(png));
    const QString pdf = racine() + "/image.pdf";
    {
        PagePdf page(pdf);
        // A 40x20 image kept in proportion in a 100x100 box becomes 100x50, centred vertically.
        EXPECT_TRUE(page.drawImageFile(png, 100, 100, 100, 100, true)); // 100 x 50, centred: y 125 to 175
        // A missing file returns false and draws nothing.
        EXPECT_FALSE(page.drawImageFile(racine() + "/absente.png", 300, 100, 100, 100));
        page.save();
    }
    outilPoppler("pdftoppm", {"-r", "72", "-singlefile", "-png", pdf, racine() + "/rendu"});
    const QImage rendu(racine() + "/rendu.png");
    ASSERT_FALSE(rendu.isNull());
    // The middle of the image is blue; 115 and 185 lie in the empty bands above and below it.
    EXPECT_LT(rendu.pixelColor(150, 842 - 150).red(), 40);
    EXPECT_GT(rendu.pixelColor(150, 842 - 150).blue(), 200);
    EXPECT_EQ(rendu.pixelColor(150, 842 - 115), QColor(Qt::white));
    EXPECT_EQ(rendu.pixelColor(150, 842 - 185), QColor(Qt::white));
}

TEST_F(PagePdfTest, fileThatCannotBeCreatedThrowsAndLeavesNothing)
{
    // A regular file sits where the PDF's folder would have to be created.
    ecritFichier("fichier", "un fichier ordinaire");
    EXPECT_THROW(PagePdf(racine() + "/fichier/liste.pdf"), CarreauError);
    // The failed constructor must leave that file alone and create nothing beside it.
    EXPECT_EQ(entrees(racine()), QStringList{"fichier"});
    EXPECT_EQ(contenu(racine() + "/fichier"), "un fichier ordinaire");
}

TEST_F(PagePdfTest, failedSaveThrowsAndLeavesNoHalfFile)
{
    const QString pdf = racine() + "/pdf/liste.pdf";
    PagePdf page(pdf);
    page.drawStringInBox(50, 50, 200, "texte");
    // The place of the file is taken by a folder: the final rename fails.
    ASSERT_TRUE(QDir().mkpath(pdf + "/dedans"));
    try {
        page.save();
        FAIL() << "save() a réussi";
    } catch (const CarreauError &e) {
        EXPECT_TRUE(e.message().contains("liste.pdf")) << e.message().toStdString();
    }
    // No temporary file may be left next to the folder that took the PDF's name.
    EXPECT_EQ(entrees(racine() + "/pdf"), QStringList{"liste.pdf"});
    EXPECT_EQ(entrees(pdf), QStringList{"dedans"});
}

TEST_F(PagePdfTest, documentDroppedBeforeSaveKeepsTheOlderFile)
{
    const QString pdf = ecritFichier("pdf/liste.pdf", "ancienne liste");
    try {
        // The page is destroyed during unwinding without save, so the older file must stay as it
        // was.
        PagePdf page(pdf);
        page.drawStringInBox(50, 50, 200, "nouvelle liste");
        throw CarreauError("arrêt pendant la mise en page");
    } catch (const CarreauError &) {
    }
    EXPECT_EQ(contenu(pdf), "ancienne liste");
    EXPECT_EQ(entrees(racine() + "/pdf"), QStringList{"liste.pdf"});

    // A saved page then replaces the older file, and no other file is left in the folder.
    PagePdf page(pdf);
    page.drawStringInBox(50, 50, 200, "nouvelle liste");
    page.save();
    EXPECT_TRUE(contenu(pdf).startsWith("%PDF"));
    EXPECT_EQ(entrees(racine() + "/pdf"), QStringList{"liste.pdf"});
}

} // namespace fichier_PagePdfTest
