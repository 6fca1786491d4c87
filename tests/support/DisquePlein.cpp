/*
 * Plays a disk that fills up by sharing one byte budget, disque_place, between the program's
 * atomic file writer and the write, pwrite and pwrite64 system calls of SQLite's "unix" VFS. Each
 * replaced write first asks disque_prend how many of its bytes fit, then hands only that many to
 * the real call, or returns -1 with ENOSPC when none fit. The constructor sets the budget and
 * installs every replacement; the destructor clears them all.
 */
#include "support/DisquePlein.h"

#include "common/FichierAtomique.h"

#include <algorithm>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Bytes still free past the ends of files, spent by every replaced write; a negative start counts
// as no room at all and never grows.
qint64 disque_place = 0;

// How many of the `n` bytes written at `position` of `fd` (its current
// offset when -1) the disk takes: bytes over the file's own take no place,
// those past its end take what is left. None: errno ENOSPC.
size_t disque_prend(int fd, size_t n, off_t position = -1)
{
    struct stat etat = {};
    if (position < 0)
        position = ::lseek(fd, 0, SEEK_CUR);
    // When fstat or the offset lookup fails, the whole write goes through and nothing is counted.
    if (::fstat(fd, &etat) != 0 || position < 0)
        return n;
    // Example: a 100-byte file, 30 bytes written at offset 90, 5 bytes free: deja = 10
    // (overwritten), k = min(30, 10 + 5) = 15, the budget drops to 0 and the write is cut to 15
    // bytes.
    const qint64 deja = std::clamp<qint64>(qint64(etat.st_size) - qint64(position), 0, qint64(n));
    const qint64 k = std::min<qint64>(qint64(n), deja + std::max<qint64>(disque_place, 0));
    disque_place -= k - deja;
    // A partial fit is a short write with errno untouched; ENOSPC is set only when not one byte
    // fits.
    if (k == 0 && n > 0)
        errno = ENOSPC;
    return size_t(k);
}

using DisqueWrite = ssize_t (*)(int, const void *, size_t);
using DisquePwrite = ssize_t (*)(int, const void *, size_t, off_t);
using DisquePwrite64 = ssize_t (*)(int, const void *, size_t, off64_t);
// The real SQLite calls, saved by disque_remplace_appel so the replacements can forward the bytes
// that fit.
DisqueWrite disque_sqlite_write = nullptr;
DisquePwrite disque_sqlite_pwrite = nullptr;
DisquePwrite64 disque_sqlite_pwrite64 = nullptr;

ssize_t disque_write(int fd, const void *p, size_t n)
{
    const size_t k = disque_prend(fd, n);
    return k == 0 && n > 0 ? -1 : disque_sqlite_write(fd, p, k);
}
ssize_t disque_pwrite(int fd, const void *p, size_t n, off_t o)
{
    const size_t k = disque_prend(fd, n, o);
    return k == 0 && n > 0 ? -1 : disque_sqlite_pwrite(fd, p, k, o);
}
ssize_t disque_pwrite64(int fd, const void *p, size_t n, off64_t o)
{
    const size_t k = disque_prend(fd, n, off_t(o));
    return k == 0 && n > 0 ? -1 : disque_sqlite_pwrite64(fd, p, k, o);
}

sqlite3_vfs *disque_vfs_unix() { return sqlite3_vfs_find("unix"); }

// The replacement is installed only when the VFS knows the call `nom`; otherwise `reel` stays null
// and that call is left alone.
template <class F> void disque_remplace_appel(const char *nom, F &reel, F faux)
{
    sqlite3_vfs *vfs = disque_vfs_unix();
    reel = reinterpret_cast<F>(vfs->xGetSystemCall(vfs, nom));
    if (reel)
        vfs->xSetSystemCall(vfs, nom, reinterpret_cast<sqlite3_syscall_ptr>(faux));
}

} // namespace

DisquePlein::DisquePlein(qint64 place)
{
    disque_place = place;
    // The atomic writer's write goes to ::write itself after the same count.
    FichierAtomique::remplace_systeme({[](int fd, const void *p, size_t n) -> ssize_t {
                                           const size_t k = disque_prend(fd, n);
                                           return k == 0 && n > 0 ? -1 : ::write(fd, p, k);
                                       },
                                       {}});
    disque_remplace_appel("write", disque_sqlite_write, &disque_write);
    disque_remplace_appel("pwrite", disque_sqlite_pwrite, &disque_pwrite);
    disque_remplace_appel("pwrite64", disque_sqlite_pwrite64, &disque_pwrite64);
}

DisquePlein::~DisquePlein()
{
    // Clears the atomic writer's replacement before SQLite's calls are put back.
    FichierAtomique::remplace_systeme({});
    // Null restores SQLite's own calls.
    sqlite3_vfs *vfs = disque_vfs_unix();
    for (const char *nom : {"write", "pwrite", "pwrite64"})
        vfs->xSetSystemCall(vfs, nom, nullptr);
}
