#pragma once

// A failing disk under SQLite: while an object lives, a VFS put in front of
// the default one counts the syncs SQLite asks for (each xSync of a database,
// journal or super-journal, and each sync of a folder after a file is
// deleted, as after the super-journal of a transaction over several files)
// and answers `code` at the n-th one instead (SQLITE_IOERR_FSYNC for an I/O
// error, SQLITE_FULL for a full disk). A failing folder sync comes after the
// deletion, as when the real fsync of the folder fails.
class VfsDefaillante
{
public:
    VfsDefaillante();
    ~VfsDefaillante();
    VfsDefaillante(const VfsDefaillante &) = delete;
    VfsDefaillante &operator=(const VfsDefaillante &) = delete;

    // From now on, the n-th sync fails with `code` (n = 0: none fails); the
    // count starts again. With `panne_durable`, the disk then stays out of
    // reach: every later open and read fails too, until the next arme().
    void arme(int n, int code, bool panne_durable = false);
    // From now on, the n-th read of any file SQLite opens fails once (n = 0:
    // none): SQLITE_IOERR_READ for a disk that answers an error,
    // SQLITE_IOERR_SHORT_READ for one that gives fewer bytes than asked (the
    // rest reads as zeros, as the default VFS does). The count starts again.
    void arme_lecture(int n, int code);
    // Reads counted since arme_lecture().
    int nb_lectures() const;
    // Whether the read asked for has failed.
    bool lecture_echouee() const;

    // Syncs counted since arme().
    int nb_syncs() const;
    // Whether the sync asked for has failed.
    bool declenchee() const;

    // Crash tests: the process kills itself (SIGKILL) before the k-th step of
    // SQLite's writes that a crash can split, each sync and each deletion of
    // a file (journals, super-journals), all files counted (k = 0: never).
    // Inside a COMMIT over several files, this leaves one file written and
    // another not, as a power cut can.
    void arrete_au_pas(int k);
};
