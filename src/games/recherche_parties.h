#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <optional>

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
// 29. A piece whose beginning equals `mot` on base letters is a hit, a blank
// ending `mot` ending a word (cle_trouvee).
// Hits sorted by value (numbers before texts), then by position.
QList<trouve> init_list_pour_recherche_nom(const tour_datac &tour, const QString &mot, mode m);

// The first game the grid shows so that game y lies on its second-to-last
// row when it is far down, within the round: max(0, min(y - (R - 2), n - R)).
int debut_pour(int y, int nb_parties, int nb_lignes);

// Whether `mot` (trimmed) is the value of one of `hits`.
bool parmi_les_trouves(const QList<trouve> &hits, const QString &mot);

// Whether side `d` (0 or champ::B) of g holds `mot` (trimmed, letter case
// aside) in the field searched for it: the team number for a text beginning
// with a digit, else one of the names.
bool cote_tient(const datac &g, int d, const QString &mot);

// From the second pool round, a team not found there: the first game of the
// first pool round whose fields searched for `mot` (team numbers for a text
// beginning with a digit, else the names' pieces) hold it, trimmed and letter
// case aside; that game's pool (field 10) gives the two games shown, their
// indexes 2(p - 1) and 2(p - 1) + 1. None when no game holds it.
std::optional<QList<int>> jeux_poule1(const tour_datac &tour0, const QString &mot);

} // namespace recherche_parties
