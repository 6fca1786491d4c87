/*
 * Writes a file through a temporary in the same folder. ouvre() creates any missing folders, then
 * a mkostemp temporary with the rights of the file it replaces. writeData() gathers small writes
 * in m_tampon and sends large ones straight to the descriptor. commit() flushes, fsyncs and closes
 * the temporary, renames it over the target and syncs the folder. Any failure goes through
 * echoue(), which removes the temporary and throws EcritureImpossible saying whether the former
 * file remains. write, fsync, mkdir and rename pass through process-wide hooks, and an empty hook
 * means the system call itself.
 */
#include "common/FichierAtomique.h"

#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/NatureChemin.h"
#include "common/PointDArret.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the temporaries of this writer add to their file's name, before
// mkostemp's six random letters and digits.
constexpr QLatin1String SUFFIXE_TEMPORAIRE(".tmp-carreau-");

// One set of hooks for the whole process; each empty member falls back to the system call, as
// ecrit_systeme, fsync_systeme and mkdir_systeme show.
FichierAtomique::Systeme &systeme()
{
    static FichierAtomique::Systeme s;
    return s;
}

ssize_t ecrit_systeme(int fd, const void *p, size_t n)
{
    return systeme().write ? systeme().write(fd, p, n) : ::write(fd, p, n);
}

int fsync_systeme(int fd) { return systeme().fsync ? systeme().fsync(fd) : ::fsync(fd); }

// While not zero, this error number refuses every mkdir, rename and ouvre(); 0 lets them through.
int &atomique_refus_ecriture()
{
    static int erreur = 0;
    return erreur;
}

int mkdir_systeme(const char *chemin, mode_t mode)
{
    // The comma expression sets errno to the refusal error and returns -1, as a failing mkdir
    // would.
    if (atomique_refus_ecriture())
        return errno = atomique_refus_ecriture(), -1;
    return systeme().mkdir ? systeme().mkdir(chemin, mode) : ::mkdir(chemin, mode);
}

std::function<int(const char *, const char *)> &renommage()
{
    static std::function<int(const char *, const char *)> r;
    return r;
}

int rename_systeme(const char *de, const char *vers)
{
    if (atomique_refus_ecriture())
        return errno = atomique_refus_ecriture(), -1;
    return renommage() ? renommage()(de, vers) : ::rename(de, vers);
}

} // namespace

// The folder's entry of the renamed file reaches the disk too; a file
// system that cannot sync a folder says so with EINVAL, which is no loss.
void FichierAtomique::synchronise_dossier(const QString &dossier)
{
    // With O_DIRECTORY, open fails on anything that is not a folder; a folder that cannot be
    // opened is left unsynced without a warning.
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (fsync_systeme(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        qWarning("Synchronisation du dossier %s impossible : %s", qPrintable(dossier), std::strerror(errno));
    ::close(fd);
}

FichierAtomique::FichierAtomique(const QString &chemin) : m_chemin(QFileInfo(chemin).absoluteFilePath()) {}

FichierAtomique::~FichierAtomique() { abandonne(); }

void FichierAtomique::ouvre()
{
    const QFileInfo info(m_chemin);
    // Only a regular file or nothing is replaced: a pipe, a device or a
    // folder stays, and so does what the system refused to show.
    const NatureChemin::Etat etat = NatureChemin::examine(m_chemin);
    // m_existait chooses echoue()'s message: whether the former file is said to remain.
    m_existait = etat.nature == NatureChemin::Nature::Fichier;
    if (etat.nature == NatureChemin::Nature::Autre) {
        qWarning("%s n'est pas un fichier ordinaire : il n'est pas remplacé", qPrintable(m_chemin));
        throw EcritureImpossible(NatureChemin::message_pas_un_fichier(m_chemin), m_chemin, EISDIR);
    }
    if (etat.nature == NatureChemin::Nature::Refuse) {
        // A path the system refused to examine counts as existing, so the failure message says the
        // former file remains.
        m_existait = true;
        echoue(etat.erreur, "création");
    }
    // cree_dossiers() returns 0 or an errno value.
    if (const int erreur = cree_dossiers(info.absolutePath()))
        echoue(erreur, "création");
    if (atomique_refus_ecriture())
        echoue(atomique_refus_ecriture(), "création");
    // For "/a/b.cbor" the template is "/a/b.cbor.tmp-carreau-XXXXXX". mkostemp replaces the X's
    // inside modele, so modele then holds the temporary's real name.
    QByteArray modele = QFile::encodeName(m_chemin + SUFFIXE_TEMPORAIRE + QStringLiteral("XXXXXX"));
    m_fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (m_fd < 0)
        echoue(errno, "création");
    m_temporaire = QFile::decodeName(modele);
    // The file keeps the rights of the one it replaces, or the usual ones.
    struct stat st;
    ::fchmod(m_fd, ::stat(QFile::encodeName(m_chemin).constData(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    // The state of an earlier opening is reset.
    m_erreur = 0;
    m_synchronise = false;
    m_erreur_sync = 0;
    // With Unbuffered, QIODevice keeps no buffer of its own; every write reaches writeData(),
    // where m_tampon does the gathering.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FichierAtomique::writeData(const char *data, qint64 len)
{
    // After a first error every write returns -1, so nothing is written past a gap; termine() then
    // throws with the stored m_erreur.
    if (m_fd < 0 || m_erreur)
        return -1;
    // Many small writes (a CBOR stream) are gathered before reaching the
    // system; a large one goes straight to it, never copied.
    if (m_tampon.size() + len < TAILLE_TAMPON) {
        // With 100 bytes waiting and a 50-byte write, the data is appended only if 150 <
        // TAILLE_TAMPON. Otherwise the buffer goes out first and the data after it, which keeps
        // their order.
        m_tampon.append(data, len);
        return len;
    }
    if (!vide_tampon() || !ecrit_tout(data, len))
        return -1;
    return len;
}

bool FichierAtomique::vide_tampon()
{
    const bool ok = ecrit_tout(m_tampon.constData(), m_tampon.size());
    m_tampon.clear();
    return ok;
}

bool FichierAtomique::ecrit_tout(const char *data, qint64 len)
{
    qint64 ecrits = 0;
    while (ecrits < len) {
        PointDArret::etape();
        const ssize_t n = ecrit_systeme(m_fd, data + ecrits, size_t(len - ecrits));
        // An interrupted write is retried. A return of 0 bytes sets no errno and is recorded as
        // ENOSPC.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_erreur = n < 0 ? errno : ENOSPC;
            setErrorString(cause_erreur_disque(m_erreur));
            return false;
        }
        ecrits += n;
    }
    return true;
}

void FichierAtomique::termine()
{
    // No descriptor and no temporary: ouvre() never ran, or abandonne() already did.
    if (m_fd < 0 && m_temporaire.isEmpty())
        echoue(EBADF, "validation");
    if (m_erreur)
        echoue(m_erreur, "écriture");
    // Descriptor already closed by an earlier termine() while the temporary remains: nothing is
    // left to do.
    if (m_fd < 0)
        return;
    if (!vide_tampon())
        echoue(m_erreur, "écriture");
    // If synchronise() has already run, its result waits in m_erreur_sync.
    if (!m_synchronise) {
        PointDArret::etape();
        synchronise();
    }
    if (m_erreur_sync)
        echoue(m_erreur_sync, "synchronisation");
    const int fd = m_fd;
    // m_fd is set to -1 before close, so that echoue()'s abandonne() does not close it a second
    // time.
    m_fd = -1;
    if (::close(fd) != 0)
        echoue(errno, "fermeture");
}

void FichierAtomique::acheve_ecriture()
{
    if (m_fd < 0 || m_erreur || !vide_tampon())
        echoue(m_fd < 0 ? EBADF : m_erreur, "écriture");
    m_tampon = QByteArray(); // its memory too
#ifdef __linux__
    // A hint only: the sync at the end reports any failure.
    ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void FichierAtomique::synchronise()
{
    m_erreur_sync = fsync_systeme(m_fd) != 0 ? errno : 0;
    m_synchronise = true;
}

void FichierAtomique::renomme()
{
    // termine() throws on any write, sync or close failure, so the target is replaced only by a
    // complete, synced file.
    termine();
    PointDArret::etape();
    if (renomme_systeme(m_temporaire, m_chemin) != 0)
        echoue(errno, "renommage");
    // With no temporary recorded, abandonne() and the destructor leave the renamed file alone.
    m_temporaire.clear();
    QIODevice::close();
}

QString FichierAtomique::cede_temporaire()
{
    termine();
    QString temporaire;
    // The caller now owns the closed, synced temporary; with m_temporaire empty, neither
    // abandonne() nor the destructor removes it.
    std::swap(temporaire, m_temporaire);
    QIODevice::close();
    return temporaire;
}

// Climbs to the first existing folder, then creates each level on the way back down. For "/a/b/c"
// with only "/a" present: mkdir "/a/b", then "/a/b/c". An existing non-folder gives ENOTDIR.
int FichierAtomique::cree_dossiers(const QString &dossier)
{
    const QFileInfo info(dossier);
    if (info.isDir())
        return 0;
    if (info.exists())
        return ENOTDIR;
    const QString parent = info.absolutePath();
    // At the root, the parent is the path itself, which ends the recursion.
    if (parent != info.absoluteFilePath())
        if (const int erreur = cree_dossiers(parent))
            return erreur;
    if (mkdir_systeme(QFile::encodeName(info.absoluteFilePath()).constData(), 0777) == 0)
        return 0;
    const int erreur = errno;
    // Made meanwhile by someone else: as good.
    return erreur == EEXIST && QFileInfo(dossier).isDir() ? 0 : erreur;
}

int FichierAtomique::renomme_systeme(const QString &de, const QString &vers)
{
    return rename_systeme(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData());
}

void FichierAtomique::commit()
{
    renomme();
    // The folder is synced after the rename so that the new entry reaches the disk too.
    synchronise_dossier(QFileInfo(m_chemin).absolutePath());
}

void FichierAtomique::abandonne()
{
    // Each step checks its own state, so abandonne() may run again, as the destructor does after
    // echoue().
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_tampon.clear();
    if (!m_temporaire.isEmpty())
        ::unlink(QFile::encodeName(m_temporaire).constData());
    m_temporaire.clear();
    if (isOpen())
        QIODevice::close();
}

void FichierAtomique::echoue(int erreur, const char *etape)
{
    qWarning("Écriture impossible de %s (%s) : %s", qPrintable(m_chemin), etape, std::strerror(erreur));
    abandonne();
    // Logs first; abandonne() then removes the temporary before the throw, so a caught failure
    // leaves no file behind.
    throw EcritureImpossible(message_ecriture_impossible(m_chemin, erreur, m_existait ? Reste::Ancienne : Reste::Aucune),
                             m_chemin, erreur);
}

void FichierAtomique::ecrit(const QString &chemin, const QByteArray &contenu)
{
    FichierAtomique f(chemin);
    f.ouvre();
    f.write(contenu);
    f.commit();
}

namespace {

// The length of the suffix a temporary of that form adds to its file's
// name; 0 when the name is no temporary of it.
qsizetype longueur_suffixe(const QString &nom, FichierAtomique::Formes formes)
{
    // mkostemp's six letters and digits after the suffix.
    static const QRegularExpression actuelle(QRegularExpression::escape(QString(SUFFIXE_TEMPORAIRE))
                                             + QStringLiteral("[A-Za-z0-9]{6}$"));
    // The older naming form is ".tmp-" plus six letters or digits; it counts only with
    // Formes::AvecAnciennes.
    static const QRegularExpression ancienne(QStringLiteral("\\.tmp-[A-Za-z0-9]{6}$"));
    if (const QRegularExpressionMatch m = actuelle.match(nom); m.hasMatch())
        return m.capturedLength();
    if (formes == FichierAtomique::Formes::AvecAnciennes)
        if (const QRegularExpressionMatch m = ancienne.match(nom); m.hasMatch())
            return m.capturedLength();
    return 0;
}

} // namespace

bool FichierAtomique::est_temporaire(const QString &nom_fichier, Formes formes)
{
    return longueur_suffixe(nom_fichier, formes) > 0;
}

QString FichierAtomique::fichier_du_temporaire(const QString &temporaire)
{
    // Always accepts both forms. chopped() leaves the name before the suffix, and a non-temporary
    // gives an empty string.
    const qsizetype n = longueur_suffixe(temporaire, Formes::AvecAnciennes);
    return n > 0 ? temporaire.chopped(n) : QString();
}

void FichierAtomique::retire_temporaires(const QString &dossier, bool sous_dossiers, Formes formes)
{
    if (!QFileInfo(dossier).isDir())
        return;
    // Hidden and System also list dot files and special entries. Files also lists links to files,
    // which the lstat check then skips.
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System,
                    sous_dossiers ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString chemin = it.next();
        if (!est_temporaire(it.fileName(), formes))
            continue;
        // A file of this writer, never a link of that name (nor what it leads to).
        struct stat st {};
        // lstat does not follow a link, so only regular files themselves are removed.
        if (::lstat(QFile::encodeName(chemin).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (!QFile::remove(chemin))
            qWarning("Le fichier temporaire %s ne peut pas être effacé", qPrintable(chemin));
    }
}

// Replaces all three hooks at once; a default-constructed Systeme restores the system calls.
void FichierAtomique::remplace_systeme(const Systeme &s) { systeme() = s; }

// Passing 0 ends the refusal.
void FichierAtomique::refuse_ecritures(int erreur) { atomique_refus_ecriture() = erreur; }

int FichierAtomique::ecritures_refusees() { return atomique_refus_ecriture(); }

void FichierAtomique::remplace_renommage(const std::function<int(const char *, const char *)> &rename)
{
    // Rename has a hook of its own, apart from Systeme; an empty function restores ::rename.
    renommage() = rename;
}
