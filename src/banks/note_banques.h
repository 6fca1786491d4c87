#pragma once

#include "common/Paths.h"

#include <QStringList>

class EcrituresAtomiques;
struct RapportImport;

// What a change of the banks tells the organizer, written with the change
// itself (in its journal): a change that a crash interrupts, finished at the
// next start, is told there as it would have been when made.
namespace note_banques {

// Who tells the notes when the change is not interrupted.
enum class Qui {
    Demarrage, // the start that made the change: the notes are told once, by the start that finds them
    Ecrivain,  // the window that made it tells them itself: the start tells them only of a change it finished
};

// Adds the notes to the change `ecriture` (with a journal) will make. Where
// the notes' file goes lies something else than a file (a folder, a pipe, a
// link that leads back to itself): the change is made without them (the
// start says so).
void ajoute(EcrituresAtomiques &ecriture, const QStringList &notes, Qui qui, const Paths &paths = Paths::current());

// The report of a federation import, as its window shows it, added to its
// change with the licences that players share: a start that finishes the
// import writes their list (joueurs_partis.h) as the window would have.
void ajoute_rapport_import(EcrituresAtomiques &ecriture, const RapportImport &rapport,
                           const Paths &paths = Paths::current());

// The notes a start finds: those of the change it finished (`acheves`, the
// files it put in place) and those a start made and could not tell; or why
// the notes' place holds something else than a file, and what to do.
QStringList trouvees(const QStringList &acheves, const Paths &paths = Paths::current());

// Once the notes have been shown: the file of the notes is removed, unless a
// change still to finish names it.
void efface(const Paths &paths = Paths::current());

} // namespace note_banques
