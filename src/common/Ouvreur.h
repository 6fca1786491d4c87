#pragma once

#include <QString>
#include <functional>

// Opens a file (a PDF) in the system's viewer. Tests and CI install a recorder
// instead, so nothing is launched.
namespace Ouvreur {

// Returns false when the viewer could not be asked to open the file.
bool ouvre(const QString &path);
// What the organizer is told when a file was written but ouvre() failed:
// the whole path, to find it by other means.
QString message_non_ouvert(const QString &path);

void installeEnregistreur(std::function<void(const QString &)> recorder);
// A stand-in viewer whose answer ouvre() returns (tests of a viewer that fails).
void installeVisionneuse(std::function<bool(const QString &)> visionneuse);

} // namespace Ouvreur
