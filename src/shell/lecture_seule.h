#pragma once

#include "common/Paths.h"

#include <QString>

// A data root on a disk that accepts only reads (a write-protected key, a
// read-only share): the program starts there to look, and says once that
// nothing can be changed.
namespace lecture_seule {

// Whether the file system of the data root (or of the nearest folder above
// it that exists) is mounted read-only.
bool racine_en_lecture_seule(const Paths &paths = Paths::current());

// What the organizer is told at start.
QString message(const Paths &paths = Paths::current());

} // namespace lecture_seule
