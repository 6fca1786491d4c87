#pragma once

#include <QString>
#include <optional>

// The club number as the club identity takes it, wherever it is typed: one to
// four digits, written with zeros in front up to four (42 gives 0042).

// The number in its four digits; nothing for an empty text, a text holding
// anything but digits, or more than four digits.
std::optional<QString> numero_club_complet(const QString &tape);

// What to type, for a number refused.
QString message_numero_club();
