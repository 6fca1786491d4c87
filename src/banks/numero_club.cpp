#include "banks/numero_club.h"

#include <algorithm>

namespace {

constexpr int CHIFFRES_NUM_CLUB = 4;

} // namespace

std::optional<QString> numero_club_complet(const QString &tape)
{
    const bool chiffres = !tape.isEmpty() && tape.size() <= CHIFFRES_NUM_CLUB
                          && std::all_of(tape.cbegin(), tape.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!chiffres)
        return std::nullopt;
    return tape.rightJustified(CHIFFRES_NUM_CLUB, QLatin1Char('0'));
}

QString message_numero_club() { return QStringLiteral("Le N° de Club se tape en 4 chiffres, par exemple 0042 ou 42"); }
