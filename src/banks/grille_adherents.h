#pragma once

#include "banks/lineAdherent.h"

#include <QList>
#include <QString>

// The grid of the bank window: under a row of column titles, 15 rows of 12
// cells. The players of the shown page stand in the first rows (14 at most);
// the row after the last of them is the entry row, where a new player is
// typed. Rows are counted from 0 here (row r is the grid's row r + 1).
namespace grille_adherents {

constexpr int NB_RANGEES = 15;
constexpr int NB_JOUEURS = 14;
constexpr int NB_COLONNES = 12;
constexpr int COLONNE_MARQUE = 11; // the card mark, under the printer figurine

inline const QString FOND_CASE = QStringLiteral("ivory");
inline const QString ENCRE_CASE = QStringLiteral("grey20");
inline const QString FOND_ENTREE = QStringLiteral("lightblue"); // the entry row's rank cell
inline const QString COUL_BALAYAGE = QStringLiteral("#D0FF8C");   // the row under the pointer
inline const QString COUL_SELECT = QStringLiteral("gold");        // a row selected for deletion

struct Colonne
{
    QString titre;  // "\n" breaks a title; column 11 shows the printer figurine instead
    int largeur;    // in characters
    bool centree;   // otherwise placed at the left
};
// The 12 columns; column c shows field c of a player line.
const QList<Colonne> &colonnes();

struct CaseGrille
{
    QString texte;
    QString fond = FOND_CASE;
    QString encre = ENCRE_CASE;
    friend bool operator==(const CaseGrille &, const CaseGrille &) = default;
};
using RangeeGrille = QList<CaseGrille>;

// A row of 12 empty "ivory" cells.
RangeeGrille rangee_vide();

// The first line of the last page of a bank of `n` lines: n − 14, 0 for a
// bank that fits on one page.
int derniere_page(int n);
// `i` brought between 0 and derniere_page(n).
int premiere_ligne_bornee(int i, int n);
// The row of the entry row for a bank of `n` lines: n below 15 lines, the
// last row (14) from 15 lines on.
int rangee_entree(int n);

struct Deroulement
{
    int premiere = 0;           // the first line shown, as drawn (after bounding)
    QList<RangeeGrille> rangees; // the player rows, from row 0
    int rangee_entree = 0;
    bool nettoyage = false;     // a shown line has a role to empty or an empty card year
    bool zeros_effaces = false; // a shown line had a number made of zeros, now emptied
};

// The redraw of the grid from line `i` of `banque`: the lines shown get their
// rank (i + r + 1, a whole number), each cell the trimmed text of its field on
// the line's row colour (field 20), the card year untrimmed in its colour
// (couleur_annee_grille with `annee_reference`). A licence, committee or club
// number "0", "000" or "00000000" is emptied in the line and the cell. A role
// other than "T", "P" or "=", or an empty card year, notes the clean-up.
Deroulement derouler_grille_adherents(banque_adherents &banque, int i, const QString &annee_reference);

// The clean-up the redraw notes, over the whole bank: a role other than "T",
// "P" or "=" becomes empty, an empty card year becomes `dtDatetime`. Returns
// whether a line changed (the bank then needs saving).
bool nettoyage_banque(banque_adherents &banque, const QString &dtDatetime);

} // namespace grille_adherents
