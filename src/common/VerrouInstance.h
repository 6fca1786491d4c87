#pragma once

#include "common/Paths.h"

#include <QLockFile>
#include <QString>
#include <functional>

// One program per data root: a lock file in the data folder, held from start
// to exit. Two programs on the same competitions would each rewrite whole game
// rows from their own memory and erase the other's results. The lock of a
// program that died (killed, crashed, machine restarted) is taken over; the
// lock of another machine (data moved on a key after a crash there) is
// taken over once the organizer confirms it.
class VerrouInstance
{
public:
    explicit VerrouInstance(const Paths &paths);

    // Takes the lock; false when another running program holds it or the lock
    // cannot be made, with message() saying so. A lock left by another
    // machine is shown to `confirme_reprise` (the question: the machine, when
    // the lock was taken, the file, and what happens if the program is really
    // open there), and taken over when it answers true. Nothing of the data
    // root is touched when it is refused.
    bool prend(const std::function<bool(const QString &question)> &confirme_reprise = {});
    bool tenu() const { return m_verrou.isLocked(); }
    const QString &message() const { return m_message; }

    static QString chemin(const Paths &paths);

private:
    bool prend_si_laisse();

    Paths m_paths;
    QLockFile m_verrou;
    QString m_message;
};
