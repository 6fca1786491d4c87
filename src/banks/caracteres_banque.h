#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The one rule for the characters of a bank field, whichever way a player
// comes in (typed, the federation import, the workbook restore, a code read,
// the club list): what a field never holds is taken out, every run of blanks
// is one blank, and the text is put in Unicode's composed form (NFC), so that
// a letter written with a combining accent is the same letter as its
// precomposed one and two names that look alike are one name. A name and a
// first name are also in capitals, one character for one, and hold a letter
// or a digit.

// The longest name, and the longest first name, a bank line takes: a member
// card's code (name, blank, first name) is then always read whole.
constexpr int LONGUEUR_MAX_NOM = 100;

// A character no bank field holds: a control character (C0 and C1) but the
// tab and the line breaks, blanks below, a format character (Unicode
// category Cf: the zero-width spaces and joiners, the direction marks and
// overrides, the byte-order mark, the soft hyphen), a default-ignorable character (drawn as
// nothing: the combining grapheme joiner, the variation selectors, the Hangul
// fillers, the Mongolian and Khmer ones), or a noncharacter (U+FDD0 to U+FDEF
// and the last two of every plane). These make a name look other than it is,
// or cannot be written to a workbook or read back from a code.
bool est_a_retirer(char32_t c);

// A blank: the space, the no-break spaces and every other space separator,
// the line and paragraph separators, the tab and the line breaks (LF, VT,
// FF, CR, NEL), and the symbols drawn as a blank (the braille blank, the
// Hangul fillers). A run of them is one space: a name pasted with a tab or a
// line break between its words keeps them apart.
bool est_blanc(char32_t c);

// Whether `texte` already follows the rule: nothing to take out, no blank
// other than the space, no two spaces in a row, no surrogate half alone, in
// NFC. Quick for the usual texts.
bool texte_net(QStringView texte);

// Whether `texte` is printable ASCII without two blanks in a row, and without
// small letters when `capitales_seules`: a text under the rule as it stands,
// seen at a glance (most dates, clubs, numbers and names are).
inline bool ascii_net(QStringView texte, bool capitales_seules = false)
{
    char16_t avant = 0;
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || (u == u' ' && avant == u' ') || (capitales_seules && u >= u'a' && u <= u'z'))
            return false;
        avant = u;
    }
    return true;
}

// `texte` without the characters above and without a surrogate half that has
// lost its other half, each run of blanks one space, in NFC; `retires` is set
// when a character was taken out (a mere change of form, blanks included, is
// not reported).
QString texte_pour_banque(QStringView texte, bool *retires = nullptr);

// A name as it is compared: under the rule, without blanks around it.
QString nom_sous_la_regle(QStringView nom);

// Whether two names are one name under the rule (a stored name of an
// earlier build against a typed one, for instance); the letters' case counts.
bool meme_nom(QStringView a, QStringView b);

// The capitals of `texte`, one character for one (Unicode's simple mapping),
// in NFC: a name keeps its length and its letters, ß stays ß (its one
// capital ẞ is not what names in capitals use, and SS would make another
// name). Taken twice, it gives the same text.
QString capitales(QStringView texte);

// A name or first name as the bank stores it: under the rule, without blanks
// around it, in capitals.
QString nom_pour_banque(QStringView nom);

// A name or first name that a bank held, as it keeps it (the start, the
// restore of its workbook): the rule is applied once, so a name the rule and
// the capitals leave as it is stays whole, blanks around it included; one
// they change is stored as nom_pour_banque stores it.
QString nom_garde_pour_banque(const QString &nom);

// Whether a name or first name under the rule holds a letter or a digit: one
// that does not (empty, blanks, accents alone, symbols) names nobody.
bool nom_lisible(QStringView nom);
