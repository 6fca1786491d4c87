#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The searches of the ranking windows: the names or team numbers of the
// ranked rows that match the typed text, and where the grid stands to show
// the one chosen.
namespace recherche_classement {

struct Candidat
{
    QString texte;
    int ligne = 0;   // row of the ranking, from 0
    int colonne = 0; // grid column of the text
    bool operator==(const Candidat &) const = default;
};

// Every name of every row (`noms[ligne]`, the name k in grid column
// premiere_colonne + k), leading blanks dropped, that begins with `texte`,
// compared in upper case without accents, a blank ending `texte` ending a
// word (cle_trouvee; an empty text matches every name); sorted by name, then
// row, then column.
QList<Candidat> candidats_noms(const QList<QStringList> &noms, const QString &texte, int premiere_colonne);

// The team numbers equal to `texte` (blanks ignored), in grid column 1.
QList<Candidat> candidats_equipes(const QList<int> &numeros, const QString &texte);

// The ranking table's first shown row to show row y of `nb_lignes` rows in
// `NBL` grid rows: 0 up to y = NBL - 2, 1 at y = NBL - 1, then y - (NBL - 1),
// never past the last full page.
int ligne_du_haut_tableau(int y, int nb_lignes, int NBL = 15);

} // namespace recherche_classement
