#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>

// Lengths of a printout in points (1/72 inch).
namespace unites {
constexpr double cm = 72.0 / 2.54;
constexpr double mm = cm / 10.0;
} // namespace unites

// Where a text stands in its box.
enum class Alignement { Gauche, Centre, Droite };

// A text's box along a line: from x, `largeur` wide.
struct BoiteTexte
{
    double x = 0;
    double largeur = 0;
};

// The widest box centred on `centre` between `gauche` and `droite`: a text
// centred in it stands on `centre` whenever it fits.
constexpr BoiteTexte boiteCentree(double centre, double gauche, double droite)
{
    const double demi = std::max(0.0, std::min(centre - gauche, droite - centre));
    return {centre - demi, 2 * demi};
}

// What a printout draws onto: a PDF page (PagePdf) or a printer page. Every
// position is in points from the bottom-left corner of the page, x to the
// right, y upwards; texts are placed by their baseline. A surface for another
// device turns these into its own coordinates.
//
// Fonts are named as in a PDF ("Helvetica", "Helvetica-Bold",
// "Helvetica-Oblique", "Times-Roman", "Courier") or by a TrueType name
// ("arial", "Cambria"); see Polices. Colours are named as in a PDF ("black",
// "lightblue", "green" = #008000, "grey30", "#E6E6E6"); see Couleurs::couleurPdf.
// An unknown colour name draws in black.
//
// The owner of the concrete surface finishes it (PagePdf::save).
class SurfaceDessin
{
public:
    virtual ~SurfaceDessin() = default;

    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;

    // Current font for the texts drawn next (the start is Helvetica 12).
    virtual void setFont(const QString &name, double size) = 0;
    // Texts and fills use the fill colour, lines and outlines the stroke
    // colour (both start black and opaque). `alpha` from 0 (invisible) to 1.
    virtual void setFillColor(const QString &name, double alpha = 1.0) = 0;
    virtual void setFillRgb(const QColor &colour) = 0;
    virtual void setStrokeColor(const QString &name, double alpha = 1.0) = 0;
    virtual void setStrokeRgb(const QColor &colour) = 0;
    // Width of lines and outlines in points (the start is 1).
    virtual void setLineWidth(double width) = 0;
    // Dashed lines: `on` points drawn, `off` points left out; setDash() goes
    // back to solid lines.
    virtual void setDash(double on, double off) = 0;
    virtual void setDash() = 0;

    // The one way to place a text: on the baseline y inside its box, from x
    // to x + width (its column, its cell, or the page for a heading), placed
    // as `alignement` says. A text too long for its box is narrowed, then cut
    // (common/TexteEnBoite.h); the surface also keeps it within the page's
    // printable margins.
    virtual void drawStringInBox(double x, double y, double width, const QString &text,
                                 Alignement alignement = Alignement::Gauche) = 0;
    // Width of `text` in that font at that size, in points.
    virtual double stringWidth(const QString &text, const QString &fontName, double size) const = 0;

    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // (x, y) is the lower-left corner.
    virtual void rect(double x, double y, double width, double height, bool stroke = true, bool fill = false) = 0;
    virtual void roundRect(double x, double y, double width, double height, double radius, bool stroke = true,
                           bool fill = false) = 0;
    // The image stretched over the box, or with `keepAspect` fitted inside
    // it and centred.
    virtual void drawImage(const QImage &image, double x, double y, double width, double height,
                           bool keepAspect = false) = 0;

    // Ends the page; the next drawing starts a new one. A page with nothing
    // drawn is not ended, so that no blank page comes from a last or a
    // repeated showPage().
    virtual void showPage() = 0;

    // An image file (PNG, JPEG) as drawImage; false, and nothing drawn, when
    // the file cannot be read.
    bool drawImageFile(const QString &path, double x, double y, double width, double height, bool keepAspect = false)
    {
        const QImage image(path);
        if (image.isNull())
            return false;
        drawImage(image, x, y, width, height, keepAspect);
        return true;
    }
};
