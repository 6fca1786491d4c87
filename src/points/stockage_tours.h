#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Writing the rounds of a competition to points where the game-line store
// has no operation for it.
namespace points {

// Replaces every round of the game-line file `fichier` (36 fields, one table
// tour<n> per round) in one transaction. `avant_validation`, when given, runs
// inside it: if it throws, the old rounds stay and the error goes on.
void remplace_tours(const QString &fichier, const ligne_datac &tours,
                    const std::function<void()> &avant_validation = {});

// tot_list_titres.pickle of the competition folder.
void enregistre_titres(const QString &path_concours, const QList<QStringList> &titres);

} // namespace points
