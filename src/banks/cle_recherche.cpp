#include "banks/cle_recherche.h"

#include "banks/caracteres_banque.h"

#include <QChar>

namespace {

// Whether the key of `texte` is the text in capitals: printable ASCII with no
// two blanks side by side.
bool ascii_simple(QStringView texte)
{
    char16_t avant = 0;
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || (u == u' ' && avant == u' '))
            return false;
        avant = u;
    }
    return true;
}

// The letters Unicode gives no decomposition to their base letter.
const char *base_sans_decomposition(char32_t c)
{
    switch (c) {
    case 0x152: case 0x153: return "OE"; // Œ œ
    case 0xC6: case 0xE6: return "AE";   // Æ æ
    case 0xD8: case 0xF8: return "O";    // Ø ø
    case 0x141: case 0x142: return "L";  // Ł ł
    case 0x110: case 0x111: case 0xD0: case 0xF0: return "D"; // Đ đ Ð ð
    case 0x126: case 0x127: return "H";  // Ħ ħ
    case 0x166: case 0x167: return "T";  // Ŧ ŧ
    case 0xDF: case 0x1E9E: return "SS"; // ß ẞ
    case 0xDE: case 0xFE: return "TH";   // Þ þ
    case 0x131: return "I";              // ı
    case 0x197: case 0x268: return "I";  // Ɨ ɨ
    case 0x1B5: case 0x1B6: return "Z";  // Ƶ ƶ
    case 0x180: case 0x243: return "B";  // ƀ Ƀ
    default: return nullptr;
    }
}

} // namespace

QString cle_recherche(const QString &texte)
{
    if (ascii_simple(texte)) {
        for (const QChar c : texte)
            if (c >= u'a' && c <= u'z')
                return texte.toUpper();
        return texte;
    }
    const QString decompose = texte_pour_banque(texte).normalized(QString::NormalizationForm_KD);
    QString cle;
    cle.reserve(decompose.size());
    for (qsizetype i = 0; i < decompose.size(); ++i) {
        char32_t c = decompose.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < decompose.size() && decompose.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), decompose.at(++i).unicode());
        const QChar::Category categorie = QChar::category(c);
        if (categorie == QChar::Mark_NonSpacing || categorie == QChar::Mark_Enclosing)
            continue;
        if (QChar::isSpace(c)) {
            if (!cle.endsWith(u' '))
                cle.append(u' ');
        } else if (const char *base = base_sans_decomposition(c)) {
            cle.append(QLatin1String(base));
        } else {
            cle.append(QString::fromUcs4(&c, 1));
        }
    }
    return cle.toUpper();
}

bool a_pour_cle(QStringView texte, const QString &cle)
{
    texte = texte.trimmed();
    if (texte.isEmpty() || cle.isEmpty())
        return texte.isEmpty() && cle.isEmpty();
    // A visible ASCII character is its own key, in capitals: most names
    // differ from their first letter on.
    const auto capitale = [](char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u; };
    const char16_t premier = texte.front().unicode();
    if (premier > u' ' && premier <= u'~' && capitale(premier) != cle.front().unicode())
        return false;
    if (!ascii_simple(texte))
        return cle_recherche(texte.toString()).trimmed() == cle;
    if (texte.size() != cle.size())
        return false;
    for (qsizetype i = 0; i < texte.size(); ++i)
        if (capitale(texte[i].unicode()) != cle[i].unicode())
            return false;
    return true;
}
