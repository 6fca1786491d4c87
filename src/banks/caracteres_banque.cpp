#include "banks/caracteres_banque.h"

#include <algorithm>
#include <iterator>

namespace {

// Below U+0300 (the first combining mark) a text is in NFC as it stands.
constexpr char16_t PREMIERE_MARQUE = 0x300;
constexpr char16_t TRAIT_CONDITIONNEL = 0xAD; // soft hyphen, of category Cf
constexpr char16_t ESPACE_INSECABLE = 0xA0;

bool caractere_simple(char16_t u)
{
    return u >= 0x20 && u < PREMIERE_MARQUE && !(u >= 0x7f && u <= ESPACE_INSECABLE) && u != TRAIT_CONDITIONNEL;
}

struct PlageIgnorable
{
    char32_t premier;
    char32_t dernier;
};

// The characters Unicode says are drawn as nothing (Default_Ignorable_Code_Point),
// in order.
constexpr PlageIgnorable IGNORABLES[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool ignorable_par_defaut(char32_t c)
{
    const auto plage = std::upper_bound(std::begin(IGNORABLES), std::end(IGNORABLES), c,
                                        [](char32_t x, const PlageIgnorable &p) { return x < p.premier; });
    return plage != std::begin(IGNORABLES) && c <= std::prev(plage)->dernier;
}

// Symbols drawn as a blank though Unicode does not call them spaces: the
// Hangul fillers and the braille blank. They are blanks under the rule.
bool blanc_d_aspect(char32_t c) { return c == 0x115F || c == 0x1160 || c == 0x2800 || c == 0x3164 || c == 0xFFA0; }

// The tab and the line breaks part two words, as a blank: a name and a first
// name copied from two cells of a spreadsheet come with a tab between them,
// pasted from two lines with a line break.
bool controle_blanc(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85;
}

} // namespace

bool est_a_retirer(char32_t c)
{
    if (controle_blanc(c))
        return false;
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || QChar::category(c) == QChar::Other_Format || QChar::isNonCharacter(c)
        || (ignorable_par_defaut(c) && !blanc_d_aspect(c));
}

bool est_blanc(char32_t c)
{
    if (blanc_d_aspect(c) || controle_blanc(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool texte_net(QStringView texte)
{
    bool marques = false;
    bool espace = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t u = texte.at(i).unicode();
        if (u == u' ') {
            if (espace)
                return false;
            espace = true;
            continue;
        }
        espace = false;
        if (caractere_simple(u))
            continue;
        char32_t c = u;
        if (QChar::isHighSurrogate(u) && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(u, texte.at(++i).unicode());
        else if (QChar::isSurrogate(u))
            return false;
        if (est_a_retirer(c) || est_blanc(c))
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
    // A character taken out between two blanks leaves one run of blanks.
    bool apres_blanc = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        char32_t point = c.unicode();
        const bool paire = c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate();
        if (paire)
            point = QChar::surrogateToUcs4(c, texte.at(++i));
        if ((!paire && c.isSurrogate()) || est_a_retirer(point)) {
            retire = true;
            continue;
        }
        if (est_blanc(point)) {
            if (!apres_blanc)
                propre.append(u' ');
            apres_blanc = true;
            continue;
        }
        apres_blanc = false;
        if (paire) {
            propre.append(c);
            propre.append(texte.at(i));
        } else {
            propre.append(c);
        }
    }
    if (retires && retire)
        *retires = true;
    return propre.normalized(QString::NormalizationForm_C);
}

QString nom_sous_la_regle(QStringView nom)
{
    const QStringView t = nom.trimmed();
    return texte_net(t) ? t.toString() : texte_pour_banque(t).trimmed();
}

bool meme_nom(QStringView a, QStringView b)
{
    const QStringView x = a.trimmed();
    const QStringView y = b.trimmed();
    if (x == y)
        return true;
    if (texte_net(x) && texte_net(y))
        return false;
    return nom_sous_la_regle(x) == nom_sous_la_regle(y);
}

QString capitales(QStringView texte)
{
    QString haut;
    haut.reserve(texte.size());
    bool marques = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            point = QChar::surrogateToUcs4(c, texte.at(++i));
        const char32_t capitale = QChar::toUpper(point);
        marques = marques || capitale >= PREMIERE_MARQUE;
        if (QChar::requiresSurrogates(capitale)) {
            haut.append(QChar(QChar::highSurrogate(capitale)));
            haut.append(QChar(QChar::lowSurrogate(capitale)));
        } else {
            haut.append(QChar(char16_t(capitale)));
        }
    }
    // A capital may take a mark that follows it (I and a dot above).
    return marques ? haut.normalized(QString::NormalizationForm_C) : haut;
}

QString nom_pour_banque(QStringView nom) { return capitales(nom_sous_la_regle(nom)); }

QString nom_garde_pour_banque(const QString &nom)
{
    const QString haut = capitales(texte_net(nom) ? nom : texte_pour_banque(nom));
    return haut == nom ? nom : haut.trimmed();
}

namespace {

bool caracteres_lisibles(QStringView texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        char32_t point = texte.at(i).unicode();
        if (texte.at(i).isHighSurrogate() && i + 1 < texte.size()) {
            point = QChar::surrogateToUcs4(texte.at(i), texte.at(i + 1));
            ++i;
        }
        if (QChar::isLetterOrNumber(point))
            return true;
    }
    return false;
}

} // namespace

bool nom_lisible(QStringView nom)
{
    // An ASCII letter or digit stays under the rule: most names begin with one.
    for (const QChar c : nom) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            return true;
        if (u > 0x7e)
            break;
    }
    // Quick for a name under the rule already, as most are.
    return texte_net(nom) ? caracteres_lisibles(nom) : caracteres_lisibles(texte_pour_banque(nom));
}
