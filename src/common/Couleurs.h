#pragma once

#include <QColor>
#include <QString>

// Colour names as the screens and printouts write them.
namespace Couleurs {

// An X11 colour name ("grey75", "ivory", "LightBlue", "dark orange"), case and
// blanks ignored, or a "#rgb" / "#rrggbb" / "#rrrgggbbb" / "#rrrrggggbbbb" value
// read the X11 way (each digit group gives the high bits: "#fff" is #f0f0f0).
// X11 values win where they differ from SVG ("grey" is #BEBEBE, "green"
// #00FF00); other SVG names are accepted as well. An unknown name gives an
// invalid QColor.
QColor couleurX11(const QString &nom);

// A colour name of a PDF printout: the standard (SVG/CSS) names first, where
// "green" is #008000 and "grey" #808080, then the X11 names ("grey30").
// An unknown name gives an invalid QColor.
QColor couleurPdf(const QString &nom);

} // namespace Couleurs
