#pragma once

#include "banks/fichiers_banque.h"
#include "common/Paths.h"

#include <QStringList>
#include <optional>

// Banks written before every name followed the one character rule
// (caracteres_banque.h) may hold names with decomposed accents, invisible
// characters, runs of blanks or small letters, and licences without their
// leading zero: such a name looks like another player's, and a member card or
// a typed name does not find it. They are brought under the rule once.
namespace banque_sous_la_regle {

// Puts every text value of the lines under the rule (whole numbers left as
// they are), the name and first name in capitals as the bank's entry writes
// them, the licence in its one form (forme_licence.h). Returns the names, a
// blank and first names, as they now read, of the lines that changed, in
// their order.
QStringList met_sous_la_regle(banque_adherents &banque);
// The same for a lookup: its lines and its keys. Two keys that become one
// are both kept, whatever the order of the lookup: the first in key order
// keeps the key, the next ones take it followed by " (2)", " (3)"...
bool met_sous_la_regle(dico_adherents &dico);

// At start: the local bank, when one of its lines is not under the rule, when
// a player is on several lines, or when an earlier version kept players it
// took out of it in a file beside it, is written again with its name index,
// its name lookup (made again from it) and its card-mark memory, as one
// change (the banks' journal): its lines under the rule, each player's lines
// made one that keeps every filled field, the players set aside given back.
// No stored player leaves the bank. Returns what the organizer is told (also
// written with the change, so that a start stopped before telling it has the
// next one tell it, note_banques.h): the players whose names were put in
// order, merged or given back (the first ten, then their count), and each
// name that two lines now share, with each line's licence and club; nothing
// when the bank was already so. A bank found so is recorded (its file's size,
// times and identity): while the file stays so, the next starts read none of
// it. Never throws: a bank that cannot be read or written is said and left as
// it was, for the next start; a damaged file of lines set aside is kept under
// a dated name and blocks nothing. When the bank was read and found as it
// should be, `lue` (if given) receives it as its file holds it, with the
// empreinte of its bytes, so that the start reads it no second time.
QStringList reprend_banque_locale(const Paths &paths = Paths::current(), std::optional<BanqueLocaleLue> *lue = nullptr);

// The record of the federal bank found one line per player under today's
// key, as the local bank's: while its file stays as recorded (its size,
// times and identity) and the rule is today's, no start reads it. Written by
// the import, which writes it so, and by the start that looked at it
// (reprise_federale.h); an unreadable record only means the bank is looked
// at again.
bool banque_federale_verifiee(const Paths &paths = Paths::current());
void note_banque_federale_verifiee(const Paths &paths = Paths::current());

} // namespace banque_sous_la_regle
