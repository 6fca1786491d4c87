/*
 * Checks that Polices maps font names, including PDF-style names with style suffixes, onto
 * installed metric-compatible families, and that largeurTexte measures text with the standard PDF
 * font widths. QFontInfo confirms that the family is really installed, not just requested.
 */
#include "common/Polices.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace fichier_PolicesTest {

TEST(Polices, namesResolveToMetricCompatibleFamilies)
{
    struct Cas
    {
        const char *nom;
        const char *famille;
        bool gras;
        bool italique;
    };
    // Matching ignores case and accepts "helvetic", "-Bold", "-Oblique", "-BoldOblique" and a "
    // bold" word. Unknown and empty names fall back to Liberation Sans.
    const Cas cas[] = {
        {"arial", "Liberation Sans", false, false},
        {"Arial", "Liberation Sans", false, false},
        {"helvetica", "Liberation Sans", false, false},
        {"helvetic", "Liberation Sans", false, false},
        {"Helvetica-Bold", "Liberation Sans", true, false},
        {"Helvetica-Oblique", "Liberation Sans", false, true},
        {"Helvetica-BoldOblique", "Liberation Sans", true, true},
        {"arial bold", "Liberation Sans", true, false},
        {"Times-Roman", "Liberation Serif", false, false},
        {"Times-BoldItalic", "Liberation Serif", true, true},
        {"times", "Liberation Serif", false, false},
        {"Times New Roman", "Liberation Serif", false, false},
        {"Courier", "Liberation Mono", false, false},
        {"courier", "Liberation Mono", false, false},
        {"Courier-Bold", "Liberation Mono", true, false},
        {"Cambria", "Caladea", false, false},
        {"Constantia", "Caladea", false, false},
        {"Gintronic", "Liberation Sans", false, false},
        {"vrinda", "Liberation Sans", false, false},
        {"DejaVu Sans", "DejaVu Sans", false, false},
        {"dejavu serif", "DejaVu Serif", false, false},
        {"Police Inconnue", "Liberation Sans", false, false},
        {"", "Liberation Sans", false, false},
    };
    for (const Cas &c : cas) {
        const QString nom = QString::fromUtf8(c.nom);
        EXPECT_EQ(Polices::famille(nom), QString::fromUtf8(c.famille)) << c.nom;
        // The style comes from the name alone here, and the point size passes through unchanged.
        const QFont f = Polices::police(nom, 11);
        // The family really matched, not a fontconfig substitute.
        EXPECT_EQ(QFontInfo(f).family(), QString::fromUtf8(c.famille)) << c.nom;
        EXPECT_EQ(f.bold(), c.gras) << c.nom;
        EXPECT_EQ(f.italic(), c.italique) << c.nom;
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 11);
    }
    // The explicit bold and italic arguments add that style even when the name carries none.
    EXPECT_TRUE(Polices::police("Cambria", 10, true).bold());
    EXPECT_TRUE(Polices::police("arial", 10, false, true).italic());
}

// The printouts lay out text with the widths of the standard PDF fonts
// (Helvetica, Times, Courier); the installed families must keep them.
TEST(Polices, widthsAreThoseOfTheStandardPdfFonts)
{
    struct Cas
    {
        const char *nom;
        double largeur; // "Hello" at 10 points, from the standard fonts' metrics
    };
    // Widths are in thousandths of the font size, for example Helvetica gives 722 + 556 + 222 +
    // 222 + 556 = 2278, which at 10 points is 22.78.
    const Cas cas[] = {
        {"Helvetica", 22.78},      // H 722, e 556, l 222, l 222, o 556
        {"Helvetica-Bold", 24.45}, // H 722, e 556, l 278, l 278, o 611
        {"Times-Roman", 22.22},    // H 722, e 444, l 278, l 278, o 500
        {"Courier", 30.0},         // 600 each
    };
    for (const Cas &c : cas)
        EXPECT_NEAR(Polices::largeurTexte("Hello", c.nom, 10), c.largeur, 0.05) << c.nom;
    // Width grows linearly with size, so doubling the points exactly doubles the width.
    EXPECT_NEAR(Polices::largeurTexte("Hello", "Helvetica", 20), 2 * Polices::largeurTexte("Hello", "Helvetica", 10),
                1e-9);
    // Empty text has zero width whatever the font.
    EXPECT_EQ(Polices::largeurTexte("", "Helvetica", 12), 0);
}

} // namespace fichier_PolicesTest
