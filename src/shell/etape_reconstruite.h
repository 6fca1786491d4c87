#pragma once

#include <QString>
#include <QStringList>

// The stage of a competition whose stage record is gone, found from what its
// folder holds, so that GO reopens it where it stood instead of resetting it:
// game lines of a competition to points → the games-to-points stage with each
// line's round count, other game lines → "parties" with theirs, registrations
// → "inscriptions", a definition → "definitions". A folder holding none of
// these holds nothing of a competition. Reads only; a file that cannot be
// read throws CarreauError (nothing is then decided from it).
namespace etape_reconstruite {

struct Reconstruction
{
    // The stage record to write; empty for a folder that holds nothing.
    QStringList record;
    // What the organizer is told: the competition, what was missing, what it
    // holds and the stage it opens at; empty with the record.
    QString message;
};

Reconstruction depuis_le_dossier(const QString &path_concours);

} // namespace etape_reconstruite
