#pragma once

#include "banks/lineAdherent.h"

#include <QString>
#include <optional>

// The rules of the corrections made in the bank grid: a cell edited in
// place, the card mark switched or cleared, a club renamed in every line and
// the reference year of the member cards.
namespace edition_banque {

// A left click on a cell of column 1 to 10 opens the edit field when the
// cell shows a text, and in columns 5 (T/P) and 7 (licence) also when it is
// empty.
bool ouvre_champ_modif(int colonne, const QString &texte_cellule);

// The card mark after a left click: "✓" or "✔" become empty, an empty mark
// becomes "✓", "-" stays.
QString bascule_marque(const QString &marque);

struct ResultatModif
{
    enum Genre {
        Refus,   // the value is refused: the field empties and stays open
        Doublon, // the name and first name, or the licence (`message`), are those of line `position`
        Accepte  // `valeur` is stored (in the line, when the row shows one)
    };
    Genre genre = Refus;
    QString valeur;
    int position = -1;
    QString message; // a licence refused: says whose it is
};

// Return in the edit field over column `colonne`, holding `texte`. The value
// is trimmed and in capitals; column 3 must be a date (never empty), 4 "M" or
// "F", 5 "T", "P" or empty, 10 a year of 4 digits or empty (an accepted year
// becomes `dtDatetime`); a name or first name may not be empty. When
// `ligne` names a line of `banque`, an accepted value is stored in it: a
// name or first name already held by another line is a duplicate and
// changes nothing; the player code, which names the player's photo, is
// kept through a name or first-name edit, made again from a new birth date,
// and made by a card year when the line has none; a card year turns an empty
// card mark into "-". On the entry row
// (`ligne` empty) only the value is given back.
ResultatModif Return_WModif(banque_adherents &banque, std::optional<int> ligne, int colonne, const QString &texte,
                            QString &dtDatetime);

// Gives every line whose club, without its surrounding blanks, is
// `club_clique` the name `nouveau` (trimmed, in capitals; empty empties
// those clubs). Returns how many lines changed.
int renomme_club(banque_adherents &banque, const QString &club_clique, const QString &nouveau);

// The reference year of the editor: 4 digits, trimmed; nothing otherwise
// (an empty value included).
std::optional<QString> annee_reference_admise(const QString &texte);

// Field 21 of every line that has a card year: "grey20" when the card year is
// the reference year, "red" otherwise.
void applique_annee_reference(banque_adherents &banque, const QString &annee_reference);

} // namespace edition_banque
