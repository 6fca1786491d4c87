#pragma once

#include "common/Paths.h"

#include <QString>

// Removal of files and folders, behind one interface so that tests can make a
// file refuse to go (on Windows a file still open elsewhere does).
class Effaceur
{
public:
    virtual ~Effaceur() = default;
    // Removes a file or a symbolic link (never what the link points to).
    virtual bool supprime_fichier(const QString &chemin) const;
    // Removes an empty folder.
    virtual bool supprime_dossier_vide(const QString &chemin) const;

    static const Effaceur &systeme();
};

// Removes the file `path`, trying again after `attente_ms` (a blocking pause)
// while it refuses, `essais` tries in all. True once it is gone.
bool try_unlock_file(const QString &path, const Effaceur &effaceur = Effaceur::systeme(), int essais = 5,
                     int attente_ms = 200);

// Removes the competition folder `folder` with all it holds: the ".sql" files
// first, each with try_unlock_file, then the rest, deepest first. Symbolic
// links are removed as links: nothing outside the folder is touched. A folder
// that does not exist is left alone. Stops at the first file or folder that
// stays and throws CarreauError naming it; what was removed before stays
// removed.
void remove_concours_folder(const QString &folder, const Effaceur &effaceur = Effaceur::systeme());

// "Concours <N> du <date>", the date's "/" becoming "-"; of the date only
// digits, "-" and blanks are kept, so the name never leaves BANQUE_PDF, and
// its blanks are simplified. The one name of the folder of competition N's
// printouts, made and removed.
QString nom_dossier_pdf(int N, const QString &date);
QString chemin_dossier_pdf(int N, const QString &date, const Paths &paths = Paths::current());

// Removes the PDF folder of competition N of `date`, with what it holds: the
// folders of competition N of other dates (an earlier competition in that
// slot) stay. Creates BANQUE_PDF when it is missing. Throws CarreauError when
// the folder stays.
void supprime_dossier_pdf(int N, const QString &date, const Effaceur &effaceur = Effaceur::systeme(),
                          const Paths &paths = Paths::current());
