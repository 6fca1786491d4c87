#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes whole text files through a temporary file renamed into place, so a
// failure never leaves half a file. Parent folders are created. Throws
// CarreauError when a file cannot be written; the old file is then intact.
void ecriture_atomique(const QString &chemin, const QByteArray &contenu);

// Several files at once: every file is written to its temporary first, and
// only when all succeeded are they renamed into place, so a failure leaves
// the whole set as it was.
void ecritures_atomiques(const QList<QPair<QString, QByteArray>> &fichiers);

// The whole file, or nothing when it is missing. Throws CarreauError when it
// exists but cannot be read.
QByteArray lecture_fichier(const QString &chemin, bool *existe = nullptr);
