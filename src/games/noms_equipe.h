#pragma once

#include "common/datac.h"
#include "stores/fichiers_datac.h"

#include <QList>
#include <QString>
#include <QStringList>

// A drawn team's players as every game line shows them.
namespace noms_equipe {

// One side of one game: line cc, round, game index, side offset (0 or champ::B).
struct Cote
{
    int cc = 0;
    int tour = 0;
    int partie = 0;
    int cote = 0;
};

// In every game where team `numEq` stands, in every line and round: its first
// player's name, its names text (a blank and the non-empty names joined by
// ", ") and, unless teams are shown by number ("Equipe n°"), its shown text
// (a blank and the first name). Returns the sides changed.
QList<Cote> remplace(tot_datac &tot, const QString &numEq, const QStringList &noms, const QString &ref_au_tirage);

// Keyed updates of those three fields of each side, for the store of line cc.
QList<fichiers_datac::MajChamps> mises_a_jour(const QString &path_concours, const tot_datac &tot,
                                              const QList<Cote> &cotes);

} // namespace noms_equipe
