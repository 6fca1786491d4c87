#pragma once

#include "common/Paths.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The identity photos of a team's players, shown by the games window beside
// the team's names when at least one of them has a photo.
namespace photos_equipes {

// Team number (rang, trimmed) -> the licence numbers licence1 to licence4 of
// its registration line; struck-out lines left out.
QMap<QString, QStringList> licences_par_equipe(const QList<QStringList> &listT_ins);

// The players of a names field (" A, B, C"): the pieces trimmed, in order
// (player k is the k-th piece), empty ones at the end left out.
QStringList joueurs(const QString &noms1a4);

// For player k of `noms` (licence `licences`[k]): his photo in the identity
// folder, found by licence number, else by his name and first name without
// blanks; the empty text when he has none.
QStringList photos_joueurs(const QStringList &noms, const QStringList &licences, const Paths &paths = Paths::current());

} // namespace photos_equipes
