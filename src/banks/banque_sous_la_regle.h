#pragma once

#include "banks/fichiers_banque.h"
#include "common/Paths.h"

#include <QStringList>

// Banks written before every name followed the one character rule
// (caracteres_banque.h) may hold names with decomposed accents or invisible
// characters: such a name looks like another player's, and a member card or
// a typed name does not find it. They are brought under the rule once.
namespace banque_sous_la_regle {

// Puts every text value of the lines under the rule (whole numbers left as
// they are). Returns the names, a blank and first names, as they now read,
// of the lines that changed, in their order.
QStringList met_sous_la_regle(banque_adherents &banque);
// The same for a lookup: its lines and its keys.
bool met_sous_la_regle(dico_adherents &dico);

// At start: the local bank, when one of its lines is not under the rule, is
// written again under it with its name index, its name lookup (made from it)
// and its card-mark memory, as one change (the banks' journal). Returns what the organizer is
// told: the players whose names were put in order; nothing when the bank was
// already under the rule. Never throws: a bank that cannot be read or written
// is said and left as it was, for the next start.
QStringList reprend_banque_locale(const Paths &paths = Paths::current());

} // namespace banque_sous_la_regle
