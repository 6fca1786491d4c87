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

// A bag file as found on the disk: a list of slots, none (null: the round's
// routes are all fixed), missing, or damaged (unreadable, or not a list of
// triples of whole numbers).
struct sac_lu
{
    enum class Etat { Liste, Aucun, Absent, Abime };
    Etat etat = Etat::Absent;
    QList<route> contenu;
};
sac_lu lecture_stricte(const QString &path_concours, int cc, int tour);

// The file of the bag of round `tour` of line cc, in the competition folder.
QString chemin(const QString &path_concours, int cc, int tour);

} // namespace saquets_pionG
