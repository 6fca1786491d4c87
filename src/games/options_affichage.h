#pragma once

#include "common/datac.h"
#include "stores/definitions_concours.h"

#include <QString>
#include <QStringList>

// The display options of the games window that touch the game lines: how
// teams are labelled, and when lanes may be numbered.
namespace options_affichage {

inline const QString UN_NOM_SEUL = QStringLiteral("Un nom seul");

// raffraichit_ref_au_tirage_dans_datac, on the game lines: with "Un nom seul"
// every side's label is a blank and its first player's name (" IMPAIR" for a
// bye side); with "Equipe n°" a side with a team number is labelled
// " Equipe n° <number>" and a bye side " IMPAIR", a side without number keeps
// its label. Returns whether any label changed.
bool raffraichit_ref_au_tirage_dans_datac(tot_datac &tot, const QString &reglage);

// voir_possibilite_numeroter_jeux: lanes may be switched on for a round unless
// its title is "Cadrage", or one of its games has a blank first name on a side
// (the bye's side aside), or a result other than a bye won.
bool voir_possibilite_numeroter_jeux(const tour_datac &tour, const QString &titre);

// Whether "NON" must be refused: the second pool round of line A of a pool
// competition (cases below 7) is shown.
bool refus_jeux_non_numerotes(const QString &genre_origine, int cas_origine, int cc, int tour);

} // namespace options_affichage
