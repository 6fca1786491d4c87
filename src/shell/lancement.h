#pragma once

#include "shell/lecture_seule.h"

#include <QString>
#include <functional>

class Gestion;
class QWidget;
class VerrouInstance;

// The start of the program on the current data root, from the instance lock
// to the main menu.
namespace lancement {

enum class Avis { Information, Avertissement, Erreur };
// How the start tells the organizer (a box in the program; tests record).
using Dire = std::function<void(Avis avis, const QString &texte, QWidget *parent)>;

// Takes the lock (a lock of another machine is taken over once the
// organizer confirms). True when the program runs: with the lock, or
// without it on a data folder that accepts only reads, `cause` saying why.
// False when it must stop, said.
bool prend_verrou(VerrouInstance &verrou, lecture_seule::Cause &cause, const Dire &dit);

// The rest of the start: the working folder, the settings' warning, a bank
// save interrupted by a crash finished, the main menu, then, where the data
// folder accepts only reads, why nothing can be changed, and where it takes
// writes, a federal bank an earlier version left made one line per player
// (banque_federale_demarrage.h). The menu, or nullptr when it could not be
// shown (said).
Gestion *ouvre(lecture_seule::Cause cause, const Dire &dit);

} // namespace lancement
