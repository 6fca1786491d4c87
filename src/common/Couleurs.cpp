/*
 * Turns colour names into QColor. A name is first reduced to a key in lower case without spaces.
 * It is then read as a hex value, an entry of the X11 table, an X11 grey level or, last, a name Qt
 * knows. couleurPdf asks Qt's names first and falls back on that chain.
 */
#include "common/Couleurs.h"

#include <QHash>

namespace Couleurs {

namespace {

// Names whose X11 value the screens rely on; SVG shares the others, except
// where noted.
const QHash<QString, QRgb> &tableX11()
{
    static const QHash<QString, QRgb> table = {
        {QStringLiteral("grey"), 0xBEBEBE},        // SVG: #808080
        {QStringLiteral("gray"), 0xBEBEBE},        // SVG: #808080
        {QStringLiteral("green"), 0x00FF00},       // SVG: #008000
        {QStringLiteral("maroon"), 0xB03060},      // SVG: #800000
        {QStringLiteral("purple"), 0xA020F0},      // SVG: #800080
        {QStringLiteral("black"), 0x000000},
        {QStringLiteral("white"), 0xFFFFFF},
        {QStringLiteral("red"), 0xFF0000},
        {QStringLiteral("blue"), 0x0000FF},
        {QStringLiteral("yellow"), 0xFFFF00},
        {QStringLiteral("cyan"), 0x00FFFF},
        {QStringLiteral("magenta"), 0xFF00FF},
        {QStringLiteral("orange"), 0xFFA500},
        {QStringLiteral("darkorange"), 0xFF8C00},
        {QStringLiteral("gold"), 0xFFD700},
        {QStringLiteral("ivory"), 0xFFFFF0},
        {QStringLiteral("beige"), 0xF5F5DC},
        {QStringLiteral("pink"), 0xFFC0CB},
        {QStringLiteral("violet"), 0xEE82EE},
        {QStringLiteral("lightyellow"), 0xFFFFE0},
        {QStringLiteral("lightblue"), 0xADD8E6},
        {QStringLiteral("lightgreen"), 0x90EE90},
        {QStringLiteral("lightgrey"), 0xD3D3D3},
        {QStringLiteral("lightgray"), 0xD3D3D3},
        {QStringLiteral("darkgrey"), 0xA9A9A9},
        {QStringLiteral("darkgray"), 0xA9A9A9},
        {QStringLiteral("darkblue"), 0x00008B},
        {QStringLiteral("darkred"), 0x8B0000},
        {QStringLiteral("darkgreen"), 0x006400},
        {QStringLiteral("navy"), 0x000080},
    };
    return table;
}

// An empty string gives false, so a bare '#' is refused.
bool queDes(const QString &s, bool (*accepte)(char32_t))
{
    for (const QChar c : s)
        if (!accepte(c.unicode()))
            return false;
    return !s.isEmpty();
}

bool chiffre(char32_t c) { return c >= '0' && c <= '9'; }
bool hexa(char32_t c) { return chiffre(c) || (c >= 'a' && c <= 'f'); }

// Only spaces go, not tabs: 'Dark Orange' becomes 'darkorange'.
QString cle(const QString &nom)
{
    QString k = nom.toLower();
    k.remove(QLatin1Char(' '));
    return k;
}

// "grey0" .. "grey100" (also "gray"): the X11 levels, N * 2.55 rounded half up.
QColor gris(const QString &k)
{
    QString chiffres;
    if (k.startsWith(QLatin1String("grey")) || k.startsWith(QLatin1String("gray")))
        chiffres = k.mid(4);
    // More than three digits is refused before toInt; 'grey' alone is found in the table before
    // this is reached.
    if (chiffres.size() > 3 || !queDes(chiffres, chiffre))
        return QColor();
    const int n = chiffres.toInt();
    if (n > 100)
        return QColor();
    // grey75: 75 * 2.55 + 0.5 = 191.75, which truncates to 191; grey100 gives 255.5, hence 255.
    const int v = static_cast<int>(n * 2.55 + 0.5);
    return QColor(v, v, v);
}

// "#" then 3, 6, 9 or 12 hex digits; each component's digits are its high bits.
QColor hexadecimal(const QString &k)
{
    const QString chiffres = k.mid(1);
    const qsizetype n = chiffres.size();
    // Zero digits fail queDes; 5 or 15 digits fail the other tests.
    if (n % 3 != 0 || n > 12 || !queDes(chiffres, hexa))
        return QColor();
    const qsizetype par = n / 3;
    int composantes[3];
    for (int i = 0; i < 3; ++i) {
        const uint v = chiffres.mid(i * par, par).toUInt(nullptr, 16);
        // The group is shifted up to 16 bits, then its top 8 are kept: '#fff' gives 15 << 12 =
        // 61440, then >> 8 = 240; a four-digit group keeps its first two digits.
        composantes[i] = static_cast<int>((v << (16 - 4 * par)) >> 8);
    }
    return QColor(composantes[0], composantes[1], composantes[2]);
}

} // namespace

QColor couleurX11(const QString &nom)
{
    const QString k = cle(nom);
    if (k.isEmpty())
        return QColor();
    if (k.startsWith(QLatin1Char('#')))
        return hexadecimal(k);
    const auto it = tableX11().constFind(k);
    if (it != tableX11().constEnd())
        return QColor::fromRgb(*it);
    const QColor g = gris(k);
    if (g.isValid())
        return g;
    // Qt knows 'transparent', but here it gives an invalid colour, as an unknown name does.
    if (k == QLatin1String("transparent"))
        return QColor();
    // The remaining names are Qt's own (the SVG names).
    return QColor::isValidColorName(k) ? QColor::fromString(k) : QColor();
}

QColor couleurPdf(const QString &nom)
{
    const QString k = cle(nom);
    // Hex values and 'transparent' skip Qt here, so '#fff' is still read the X11 way.
    if (!k.isEmpty() && !k.startsWith(QLatin1Char('#')) && k != QLatin1String("transparent")
        && QColor::isValidColorName(k))
        return QColor::fromString(k);
    return couleurX11(nom);
}

} // namespace Couleurs
