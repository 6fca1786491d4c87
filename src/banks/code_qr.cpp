/*
 * Encodes a text as a square of QR modules with libqrencode, then renders that square as a
 * grayscale bitmap or as filled rectangles on a drawing surface. Only modules() calls the library;
 * image() and dessine() merely read the Modules it returns, so one encoding can be drawn any
 * number of times.
 */
#include "banks/code_qr.h"

#include "common/Erreur.h"
#include "common/SurfaceDessin.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace code_qr {

namespace {

// ECI designator of UTF-8 (AIM ECI 26).
constexpr unsigned int ECI_UTF8 = 26;

bool ascii(const QByteArray &octets)
{
    // Every byte with its high bit clear means the UTF-8 is plain ASCII; an empty text counts as
    // ASCII.
    return std::all_of(octets.cbegin(), octets.cend(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace

Modules modules(const QString &texte)
{
    const QByteArray octets = texte.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode *)> code(nullptr, QRcode_free);
    if (ascii(octets)) {
        // Version 0 lets the library pick the smallest version that fits; the last argument keeps
        // lowercase letters as they are.
        code.reset(QRcode_encodeString(octets.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    } else {
        // Bytes without a charset designator are read as Latin-1, or guessed
        // (often as Shift JIS): an accented name is marked as UTF-8.
        std::unique_ptr<QRinput, void (*)(QRinput *)> entree(QRinput_new2(0, QR_ECLEVEL_M), QRinput_free);
        if (entree && QRinput_appendECIheader(entree.get(), ECI_UTF8) == 0
            && QRinput_append(entree.get(), QR_MODE_8, int(octets.size()),
                              reinterpret_cast<const unsigned char *>(octets.constData())) == 0)
            code.reset(QRcode_encodeInput(entree.get()));
    }
    if (!code)
        throw CarreauError(QStringLiteral("Le code QR de « %1 » ne peut pas être fait.").arg(texte));
    Modules m;
    m.cote = code->width;
    m.noirs.resize(m.cote * m.cote);
    for (int i = 0; i < m.cote * m.cote; ++i)
        m.noirs[i] = code->data[i] & 1;
    return m;
}

QImage image(const Modules &m, int pixels, int bordure)
{
    // For a 21-module code, border 1 and 10 pixels a module: (21 + 2) × 10 = 230 pixels a side.
    const int cote = (m.cote + 2 * bordure) * pixels;
    QImage img(cote, cote, QImage::Format_Grayscale8);
    img.fill(255);
    for (int y = 0; y < m.cote; ++y)
        for (int x = 0; x < m.cote; ++x)
            if (m.noir(x, y))
                for (int py = 0; py < pixels; ++py) {
                    uchar *ligne = img.scanLine((y + bordure) * pixels + py);
                    std::fill_n(ligne + (x + bordure) * pixels, pixels, uchar(0));
                }
    return img;
}

void dessine(SurfaceDessin &s, const Modules &m, double x, double y, double cote, int bordure)
{
    const double pas = cote / (m.cote + 2 * bordure);
    s.setFillColor(QStringLiteral("white"));
    s.rect(x, y, cote, cote, false, true);
    s.setFillColor(QStringLiteral("black"));
    // The surface's y grows upward, so row r's rectangle has its bottom at haut − (r + 1) × pas,
    // and row 0 sits just below the top border.
    const double haut = y + cote - bordure * pas;
    for (int r = 0; r < m.cote; ++r) {
        int c = 0;
        while (c < m.cote) {
            if (!m.noir(c, r)) {
                ++c;
                continue;
            }
            const int debut = c;
            // Consecutive dark modules merge into one rectangle: modules 3 to 6 dark give one
            // rectangle 4 × pas wide.
            while (c < m.cote && m.noir(c, r))
                ++c;
            s.rect(x + (bordure + debut) * pas, haut - (r + 1) * pas, (c - debut) * pas, pas, false, true);
        }
    }
}

} // namespace code_qr
