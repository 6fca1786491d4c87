#pragma once

#include "common/datac.h"

#include <QString>

class Etat_points;

// The lanes of a competition to points renumbered from a first lane the
// organizer types: the games of the round shown and of every later round of
// letter A take consecutive lanes, the bye keeping its dashes.
namespace renumerotation_jeux {

// voir_si_possible_redefinir_premier_jeu, with numbered lanes: a window
// holding letter A alone allows any round, one holding several letters only
// letter A's first round; and then only while every game of that round has
// its two teams and no result but the bye's.
bool possible(const Etat_points &etat, int cc, int tour);

// The key filter of the panel's entry: what the entry keeps after a key
// release of `touche` (its text, "" for keys without one) that left `texte`
// in it: emptied unless the key is one digit of the main keyboard
// (`pave_numerique` false) and the entry holds at most four characters.
QString filtre_saisie(const QString &texte, const QString &touche, bool pave_numerique);

// The lanes of the games of `tour`: the first `n` games take premier,
// premier + 1, …; the others keep theirs.
QStringList jeux_du_tour(const tour_datac &tour, int n, int premier);

// Renumbers rounds `tour` to the last of letter A from `premier`, the games
// counted as letter A's first round less its bye, in memory and in the store
// in one transaction (CarreauError: nothing changed).
void renumerote(Etat_points &etat, int tour, int premier);

} // namespace renumerotation_jeux
