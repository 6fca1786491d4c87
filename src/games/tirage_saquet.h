#pragma once

#include "draw/types_structure.h"

#include <QStringList>
#include <optional>

// The draw of a winner's slot from its round's bag, with the bye rule: the bye
// slot of the next round is kept from a team that already faced a bye while
// another slot remains, and pushed toward one that never did as the round's
// results run out.
namespace tirage_saquet {

// init_list_deja_IMPAIR: the team numbers (trimmed) of line `ligne` that face
// or faced a bye: for every round but the last whose last game is a bye with a
// team on side A, that team.
QStringList init_list_deja_IMPAIR(const ligne_datac &ligne);

// The bye triple of round `tour` of line cc: side A of its last game (slot
// 2n - 2) when that game is a bye; none otherwise or when the round does not exist.
std::optional<route> triple_IMPAIR(const ligne_datac &ligne, int cc, int tour);

// tire_au_saquet_pionG: the index in `sac` of the triple drawn for team `eq`,
// with T the next round's bye triple, `deja_IMPAIR` the line's teams that had a
// bye and `attendus` the results still pending in the round (the one being
// entered included). Every random choice is uniform, from the strong source.
// None for an empty bag.
std::optional<int> tire_au_saquet_pionG(const QList<route> &sac, const std::optional<route> &T, const QString &eq,
                                        const QStringList &deja_IMPAIR, int attendus);

} // namespace tirage_saquet
