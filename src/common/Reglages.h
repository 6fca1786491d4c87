#pragma once

#include "common/Paths.h"

#include <QString>
#include <QVariant>

// carreau.ini under the data folder: the few settings this program adds. A
// file with lines that cannot be read is used for what it still holds and is
// never written over, since a rewrite would drop those lines: the organizer is
// warned and mends it by hand.
namespace Reglages {

QString chemin(const Paths &paths = Paths::current());

// The value of `cle`, or `defaut` when it is not set (an invalid QVariant
// tells a missing key apart).
QVariant valeur(const QString &cle, const QVariant &defaut = QVariant(), const Paths &paths = Paths::current());

// Writes `valeur` under `cle`. False, with nothing written, when the file has
// lines that cannot be read or cannot be saved.
bool ecrit(const QString &cle, const QVariant &valeur, const Paths &paths = Paths::current());

// "" when the file is missing or reads whole; otherwise the warning that
// names it for the organizer: lines that cannot be read, or a file that
// cannot be read at all (what stands at its path, or the disk's answer).
QString avertissement(const Paths &paths = Paths::current());

} // namespace Reglages
