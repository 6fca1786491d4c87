/*
 * Brings licence numbers to one form of eight ASCII digits. A quick check first accepts text
 * already in that form; otherwise a full pass drops blanks and single separators and pads with
 * zeros. licence_tapee and lecture_licence narrow that pass for text typed in the grid and for
 * search boxes.
 */
#include "banks/forme_licence.h"

#include "banks/caracteres_banque.h"

#include <QChar>

#include <algorithm>

namespace {

char16_t code(QChar c) { return c.unicode(); }
char16_t code(char c) { return char16_t(uchar(c)); }

// True only for exactly LARGEUR_LICENCE ASCII digits that are not all zero. The two code overloads
// let one body read UTF-16 characters and Latin-1 bytes alike.
template <typename Texte> bool deja_en_forme(Texte texte)
{
    if (texte.size() != LARGEUR_LICENCE)
        return false;
    bool zeros = true;
    for (const auto c : texte) {
        if (code(c) < u'0' || code(c) > u'9')
            return false;
        zeros = zeros && code(c) == u'0';
    }
    return !zeros;
}

} // namespace

bool licence_deja_en_forme(QStringView texte) { return deja_en_forme(texte); }
bool licence_deja_en_forme(QLatin1StringView texte) { return deja_en_forme(texte); }

namespace {

// A dot or a dash written between the digits of a licence to group them
// ("03.000.000", "03-000-000").
bool forme_licence_est_separateur(QChar c)
{
    return c == u'.' || c == u'\uFF0E' || c == u'\u2212' || c.category() == QChar::Punctuation_Dash;
}

} // namespace

std::optional<QString> forme_licence(QStringView texte)
{
    if (licence_deja_en_forme(texte))
        return texte.toString();
    QString chiffres;
    const QString net = texte_pour_banque(texte);
    bool separe = false; // a dot or a dash since the last digit
    for (const QChar c : net) {
        if (c == u' ')
            continue;
        if (forme_licence_est_separateur(c)) {
            // Only one, and only between two digits.
            if (chiffres.isEmpty() || separe)
                return std::nullopt;
            separe = true;
            continue;
        }
        if (c.category() != QChar::Number_DecimalDigit)
            return std::nullopt;
        separe = false;
        chiffres.append(QChar(char16_t(u'0' + c.digitValue())));
    }
    if (separe || chiffres.size() > LARGEUR_LICENCE)
        return std::nullopt;
    // An empty text also lands here, since zero digits count as all zeros, and gives an empty
    // licence.
    if (chiffres.count(u'0') == chiffres.size())
        return QString();
    // Example: "03.000.000" keeps "03000000", each dot falling between digits, and "1234567"
    // becomes "01234567". "03..000" fails at its second dot, and "3." fails after the loop.
    return chiffres.rightJustified(LARGEUR_LICENCE, u'0');
}

QString licence_en_forme(QStringView texte)
{
    if (licence_deja_en_forme(texte))
        return texte.toString();
    if (auto forme = forme_licence(texte))
        return *forme;
    return texte.trimmed().toString();
}

std::optional<QString> licence_tapee(QStringView texte)
{
    std::optional<QString> forme = forme_licence(texte);
    if (!forme || forme->isEmpty())
        return forme;
    // Digits are counted in the text as given. So "1234567" (7 digits) passes, while "12345" is
    // refused even though forme_licence would pad it.
    const auto chiffres = std::count_if(texte.cbegin(), texte.cend(), [](QChar c) { return c.isDigit(); });
    if (chiffres < LARGEUR_LICENCE - 1)
        return std::nullopt;
    return forme;
}

LectureLicence lecture_licence(QStringView texte)
{
    const QString net = texte_pour_banque(texte).trimmed();
    // Only a leading decimal digit makes the text a licence; anything else returns the default
    // state, Nom.
    if (net.isEmpty() || net.front().category() != QChar::Number_DecimalDigit)
        return {};
    const std::optional<QString> forme = forme_licence(net);
    if (!forme || forme->isEmpty())
        return {LectureLicence::Refusee, {}};
    return {LectureLicence::Licence, *forme};
}
