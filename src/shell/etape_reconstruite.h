#pragma once

#include <QString>
#include <QStringList>

// The stage of a competition whose stage record is gone or damaged, found
// from what its folder holds, so that GO reopens it where it stood instead of
// resetting it: game lines of a competition to points → the games-to-points
// stage with each line's round count, other game lines → "parties" with
// theirs, registrations → "inscriptions", a definition → "definitions". A
// folder holding none of these holds nothing of a competition; its other
// entries are listed, since only a folder holding no entry at all may be
// reset. Writes nothing of its own: the game stores are opened as their
// reader opens them, for writing, so that SQLite may roll back what an
// interrupted update left in its journal. A file or the folder that cannot
// be read throws CarreauError (nothing is then decided from it).
namespace etape_reconstruite {

struct Reconstruction
{
    // The stage record to write; empty for a folder that holds no competition.
    QStringList record;
    // What the folder holds of a competition ("des inscriptions (INSCRIPTIONS.sql)").
    QString contenu;
    // The stage as the screens are named when the route opens it ("aux inscriptions").
    QString ouvert;
    // The stage named alone ("les inscriptions").
    QString etape;
    // Without a competition: the folder's entries, the record's own name and
    // the program's leftover temporaries aside, folders marked as such.
    QStringList autres;
};

Reconstruction depuis_le_dossier(const QString &path_concours);

// What the organizer is told of the record, first: "le fichier
// mode_etape.pickle, qui garde son étape, manquait." / "… est abîmé … : il est
// gardé à côté sous le nom « … »." (`garde` the new name, "" when it could not
// be set aside: it is then left as it is) / a record at "gestion", which says
// the folder held nothing.
QString cause_manquant();
QString cause_abime(const QString &garde);
QString cause_gestion();

// The whole message of a competition reopened from its folder: the
// competition, `cause`, what the folder holds, the screen it opens on
// (`ouvert`, in the words of Reconstruction::ouvert) and whether the rebuilt
// record was written.
QString message_reprise(const QString &path_concours, const QString &cause, const Reconstruction &r,
                        const QString &ouvert, bool enregistre);
// The message of a folder that holds no competition but other entries: it is
// opened at its definition, nothing erased nor written until SUITE stores it.
QString message_sans_concours(const QString &path_concours, const QString &cause, const Reconstruction &r);

} // namespace etape_reconstruite
