#pragma once

#include <QString>
#include <optional>

// The federation's numbers of a player's line, wherever they are typed: the
// club number (four digits), the committee number (three digits) and the
// licence (eight digits). A club or committee number typed short gets zeros
// in front (42 gives 0042, 84 gives 084); a licence is whole or refused.

// The club number in its four digits; nothing for an empty text, a text
// holding anything but digits, or more than four digits.
std::optional<QString> numero_club_complet(const QString &tape);

// What to type, for a number refused.
QString message_numero_club();

// The committee number in its three digits, as the club number is completed.
std::optional<QString> numero_comite_complet(const QString &tape);
QString message_numero_comite();

// The digits of a licence in the bank.
constexpr int CHIFFRES_LICENCE = 8;

// A licence as the bank holds it: exactly CHIFFRES_LICENCE ASCII digits.
bool licence_bien_formee(const QString &licence);
QString message_licence();
