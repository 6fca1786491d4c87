#pragma once

#include <QFont>
#include <QString>

// Fonts by the names the program uses: Windows names ("arial", "Cambria",
// "Times New Roman", "Vrinda"), Tk names ("helvetica", "courier") and the
// standard PDF names ("Helvetica-Bold", "Times-Roman", "Courier-Oblique").
// They map onto installed families with the same metrics where one exists:
// Liberation Sans for Arial/Helvetica, Liberation Serif for Times, Liberation
// Mono for Courier, Caladea for Cambria; DejaVu when those are missing.
namespace Polices {

// The installed family used for `nom` (its style suffix ignored). A name that
// is itself an installed family is kept; an unknown one becomes the sans family.
QString famille(const QString &nom);

// A font of `nom` at `taillePoints`. A style suffix of the name ("-Bold",
// "-Oblique", "-Italic", "-BoldOblique", "-BoldItalic", "-Roman", or the same
// words after a blank) adds to `gras` and `italique`. Kerning is off, as in
// the standard PDF fonts, so that widths add up character by character.
QFont police(const QString &nom, double taillePoints, bool gras = false, bool italique = false);

// The screens' two usual faces, bold unless told otherwise.
QFont arial(int taille, bool gras = true, bool italique = false);
QFont helvetica(int taille, bool gras = true, bool italique = false);

// Width in points of `texte` drawn in `nom` at `taillePoints` (a PDF's
// stringWidth); independent of any device.
double largeurTexte(const QString &texte, const QString &nom, double taillePoints);
// The same for a font made by police(), at its point size.
double largeurTexte(const QString &texte, const QFont &police);

} // namespace Polices
