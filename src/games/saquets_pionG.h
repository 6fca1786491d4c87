#pragma once

#include "draw/types_structure.h"

#include <QString>

// The bag files of the winners' slots, as the draw leaves them
// (<P>/<L>/saquetsG/sqG_<r>.pickle): the slots still open to the winners of
// round r of line L, or none for a round whose winner routes are all fixed.
namespace saquets_pionG {

// lecture_saquet_pionG: the bag of round `tour` of line cc; a missing file
// reads as none; an unreadable one throws CarreauError.
saquet lecture_saquet_pionG(const QString &path_concours, int cc, int tour);
// enregistre_list_tupG: writes the bag whole.
void enregistre_list_tupG(const QString &path_concours, int cc, int tour, const saquet &sac);

} // namespace saquets_pionG
