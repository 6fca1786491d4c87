#pragma once

#include "common/Paths.h"

#include <QString>
#include <functional>

// One program per data root: a lock file in the data folder, held from start
// to exit. Two programs on the same competitions would each rewrite whole game
// rows from their own memory and erase the other's results.
//
// The running holder keeps a kernel lock (flock) on the data folder itself,
// which no copy or restore of a file can replace under it: while it runs, no
// other program takes it, whatever the clocks or the lock file say. The file
// says who holds it (process, program, machine, machine identity, boot
// identity, when the process started). Where the file system refuses kernel locks (some network
// shares), the file is made by an exclusive creation, whole at once (a link
// of a written temporary, or where links are refused an exclusive create
// then written), and a holder on this machine is judged by its process and
// its boot; a gone holder's file is taken over by one program only. A lock
// that names no holder (being written, or left half written) is held until
// the file system's own clock shows it older than any write takes (one dated
// ahead of that clock is first dated now: held as long as one written now;
// one that can't be dated now is held until its date, and the refusal says
// so, with the file to remove); one that cannot be read is held. A lock written by another
// machine (data moved on a key after a crash there) is taken over once the
// organizer confirms it; with kernel locks, the lock is held while the
// question is asked, so of two programs that confirm, one gets the data and
// the other is refused.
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
    // After a refusal: the data folder accepts only reads, so no lock can be
    // made there, and none is needed to look (no program can write there).
    bool lecture_seule() const { return m_lecture_seule; }
    const QString &message() const { return m_message; }

    static QString chemin(const Paths &paths);

    // Tests: true makes every kernel lock refused, as on a file system
    // without them. Also for the other programs a test starts.
    static void sans_verrous_noyau(bool sans);
    // Tests: the calls the lock makes, replaced to play a file system
    // without links (link answering EPERM) or a lock call interrupted by a
    // signal, or a file that can't be dated now (futimens answering EPERM,
    // as for a file of another user), and steps where a test makes another
    // program act: after the holder's file was read, before the take-over
    // mark is made; after the lock file was created, before it is written.
    // Empty restores.
    struct Systeme
    {
        std::function<int(int fd, int operation)> flock{};
        std::function<int(const char *de, const char *vers)> link{};
        std::function<int(int fd)> date_maintenant{};
        std::function<void()> detenteur_lu{};
        std::function<void()> fichier_cree{};
    };
    static void remplace_systeme(const Systeme &s);
    // How old, in seconds of the file system's clock, a lock that names no
    // holder must be to be a leftover (tests set it; a minute by default).
    static void age_d_un_reste(int secondes);

private:
    void libere();
    bool prend_sous_verrou_noyau(const std::function<bool(const QString &)> &confirme_reprise);
    bool prend_sans_verrou_noyau(const std::function<bool(const QString &)> &confirme_reprise);
    bool refuse(const QString &message);
    bool impossible(int erreur);
    bool pas_un_fichier();

    Paths m_paths;
    int m_dossier = -1; // the data folder, kernel-locked
    int m_fd = -1;      // the lock file
    bool m_lecture_seule = false;
    QString m_message;
};
