#pragma once

#include <QString>
#include <functional>

// A printed text kept inside its place: drawn as it is when it fits;
// narrowed when it is too long, but never below PLANCHER of its width, where
// it stays legible; beyond that, cut and ended with "…". Only the printed
// text changes: the data it comes from keeps it whole.
namespace texte_en_boite {

// The narrowest a printed text is drawn, as a share of its width.
inline constexpr double PLANCHER = 0.6;

struct TexteAjuste
{
    QString texte;        // the text to draw, cut and ended with "…" when need be
    double echelle = 1;   // horizontal scale to draw it at, PLANCHER to 1
    double largeur = 0;   // the width it takes once drawn
};

// `texte` fitted into `place` (same unit as `mesure`, which gives the width
// of a text drawn at scale 1). Nothing is drawn in a place of no width.
TexteAjuste ajuste(const QString &texte, double place, const std::function<double(const QString &)> &mesure);

} // namespace texte_en_boite
