#pragma once

#include "common/Paths.h"

#include <QStringList>

class EcrituresAtomiques;
struct RapportImport;

// What a change of the banks tells the organizer, written with the change
// itself (in its journal). The notes stay on the disk until they are shown:
// the window that made the change removes them once it has shown them (a
// start, once its box has), so that a change finished at the next start, or
// a window closed or a program killed before it showed them, leaves them to
// the next start, which tells them.
namespace note_banques {

// Adds the notes to the change `ecriture` (with a journal) will make, after
// those this run found on the disk and has not shown yet (a change made
// before they are shown keeps them). Where the notes' file goes lies
// something else than a file (a folder, a pipe, a link that leads back to
// itself): the change is made without them (the start says so).
void ajoute(EcrituresAtomiques &ecriture, const QStringList &notes, const Paths &paths = Paths::current());

// The report of a federation import, as its window shows it, added to its
// change with the licences that players share: a start that tells it (the
// import finished there, or its window stopped before it showed it) writes
// their list (joueurs_partis.h) as the window does.
void ajoute_rapport_import(EcrituresAtomiques &ecriture, const RapportImport &rapport,
                           const Paths &paths = Paths::current());

// The notes a start finds: those of the change it finished (`acheves`, the
// files it put in place) and those no window or start has shown yet; or why
// the notes' place holds something else than a file, and what to do; or
// that the disk did not give them (they stay for the next start).
QStringList trouvees(const QStringList &acheves, const Paths &paths = Paths::current());

// Once the notes have been shown: the file of the notes is removed when it
// holds what this run read or wrote there (never one the disk did not give,
// nor one changed since), unless a change still to finish names it.
void efface(const Paths &paths = Paths::current());

} // namespace note_banques
