#pragma once

#include "common/Paths.h"

#include <QStringList>
#include <QtGlobal>

class EcrituresAtomiques;
struct RapportImport;

// What a change of the banks tells the organizer, written with the change
// itself (in its journal). The notes stay on the disk until they are shown:
// the window that made the change removes its own once the organizer has seen
// them (a start, all it found once its box has), so that a change finished at
// the next start, or a window closed or a program killed before they were
// seen, leaves them to the next start, which tells them. A notes file the
// disk does not give is never written over: a change keeps its notes beside
// it, in a file of its own, and the next start tells both.
namespace note_banques {

// The notes one change added, as they are removed once shown; `Aucun` when
// the change kept none.
enum class Lot : qint64 { Aucun = 0 };

// Adds the notes to the change `ecriture` (with a journal) will make, after
// those not shown yet (found by the start, or of a change whose window was
// closed before they were seen): a change made before they are shown keeps
// them. Where the notes' file goes lies something else than a file (a folder,
// a pipe, a link that leads back to itself): the change is made without them
// (the start says so).
Lot ajoute(EcrituresAtomiques &ecriture, const QStringList &notes, const Paths &paths = Paths::current());

// The report of a federation import, as its window shows it, added to its
// change with the licences that players share: a start that tells it (the
// import finished there, or its window stopped before it showed it) writes
// their list (joueurs_partis.h) as the window does.
Lot ajoute_rapport_import(EcrituresAtomiques &ecriture, const RapportImport &rapport,
                          const Paths &paths = Paths::current());

// The notes a start finds: those of the change it finished (`acheves`, the
// files it put in place) and those no window or start has shown yet; or why
// the notes' place holds something else than a file, and what to do; or
// that the disk did not give them (they stay for the next start).
QStringList trouvees(const QStringList &acheves, const Paths &paths = Paths::current());

// Once a start has shown its notes: every notes file that holds what this
// run read or wrote there is removed (never one the disk did not give, nor
// one changed since), unless a change still to finish names it.
void efface(const Paths &paths = Paths::current());

// Once the window has shown what its change said: that change's notes leave
// their file, the others stay for the next start.
void efface(Lot lot, const Paths &paths = Paths::current());

} // namespace note_banques
