#pragma once

#include "draw/types_structure.h"

#include <QCborValue>
#include <QString>

// The bag files of the winners' slots: <P>/<L>/saquetsG/sqG_<r>.pickle, the
// slots still open to the winners of round r of line L, each a triple (slot,
// line index, round index) of whole numbers in stored order, or none for a
// round whose winner routes are all fixed.
namespace saquets_pionG {

QString chemin_saquet(const QString &path_concours, int cc, int tour);

// The bag as a value: a list of triples, or null for none.
QCborValue valeur(const saquet &sac);
// The bag of a value: none for null or a missing file; a triple that is not
// three whole numbers throws CarreauError.
saquet depuis_valeur(const QCborValue &v, const QString &nom_fichier);

// lecture_saquet_pionG: the bag of round `tour` of line cc. A missing file
// reads as none; an unreadable one throws CarreauError.
saquet lecture_saquet_pionG(const QString &path_concours, int cc, int tour);
// enregistre_list_tupG: writes the bag whole.
void enregistre_list_tupG(const QString &path_concours, int cc, int tour, const saquet &sac);

} // namespace saquets_pionG
