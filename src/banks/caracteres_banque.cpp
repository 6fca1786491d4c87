#include "banks/caracteres_banque.h"

namespace {

// Below U+0300 (the first combining mark) a text is in NFC as it stands.
constexpr char16_t PREMIERE_MARQUE = 0x300;
constexpr char16_t TRAIT_CONDITIONNEL = 0xAD; // soft hyphen, of category Cf

bool simple(char16_t u) { return u >= 0x20 && u < PREMIERE_MARQUE && !(u >= 0x7f && u < 0xa0) && u != TRAIT_CONDITIONNEL; }

} // namespace

bool est_a_retirer(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || QChar::category(c) == QChar::Other_Format || QChar::isNonCharacter(c);
}

bool texte_net(QStringView texte)
{
    bool marques = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t u = texte.at(i).unicode();
        if (simple(u))
            continue;
        char32_t c = u;
        if (QChar::isHighSurrogate(u) && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(u, texte.at(++i).unicode());
        else if (QChar::isSurrogate(u))
            return false;
        if (est_a_retirer(c))
            return false;
        marques = marques || c >= PREMIERE_MARQUE;
    }
    return !marques || texte.toString().normalized(QString::NormalizationForm_C) == texte;
}

QString texte_pour_banque(QStringView texte, bool *retires)
{
    if (texte_net(texte))
        return texte.toString();
    QString propre;
    propre.reserve(texte.size());
    bool retire = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            const QChar bas = texte.at(++i);
            if (est_a_retirer(QChar::surrogateToUcs4(c, bas))) {
                retire = true;
            } else {
                propre.append(c);
                propre.append(bas);
            }
        } else if (c.isSurrogate() || est_a_retirer(c.unicode())) {
            retire = true;
        } else {
            propre.append(c);
        }
    }
    if (retires && retire)
        *retires = true;
    return propre.normalized(QString::NormalizationForm_C);
}
