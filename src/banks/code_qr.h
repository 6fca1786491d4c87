#pragma once

#include <QImage>
#include <QString>
#include <QVector>

class SurfaceDessin;

// QR codes (ISO/IEC 18004) of the member cards, made by libqrencode: the
// smallest version that holds the text, error correction M. An ASCII text
// takes the modes chosen by the encoder; any other is one segment of UTF-8
// bytes behind the ECI designator 26 (UTF-8), so that a reader does not take
// its bytes for Latin-1 or Shift JIS.
namespace code_qr {

// The square of modules of one code, without its border.
struct Modules
{
    int cote = 0;
    QVector<bool> noirs; // row by row

    bool noir(int x, int y) const { return noirs.at(y * cote + x); }
};

// Throws CarreauError when the text cannot be encoded (too long for any
// version).
Modules modules(const QString &texte);

// Black modules on white, `bordure` white modules around, `pixels` pixels a
// module.
QImage image(const Modules &m, int pixels = 10, int bordure = 1);

// Draws the code as a square of side `cote` points whose lower-left corner is
// (x, y), border included: a white square, then the dark modules as filled
// rectangles, one per run of a row (a PDF keeps them sharp, where an image
// would be stored as JPEG). The fill colour is black afterwards.
void dessine(SurfaceDessin &s, const Modules &m, double x, double y, double cote, int bordure = 1);

} // namespace code_qr
