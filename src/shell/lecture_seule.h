#pragma once

#include "common/Paths.h"

#include <QString>

class VerrouInstance;

// A data root that accepts only reads (a write-protected key, a read-only
// share, a backup copied as another user): the program starts there to
// look, and says once that nothing can be changed.
namespace lecture_seule {

// Whether the file system of the data root (or of the nearest folder above
// it that exists) is mounted read-only.
bool racine_en_lecture_seule(const Paths &paths = Paths::current());

// Why the program only looks: it does not (Aucune), the disk accepts only
// reads, or the data folder's permissions refuse this user's writes.
enum class Cause { Aucune, Disque, Dossier };

// After the lock was asked for: a held lock writes; without it, the disk or
// the data folder that refused the lock's file says the program only looks
// (no program can change the data there, so the lock protects nothing).
Cause cause(const VerrouInstance &verrou, const Paths &paths = Paths::current());

// What the organizer is told at start.
QString message(Cause cause = Cause::Disque, const Paths &paths = Paths::current());

} // namespace lecture_seule
