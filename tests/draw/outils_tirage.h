#pragma once

#include "draw/types_structure.h"

#include <QCborMap>
#include <QList>
#include <QStringList>

// Registration lines (39 fields) of teams premier .. premier + n - 1: number,
// three names "N<k>A", "N<k>B", "N<k>C" (a fourth "N<k>D" for every third
// team), seed mark empty.
QList<QStringList> equipes_inscrites(int n, int premier = 1);

// Writes the competition's definition record: the default one with `changes`.
void ecrit_definitions(const QString &path_concours, const QCborMap &changes = {});

// The team numbers standing in a round, placeholders left out.
QStringList equipes_du_tour(const tour_datac &tour);

// The number of a team on side A or B.
inline QString numero(const datac &partie, int cote) { return partie.value(cote).trimmed(); }
