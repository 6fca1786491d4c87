/*
 * Installs, as SQLite's default VFS, a wrapper around the previous default that can fail a chosen
 * sync, fail a chosen read, or kill the process at a chosen step, so tests see how the database
 * copes with a failing disk or a crash. All state lives in one static Etat, reset by the
 * constructor and set by arme, arme_lecture and arrete_au_pas. Every opened file carries the real
 * file right behind its own header and forwards each call to it. The destructor makes the previous
 * default the default again.
 */
#include "support/VfsDefaillante.h"

#include <csignal>
#include <cstring>
#include <sqlite3.h>

namespace {

struct Etat
{
    sqlite3_vfs *reel = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methodes{};
    // Number of the sync that fails, counted from 1; 0 never fails.
    int echec = 0;
    int code = SQLITE_IOERR_FSYNC;
    // Syncs seen since arming, including failed ones and the directory syncs of deletions.
    int compte = 0;
    bool declenchee = false;
    // Once the failure has happened, every later read and open fails too.
    bool durable = false;
    int echec_lecture = 0;
    int code_lecture = SQLITE_IOERR_READ;
    int lectures = 0;
    bool lecture_echouee = false;
    // Step at which the process kills itself, where syncs and deletions count as steps; 0 never.
    int arret = 0;
    int pas = 0;
};

Etat &etat()
{
    static Etat e;
    return e;
}

// A disk out of reach since its failing sync.
bool hors_service() { return etat().durable && etat().declenchee; }

// True when this sync is the one that fails.
bool sync_echoue()
{
    Etat &e = etat();
    ++e.compte;
    // The count keeps growing past echec, so one arming fails one sync only: arme(3, ...) lets two
    // syncs through, fails the third and passes the fourth.
    if (e.echec > 0 && e.compte == e.echec) {
        e.declenchee = true;
        return true;
    }
    return false;
}

void pas_franchi()
{
    Etat &e = etat();
    if (e.arret > 0 && ++e.pas == e.arret)
        std::raise(SIGKILL);
}

// Our file: the real one follows it in the same allocation.
struct Fichier
{
    sqlite3_file base;
    sqlite3_file *reel;
};

sqlite3_file *reel(sqlite3_file *f) { return reinterpret_cast<Fichier *>(f)->reel; }

int xClose(sqlite3_file *f)
{
    sqlite3_file *r = reel(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file *f, void *p, int n, sqlite3_int64 o)
{
    // A disk out of service fails reads without counting them.
    if (hors_service())
        return SQLITE_IOERR_READ;
    Etat &e = etat();
    ++e.lectures;
    if (e.echec_lecture > 0 && e.lectures == e.echec_lecture) {
        e.lecture_echouee = true;
        // A short read leaves zeros where the bytes were not given.
        std::memset(p, 0, size_t(n));
        return e.code_lecture;
    }
    return reel(f)->pMethods->xRead(reel(f), p, n, o);
}
int xWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 o)
{
    return reel(f)->pMethods->xWrite(reel(f), p, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 n) { return reel(f)->pMethods->xTruncate(reel(f), n); }
int xSync(sqlite3_file *f, int flags)
{
    pas_franchi();
    if (sync_echoue())
        return etat().code;
    return reel(f)->pMethods->xSync(reel(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *n) { return reel(f)->pMethods->xFileSize(reel(f), n); }
int xLock(sqlite3_file *f, int l) { return reel(f)->pMethods->xLock(reel(f), l); }
int xUnlock(sqlite3_file *f, int l) { return reel(f)->pMethods->xUnlock(reel(f), l); }
int xCheckReservedLock(sqlite3_file *f, int *r) { return reel(f)->pMethods->xCheckReservedLock(reel(f), r); }
int xFileControl(sqlite3_file *f, int op, void *a) { return reel(f)->pMethods->xFileControl(reel(f), op, a); }
int xSectorSize(sqlite3_file *f) { return reel(f)->pMethods->xSectorSize(reel(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return reel(f)->pMethods->xDeviceCharacteristics(reel(f)); }
int xShmMap(sqlite3_file *f, int i, int n, int b, void volatile **p)
{
    return reel(f)->pMethods->xShmMap(reel(f), i, n, b, p);
}
int xShmLock(sqlite3_file *f, int o, int n, int fl) { return reel(f)->pMethods->xShmLock(reel(f), o, n, fl); }
void xShmBarrier(sqlite3_file *f) { reel(f)->pMethods->xShmBarrier(reel(f)); }
int xShmUnmap(sqlite3_file *f, int d) { return reel(f)->pMethods->xShmUnmap(reel(f), d); }
int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return reel(f)->pMethods->xFetch(reel(f), o, n, p); }
int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return reel(f)->pMethods->xUnfetch(reel(f), o, p); }

int xOpen(sqlite3_vfs *, sqlite3_filename nom, sqlite3_file *f, int flags, int *sortie)
{
    Etat &e = etat();
    auto *fichier = reinterpret_cast<Fichier *>(f);
    // pMethods stays null unless the real open set its own, so SQLite calls xClose only on files
    // that have a real file to close.
    f->pMethods = nullptr;
    if (hors_service())
        return SQLITE_CANTOPEN;
    // The real file sits just past the Fichier header, in the szOsFile bytes the constructor asked
    // SQLite to reserve.
    fichier->reel = reinterpret_cast<sqlite3_file *>(fichier + 1);
    std::memset(fichier->reel, 0, size_t(e.reel->szOsFile));
    f->pMethods = nullptr;
    const int rc = e.reel->xOpen(e.reel, nom, fichier->reel, flags, sortie);
    if (fichier->reel->pMethods)
        f->pMethods = &e.methodes;
    return rc;
}

int xDelete(sqlite3_vfs *, const char *nom, int sync_dossier)
{
    // The step is taken before the deletion, so a kill here leaves the file in place.
    pas_franchi();
    const int rc = etat().reel->xDelete(etat().reel, nom, sync_dossier);
    // A directory sync is counted only when the deletion asked for one and succeeded; the generic
    // fsync code becomes its directory variant.
    if (rc == SQLITE_OK && sync_dossier && sync_echoue())
        return etat().code == SQLITE_IOERR_FSYNC ? SQLITE_IOERR_DIR_FSYNC : etat().code;
    return rc;
}
int xAccess(sqlite3_vfs *, const char *n, int fl, int *r) { return etat().reel->xAccess(etat().reel, n, fl, r); }
int xFullPathname(sqlite3_vfs *, const char *n, int t, char *s)
{
    return etat().reel->xFullPathname(etat().reel, n, t, s);
}
int xRandomness(sqlite3_vfs *, int n, char *s) { return etat().reel->xRandomness(etat().reel, n, s); }
int xSleep(sqlite3_vfs *, int us) { return etat().reel->xSleep(etat().reel, us); }
int xCurrentTime(sqlite3_vfs *, double *t) { return etat().reel->xCurrentTime(etat().reel, t); }
int xGetLastError(sqlite3_vfs *, int n, char *s) { return etat().reel->xGetLastError(etat().reel, n, s); }
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t) { return etat().reel->xCurrentTimeInt64(etat().reel, t); }

} // namespace

VfsDefaillante::VfsDefaillante()
{
    Etat &e = etat();
    // Resets every counter and arming left by an earlier instance.
    e = Etat{};
    // The current default, to which every call the wrapper does not change is forwarded.
    e.reel = sqlite3_vfs_find(nullptr);
    e.vfs.iVersion = 2;
    e.vfs.szOsFile = int(sizeof(Fichier)) + e.reel->szOsFile;
    e.vfs.mxPathname = e.reel->mxPathname;
    e.vfs.zName = "carreau_defaillant";
    e.vfs.xOpen = xOpen;
    e.vfs.xDelete = xDelete;
    e.vfs.xAccess = xAccess;
    e.vfs.xFullPathname = xFullPathname;
    e.vfs.xRandomness = xRandomness;
    e.vfs.xSleep = xSleep;
    e.vfs.xCurrentTime = xCurrentTime;
    e.vfs.xGetLastError = xGetLastError;
    e.vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // No memory mapping: every page goes through xRead and xWrite.
    e.methodes.iVersion = 2;
    e.methodes.xClose = xClose;
    e.methodes.xRead = xRead;
    e.methodes.xWrite = xWrite;
    e.methodes.xTruncate = xTruncate;
    e.methodes.xSync = xSync;
    e.methodes.xFileSize = xFileSize;
    e.methodes.xLock = xLock;
    e.methodes.xUnlock = xUnlock;
    e.methodes.xCheckReservedLock = xCheckReservedLock;
    e.methodes.xFileControl = xFileControl;
    e.methodes.xSectorSize = xSectorSize;
    e.methodes.xDeviceCharacteristics = xDeviceCharacteristics;
    e.methodes.xShmMap = xShmMap;
    e.methodes.xShmLock = xShmLock;
    e.methodes.xShmBarrier = xShmBarrier;
    e.methodes.xShmUnmap = xShmUnmap;
    e.methodes.xFetch = xFetch;
    e.methodes.xUnfetch = xUnfetch;
    // Registered as the default, so every connection opened without a VFS name goes through it.
    sqlite3_vfs_register(&e.vfs, 1);
}

VfsDefaillante::~VfsDefaillante()
{
    Etat &e = etat();
    sqlite3_vfs_unregister(&e.vfs);
    // Registering the saved VFS again makes it the default once more.
    sqlite3_vfs_register(e.reel, 1);
}

void VfsDefaillante::arme(int n, int code, bool panne_durable)
{
    Etat &e = etat();
    e.durable = panne_durable;
    e.echec = n;
    e.code = code;
    // Rearming restarts the sync count, so n counts from this call.
    e.compte = 0;
    e.declenchee = false;
}

void VfsDefaillante::arme_lecture(int n, int code)
{
    Etat &e = etat();
    e.echec_lecture = n;
    e.code_lecture = code;
    e.lectures = 0;
    e.lecture_echouee = false;
}

int VfsDefaillante::nb_lectures() const { return etat().lectures; }

bool VfsDefaillante::lecture_echouee() const { return etat().lecture_echouee; }

int VfsDefaillante::nb_syncs() const { return etat().compte; }

bool VfsDefaillante::declenchee() const { return etat().declenchee; }

void VfsDefaillante::arrete_au_pas(int k)
{
    etat().arret = k;
    // Steps restart from this call; a k of 0 never kills.
    etat().pas = 0;
}
