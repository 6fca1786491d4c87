#pragma once

#include "banks/fichiers_banque.h"
#include "banks/note_banques.h"
#include "common/Paths.h"

#include <QCborArray>
#include <QFileInfo>
#include <QStringList>

// What the start of the program settles in the player banks before anything
// reads them:
// - a bank save that a crash interrupted (its journal, journal_banques()) is
//   finished: every file it wrote is put in place, and the organizer is told
//   in one text which save it was and what that save would have said
//   (note_banques.h); what a start changed in the local bank and could not
//   tell before a crash is told by the next one;
// - a name index file that is damaged (zeroed, garbled) is rebuilt with its
//   whole index from its bank, so that no player drops out of the pick-lists;
//   only the files that changed since they were last found sound (their size
//   and time of change, recorded) are read again;
// - a local bank written by an earlier build with names outside the one
//   character rule is brought under it (banque_sous_la_regle.h);
// - a name lookup (dico_nom_prenom__lineIns_bk_locale.pickle) that is not the
//   one the local bank gives (missing, or left by an earlier build that wrote
//   it only when the bank window closed) is made again from the bank, so that
//   the registration's code reader finds every player as the bank holds him;
//   a pair a save wrote together, as it recorded them, is not compared;
// - the local bank, when these need it, is read once.
// The federal bank an earlier version left is looked at once the menu shows
// (reprise_federale.h). The temporaries that interrupted writes left are removed afterwards by the
// start, on a data root that takes writes (demarrage::retire_temporaires).
namespace reprise_banques {

// Returns what the organizer is told (one text per event; none when there is
// nothing to say). Never throws: what cannot be settled is said and left for
// the next start. What a change of the banks had to say stays on the disk,
// told again by the next start, until notes_montrees() is called.
QStringList reprend(const Paths &paths = Paths::current());

// Once the organizer has been shown what reprend() returned (or there was
// nothing to show): the notes of the banks' changes are removed, so that the
// next start tells none of them again; notes this run did not read or write
// (a read the disk refused) stay.
void notes_montrees(const Paths &paths = Paths::current());

// Once the organizer has seen what a window's change of the banks had to say
// (`lot`, as the change added it): those notes are removed; the others (a
// report whose window was closed before it was seen, notes the disk did not
// give) stay for the next start.
void notes_montrees(note_banques::Lot lot, const Paths &paths = Paths::current());

// What the journal of the start's putting in order of the local bank an
// earlier version left says of its change (JournalEcritures::changement): its
// files are those a save of the bank window may write.
inline const QString REMISE_EN_ORDRE_LOCALE = QStringLiteral("remise_en_ordre_banque_locale");

// The one line that tells the organizer which interrupted save the start
// finished, from what its journal said it was (`changement`) and the files
// it put in place.
QString enregistrement_acheve(const QStringList &fichiers, const QString &changement,
                              const Paths &paths = Paths::current());

// Each index whose files are damaged is rebuilt from its bank; returns the
// notes for the organizer.
QStringList repare_index(const Paths &paths = Paths::current());

// Records the name index files of the banks `bks` as they now are on the
// disk as found sound, for a writer that has just written them whole (an
// import, a start that rewrote one): the next start reads none of them
// while they stay so. A record the disk did not give is left as it is.
void note_index_verifies(const QStringList &bks, const Paths &paths = Paths::current());

// The name lookup made again from the local bank when its file does not hold
// what the bank gives; nothing is written when either cannot be read. Returns
// the notes for the organizer (a write that failed). `lue`, when given, is
// the bank as its file holds it, already read by the start.
QStringList accorde_dico_noms(const Paths &paths = Paths::current(), const BanqueLocaleLue *lue = nullptr);

// What tells that a file changed since it was last checked: size, times of
// change of content and of inode (to the nanosecond) and inode; any write or
// replacement changes it.
QCborArray signature(const QFileInfo &info);

} // namespace reprise_banques
