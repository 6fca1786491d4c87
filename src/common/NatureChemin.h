#pragma once

#include <QString>
#include <functional>
#include <sys/stat.h>

// What is at a path, as one stat(2) answers (links followed). Every reader
// and writer of the program's files asks this before it opens one, so that
// a file is "missing" only when the system says there is none, and a pipe,
// a device or a folder at a file's path is neither read, waited on nor
// replaced.
namespace NatureChemin {

enum class Nature {
    Fichier, // a regular file
    Absent,  // "no such file" (ENOENT), or a path under something that is not a folder (ENOTDIR)
    Autre,   // a folder, a pipe, a device or a socket
    Refuse,  // the system refused to say (a link loop, a folder it may not look into, a disk error)
};

struct Etat
{
    Nature nature = Nature::Absent;
    int erreur = 0; // errno of a refused look
    bool operator==(const Etat &) const = default;
};

Etat examine(const QString &chemin);

// "Le chemin … ne mène pas à un fichier ordinaire …": said of an Autre path.
QString message_pas_un_fichier(const QString &chemin);

// stat(2) as examine() makes it, replaced in tests to play what the system
// refuses to root (a folder that may not be looked into, a failing disk);
// an empty function restores the real one.
void remplace_stat(const std::function<int(const char *, struct stat *)> &stat);

} // namespace NatureChemin
