#pragma once

#include "common/datac.h"

#include <QString>

// The game-line stores as read, checked for damage that SQLite itself does not
// report: a line A file that exists but holds no round (emptied, or replaced
// by an empty file). A saved draw always gives line A its rounds, so such a
// file is damaged, never a competition without games.
namespace lignes_endommagees {

// Throws CarreauError naming the file and the competition when
// <P>/A<suffixe>/A.sql exists and `lu` (the lines read from these files) has
// no round in line A.
void verifie(const QString &path_concours, const QString &suffixe, const tot_datac &lu);

// For a competition whose games are shown: each line of `attendues` (line
// indexes whose rounds the draw titled; line A always) that `lu` gives without
// a round has its file named, as damaged when it exists, else as missing.
void verifie_presence(const QString &path_concours, const QString &suffixe, const tot_datac &lu,
                      const QList<int> &attendues = {0});

} // namespace lignes_endommagees
