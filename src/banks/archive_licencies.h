#pragma once

#include "common/Paths.h"

#include <QByteArray>
#include <QString>

// The federation program's licensee archive BaseFFPJP.Zip in its folder.
QString chemin_BaseFFPJP_zip(const Paths &paths = Paths::current());

// The largest export read (about six times a whole federation's), so that a
// damaged or hostile archive cannot exhaust the memory.
constexpr qint64 TAILLE_MAX_EXPORT = 200LL * 1024 * 1024;

// The licensee export: the bytes of the archive's first member, in archive
// order, whose name ends in ".csv" in any case, read into memory. The member's
// name is never used as a path. Throws CarreauError when the archive cannot
// be read, holds no such member ("Aucun fichier .csv trouvé dans le ZIP !"),
// or the member is larger than TAILLE_MAX_EXPORT.
QByteArray lecture_export_licencies(const QString &cheminZip);
