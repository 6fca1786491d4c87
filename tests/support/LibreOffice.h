#pragma once

#include <QString>
#include <QStringList>

// Converts files with LibreOffice headless, as an organizer's spreadsheet
// program would open and save them. Each call uses a profile folder of its
// own, so that tests running side by side do not share one. `filtre` is the
// output format ("csv:...", "xlsx"), `filtre_entree` the optional input
// filter. Returns the converted files' paths in `sortie`; a failure is a test
// failure.
QStringList convertit_libreoffice(const QStringList &fichiers, const QString &filtre, const QString &sortie,
                                  const QString &filtre_entree = QString());
