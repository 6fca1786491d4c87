#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The search of registered names: the registrations whose name begins with a
// typed text, and where the grid shows the one picked.
namespace recherche_nom {

struct Trouve
{
    QString nom;
    int index;   // line of listT
    int colonne; // name column 1 to 4
};

// For every line in order (struck-out lines included, whose "=" never match
// a text without "="), the first of its name columns 1 to nb_colonnes whose
// name, leading blanks removed, begins with `t`, ligatures matched written
// out (Œ = OE), a blank ending `t` ending a word (cle_trouvee: « DUPONT » and
// a blank, or a pasted line break, finds DUPONT and DUPONT JEAN); sorted by
// name, then line, then column. An empty text finds nothing.
QList<Trouve> init_list_pour_recherche_nom(const QList<QStringList> &listT, int nb_colonnes, const QString &t);

// The entry text after a key: upper case, without "=" nor leading blanks (a
// blank typed after the name is kept, for the first name that follows).
QString texte_recherche(const QString &texte);

// Where the grid of `rangees` visible rows shows line y: from line 0 with y
// on row y when y < rangees, otherwise from line y - rangees + 1 on the last row.
struct Place
{
    int premier;
    int rangee;
};
Place place_dans_la_grille(int y, int rangees);

} // namespace recherche_nom
