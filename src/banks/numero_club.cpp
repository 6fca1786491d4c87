/*
 * Checks and completes the numbers typed for a player. A club or committee number of one up to its
 * full count of ASCII digits is padded with leading zeros. A licence must have exactly
 * CHIFFRES_LICENCE digits. The message functions give the French text shown when a typed number is
 * refused.
 */
#include "banks/numero_club.h"

#include <algorithm>

namespace {

constexpr int CHIFFRES_NUM_CLUB = 4;
constexpr int CHIFFRES_NUM_COMITE = 3;

bool chiffres_ascii(const QString &texte)
{
    // Only '0' to '9' count, not the digits of other scripts that QChar::isDigit would accept; an
    // empty text passes, so callers rule out emptiness or size first.
    return std::all_of(texte.cbegin(), texte.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<QString> numero_complet(const QString &tape, int chiffres)
{
    // With 4 digits, "42" passes and becomes "0042", while "", "12345" and "4a" give nothing.
    if (tape.isEmpty() || tape.size() > chiffres || !chiffres_ascii(tape))
        return std::nullopt;
    return tape.rightJustified(chiffres, QLatin1Char('0'));
}

} // namespace

std::optional<QString> numero_club_complet(const QString &tape) { return numero_complet(tape, CHIFFRES_NUM_CLUB); }

QString message_numero_club() { return QStringLiteral("Le N° de Club se tape en 4 chiffres, par exemple 0042 ou 42"); }

std::optional<QString> numero_comite_complet(const QString &tape) { return numero_complet(tape, CHIFFRES_NUM_COMITE); }

QString message_numero_comite()
{
    return QStringLiteral("Le N° de Comité se tape en 3 chiffres, par exemple 084 ou 84");
}

bool licence_bien_formee(const QString &licence) { return licence.size() == CHIFFRES_LICENCE && chiffres_ascii(licence); }

QString message_licence()
{
    // A licence typed without its leading zero is taken (licence_tapee).
    return QStringLiteral("La licence se tape en %1 chiffres, ou en %2 chiffres sans le zéro du début, "
                          "par exemple 08412345 ou 8412345")
        .arg(CHIFFRES_LICENCE)
        .arg(CHIFFRES_LICENCE - 1);
}
