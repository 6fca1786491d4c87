#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Reads the first worksheet of an Office Open XML workbook (.xlsx): the
// archive through libzip, its parts streamed through QXmlStreamReader, so
// that no part is ever held whole. Formulas are never evaluated: a formula
// cell gives the value the workbook stored.
namespace classeur_xlsx {

struct Cellule
{
    enum Type { Vide, Texte, Nombre, Date };
    Type type = Vide;
    QString texte;     // Texte
    double nombre = 0; // Nombre, always finite
    QDate date;        // Date: a number cell shown as a date, or a date cell
};

// A row that holds a value.
struct Ligne
{
    int numero = 0;          // from 1, as the spreadsheet numbers it
    QList<Cellule> cellules; // from column A up to its last value among the kept columns
    int hors_colonnes = 0;   // values further right, not kept
};

// The rows that hold a value, in order; rows without any are left out.
using Feuille = QList<Ligne>;

// What a workbook may hold before it is refused, checked before anything is
// allocated for it. The defaults are what a bank can hold.
struct Limites
{
    int lignes = 50001;                         // rows, the title row included
    int colonnes = 23;                          // columns kept from A
    qint64 taille_partie = 64LL * 1024 * 1024; // uncompressed bytes of one part, and the archive's size
    int longueur_texte = 1000;                  // characters of one cell
    qint64 caracteres = 16LL * 1024 * 1024;     // characters of all the kept cells
};

// The sheet read, and the hidden sheets passed over before it.
struct FeuilleChoisie
{
    QString nom;
    QStringList masquees;
};

// Reads the first sheet that is not hidden: the first the organizer sees.
// Throws CarreauError naming the problem when the file cannot be read as a
// workbook (not a ZIP archive, protected by a password, an OpenDocument
// workbook, every sheet hidden, a part missing or malformed, a limit passed)
// or when a cell holds what no bank value can be: an error value, a formula
// without its value, a logical value, a number that is not finite, a date
// out of the calendar; or a cell stands twice in its row. A cell is named by
// its reference, row and column.
Feuille lecture_premiere_feuille(const QString &chemin, const Limites &limites = {}, FeuilleChoisie *choisie = nullptr);

// The hidden sheets of the workbook, in its order, each with the texts of
// its row 1 (empty when it has none or cannot be read): where a message can
// say that what was looked for stands on a hidden sheet. Throws as
// lecture_premiere_feuille() when the workbook cannot be read.
QList<QPair<QString, QStringList>> premieres_lignes_masquees(const QString &chemin, const Limites &limites = {});

// The column of a cell reference ("A1" → 0, "AB7" → 27); -1 when malformed.
int colonne_de_reference(QStringView reference);
// The letters of a column (0 → "A", 27 → "AB").
QString lettres_colonne(int colonne);
// "la cellule H5 (ligne 5, colonne H)": how a message names a cell.
QString designation_cellule(int ligne, int colonne);

} // namespace classeur_xlsx
