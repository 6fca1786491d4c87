#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The one rule for the characters of a bank field, whichever way a player
// comes in (typed, the federation import, the workbook restore, a code read,
// the club list): what a field never holds is taken out, and the text is put
// in Unicode's composed form (NFC), so that a letter written with a combining
// accent is the same letter as its precomposed one.

// A character no bank field holds: a control character (C0, tab and line
// breaks included, and C1), a format character (Unicode category Cf: the
// zero-width spaces and joiners, the direction marks and overrides, the
// byte-order mark, the soft hyphen), or a noncharacter (U+FDD0 to U+FDEF and
// the last two of every plane). These make a name look other than it is, or
// cannot be written to a workbook or read back from a code.
bool est_a_retirer(char32_t c);

// Whether `texte` already follows the rule: nothing to take out, no surrogate
// half alone, in NFC. Quick for the usual texts.
bool texte_net(QStringView texte);

// `texte` without the characters above and without a surrogate half that has
// lost its other half, in NFC; `retires` is set when a character was taken
// out (a mere change of form is not reported).
QString texte_pour_banque(QStringView texte, bool *retires = nullptr);
