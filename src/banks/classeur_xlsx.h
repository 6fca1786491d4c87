#pragma once

#include <QList>
#include <QString>

// Reads the first worksheet of an Office Open XML workbook (.xlsx): the
// archive through libzip, its parts through QXmlStreamReader. Formulas are
// never evaluated: a formula cell gives the value the workbook stored.
namespace classeur_xlsx {

struct Cellule
{
    enum Type { Vide, Texte, Nombre };
    Type type = Vide;
    QString texte;     // Texte
    double nombre = 0; // Nombre
};

// Row 1 first, every row down to the last that holds a value (the empty
// ones included), each as many cells as the widest row up to its last value.
using Feuille = QList<QList<Cellule>>;

// Limits that keep a damaged or hostile workbook from exhausting memory.
constexpr qint64 TAILLE_MAX_PARTIE = 256LL * 1024 * 1024;
constexpr int LIGNES_MAX = 1000000;
constexpr int COLONNES_MAX = 1000;

// Throws CarreauError naming the problem when the file cannot be read as a
// workbook (not a ZIP archive, a part missing or malformed, a limit passed).
Feuille lecture_premiere_feuille(const QString &chemin);

// The column of a cell reference ("A1" → 0, "AB7" → 27); -1 when malformed.
int colonne_de_reference(QStringView reference);

} // namespace classeur_xlsx
