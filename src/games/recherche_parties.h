#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>

// The search of the games window: the beginning of a name, a team number or a
// lane looked for in the games of the round on screen.
namespace recherche_parties {

enum class mode { noms_ou_equipes, jeux };

// One hit: its value (a whole number for team numbers and lanes, else a text
// shown with two leading blanks), the game's index in its round and the grid
// column that shows it (2 side A, 5 side B, 7 lane).
struct trouve
{
    bool nombre = false;
    int n = 0;
    QString texte;
    int y = 0;
    int colonne = 0;

    QString affiche() const { return nombre ? QString::number(n) : texte; }
};

// init_list_pour_recherche_nom: in the names mode a text beginning with a
// digit looks for team numbers (fields 0 and 20), any other for names (the
// comma-separated pieces of fields 2 and 22); the lanes mode looks at field
// 29. A piece whose beginning equals `mot` (letter case aside) is a hit.
// Hits sorted by value (numbers before texts), then by position.
QList<trouve> init_list_pour_recherche_nom(const tour_datac &tour, const QString &mot, mode m);

// The first game the grid shows so that game y lies on its second-to-last
// row when it is far down, within the round: max(0, min(y - (R - 2), n - R)).
int debut_pour(int y, int nb_parties, int nb_lignes);

} // namespace recherche_parties
