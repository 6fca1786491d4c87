#pragma once

#include "common/Paths.h"

#include <QStringList>
#include <functional>

// The federal bank an import of an earlier version left may hold a player on
// several of its lines under today's key (D’ARC and D'ARC under one
// licence). The start makes it one line per player, once, after its menu
// shows: the bank is held as its file's bytes, only the lines of a licence
// that repeats are decoded, and the bank, its name index and its licence
// lookup are written by copying the lines that stay as they are; a whole
// federation takes little more memory than its file.
namespace reprise_federale {

// Whether the federal bank is to be looked at: there, and not recorded as
// found one line per player under today's rule (banque_sous_la_regle.h).
bool a_regarder(const Paths &paths = Paths::current());

// Looks at it when a_regarder(): each player on several of its lines is made
// one line, at the place of his last, keeping every filled field
// (un_joueur_une_ligne::fusionne_repetitions); the bank, in the order of its
// index files, its name index and its licence lookup (which gives the merged
// line where it gave one of its player's lines; a licence two players share
// keeps the one the import chose; a lookup missing or damaged is made from
// the bank) are written as one change with its notes (note_banques.h).
// Returns those notes: the players merged. The bank found or made so is
// recorded, with its index: the next starts read none of it. `progression`
// is told how far it has gone, in cells of the import's bar (up to
// nb_lb_case_slider). Never throws: a bank that cannot be read is left for
// the searches to say; one that cannot be written is said and left as it
// was, for the next start.
QStringList reprend(const Paths &paths = Paths::current(), const std::function<void(int)> &progression = {});

} // namespace reprise_federale
