#pragma once

#include "common/Paths.h"

#include <QString>
#include <functional>

// One program per data root: a lock file in the data folder, held from start
// to exit. Two programs on the same competitions would each rewrite whole game
// rows from their own memory and erase the other's results.
//
// The running holder keeps a kernel lock (flock) on the file: while it runs,
// no other program takes it, whatever the clocks say. The file also says who
// holds it (process, program, machine, machine identity, boot identity). A
// lock whose kernel lock is free belongs to a program that died (killed,
// crashed, machine restarted): it is taken over. A lock written by another
// machine (data moved on a key after a crash there) is taken over once the
// organizer confirms it; the kernel lock is held while the question is asked,
// so of two programs that confirm, one gets the data and the other is refused.
class VerrouInstance
{
public:
    explicit VerrouInstance(const Paths &paths);
    ~VerrouInstance();
    VerrouInstance(const VerrouInstance &) = delete;
    VerrouInstance &operator=(const VerrouInstance &) = delete;

    // Takes the lock; false when another running program holds it or the lock
    // cannot be made, with message() saying so. A lock left by another
    // machine is shown to `confirme_reprise` (the question: the machine, when
    // the lock was taken, the file, and what happens if the program is really
    // open there), and taken over when it answers true. Nothing of the data
    // root is touched when it is refused.
    bool prend(const std::function<bool(const QString &question)> &confirme_reprise = {});
    bool tenu() const { return m_fd >= 0; }
    const QString &message() const { return m_message; }

    static QString chemin(const Paths &paths);

private:
    void libere();

    Paths m_paths;
    int m_fd = -1;
    QString m_message;
};
