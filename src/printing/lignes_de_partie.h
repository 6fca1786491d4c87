#pragma once

#include "common/datac.h"

#include <QStringList>

// What the printouts of a round share about its game lines.
namespace lignes_de_partie {

// The names of a side's names field (" DUPONT Jean, MARTIN Paul"): its
// comma-separated pieces that are not blank, as they stand (leading blank
// kept). A bye's " IMPAIR" gives none.
QStringList pieces_de_noms(const QString &noms);

// The names a row must hold: `nb_noms`, or more when a side of the round has
// more names (a player added to a team), at most 4 (a team's players).
int noms_par_equipe(const tour_datac &partie, int nb_noms);

// Pages for `nb` games when the first page holds `premiere` and the others
// `suivantes`: at least one.
int nb_pages(qsizetype nb, int premiere, int suivantes);
// Index of the first game of `page` (from 0) and how many games it holds.
std::pair<qsizetype, qsizetype> tranche(qsizetype nb, int premiere, int suivantes, int page);

} // namespace lignes_de_partie
