#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// The answer of the date check for a refused entry.
inline const QString DATE_INCORRECTE = QStringLiteral("incorrect");

// Turns a typed date into the stored form DD/MM/YYYY, or "incorrect". Eight
// digits get their slashes (01012000 gives 01/01/2000); in ten characters every
// "-" becomes "/" (01-01-2000 gives 01/01/2000). Whatever is not then two
// digits, "/", two digits, "/", four digits is refused. Day, month and year
// values are not tested.
QString voir_si_date_correcte(const QString &mot);

// The same, as the callers of the bank window call it (`x` is not used).
inline QString voir_si_date_correcte(const QString & /*x*/, const QString &mot) { return voir_si_date_correcte(mot); }

// Whether a date in the stored form DD/MM/YYYY is a day of the calendar
// (31/02/2000 and 00/00/0000 are not).
bool date_du_calendrier(const QString &date);

// The calendar day a birth date names, in any form the bank or a federation
// export writes it: DD/MM/YYYY, its day and month on one digit or more, its
// separators "/", "-" or "." (1/1/1950, 01-01-1950, 01.01.1950), eight digits
// DDMMYYYY, or YYYY-MM-DD. An invalid date for any other text or a day the
// calendar lacks: 00/00/0000, which the bank stores for an unknown date, is
// no day.
QDate jour_de_naissance(QStringView texte);
