#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <optional>

// The number of digits of a federation licence number in the banks.
constexpr int LARGEUR_LICENCE = 8;

// Whether `texte` is a licence in its one form already (quick); also on the
// bytes of a text (its UTF-8 read as Latin-1, which holds the same digits).
bool licence_deja_en_forme(QStringView texte);
bool licence_deja_en_forme(QLatin1StringView texte);

// The one form of a licence number, wherever it comes in (typed in the bank
// grid, read by the code reader, imported, restored from a workbook): ASCII
// digits, zeros in front up to the bank's width, so that "1234567",
// "01234567" and full-width digits are one licence. Blanks and invisible
// characters are dropped, as is one dot or dash between two digits
// ("03.000.000", "03-000-000"); any decimal digit becomes its ASCII digit.
// An empty text, or one of zeros only (the grid's "no licence"), gives an
// empty licence. Nothing when the text is not a licence number (another character,
// more digits than the width).
std::optional<QString> forme_licence(QStringView texte);

// A licence typed in the bank grid: its one form, from the bank's 8 digits
// or from 7 when the leading zero was left out (as a spreadsheet drops it);
// fewer digits are no licence typed whole (a committee or club number typed
// in the licence's column), so nothing. Empty when the text is.
std::optional<QString> licence_tapee(QStringView texte);

// The form above when the text has one, the text without its surrounding
// blanks otherwise: what the import and the restore keep, nothing they read
// being lost.
QString licence_en_forme(QStringView texte);

// How a text typed or read where a player is looked for (the registration's
// name boxes, the QR code reader) is taken: a text that begins with a digit
// is a licence number, never a name; it is read in its one form above, or
// refused when it has none ("0300000O", "03..000", a licence of zeros). Any
// other text is a name.
struct LectureLicence
{
    enum Etat {
        Nom,
        Licence,
        Refusee,
    };
    Etat etat = Nom;
    QString licence; // the one form, when read
};
LectureLicence lecture_licence(QStringView texte);
