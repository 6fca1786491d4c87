#pragma once

#include "common/Paths.h"

#include <QLockFile>
#include <QString>

// One program per data root: a lock file in the data folder, held from start
// to exit. Two programs on the same competitions would each rewrite whole game
// rows from their own memory and erase the other's results. The lock of a
// program that died (killed, crashed, machine restarted) is taken over.
class VerrouInstance
{
public:
    explicit VerrouInstance(const Paths &paths);

    // Takes the lock; false when another running program holds it or the lock
    // cannot be made, with message() saying so. Nothing of the data root is
    // touched when it is refused.
    bool prend();
    bool tenu() const { return m_verrou.isLocked(); }
    const QString &message() const { return m_message; }

    static QString chemin(const Paths &paths);

private:
    Paths m_paths;
    QLockFile m_verrou;
    QString m_message;
};
