#include "common/VerrouInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Who wrote a lock file: its lines are the process, the program, the machine's
// name, the machine's identity and the boot's identity (the last two may be
// missing from a lock of an older version).
struct Detenteur
{
    qint64 pid = 0;
    QString programme;
    QString machine;
    QByteArray id_machine;
    QByteArray demarrage;
    QDateTime depuis;

    bool lisible() const { return pid > 0; }
    bool autre_machine() const
    {
        if (!machine.isEmpty() && machine != QSysInfo::machineHostName())
            return true;
        const QByteArray ici = QSysInfo::machineUniqueId();
        return !id_machine.isEmpty() && !ici.isEmpty() && id_machine != ici;
    }
    // Written during an earlier boot of this machine: its process is gone,
    // whatever process now has its number.
    bool boot_precedent() const { return !demarrage.isEmpty() && demarrage != QSysInfo::bootUniqueId(); }
};

Detenteur lit(int fd)
{
    QByteArray texte;
    char tampon[1024];
    for (off_t pos = 0; texte.size() < 8192;) {
        const ssize_t n = ::pread(fd, tampon, sizeof tampon, pos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        texte.append(tampon, n);
        pos += n;
    }
    Detenteur d;
    const QList<QByteArray> lignes = texte.split('\n');
    if (lignes.size() < 3)
        return d;
    bool ok = false;
    d.pid = lignes.at(0).trimmed().toLongLong(&ok);
    if (!ok)
        d.pid = 0;
    d.programme = QString::fromUtf8(lignes.at(1));
    d.machine = QString::fromUtf8(lignes.at(2));
    if (lignes.size() > 3)
        d.id_machine = lignes.at(3).trimmed();
    if (lignes.size() > 4)
        d.demarrage = lignes.at(4).trimmed();
    struct stat st{};
    if (::fstat(fd, &st) == 0)
        d.depuis = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    return d;
}

QByteArray contenu_de_ce_programme()
{
    return QByteArray::number(qint64(::getpid())) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
}

// The open file is still the one the path names (its holder did not remove it
// in between).
bool meme_fichier(int fd, const QByteArray &chemin)
{
    struct stat ouvert{}, nomme{};
    return ::fstat(fd, &ouvert) == 0 && ::stat(chemin.constData(), &nomme) == 0 && ouvert.st_dev == nomme.st_dev
        && ouvert.st_ino == nomme.st_ino;
}

bool processus_vivant(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

bool ecrit(int fd, const QByteArray &contenu)
{
    if (::ftruncate(fd, 0) != 0)
        return false;
    for (qsizetype fait = 0; fait < contenu.size();) {
        const ssize_t n = ::pwrite(fd, contenu.constData() + fait, contenu.size() - fait, fait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fait += n;
    }
    return ::fsync(fd) == 0;
}

} // namespace

VerrouInstance::VerrouInstance(const Paths &paths) : m_paths(paths) {}

VerrouInstance::~VerrouInstance() { libere(); }

QString VerrouInstance::chemin(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("carreau.verrou")); }

// The file goes only while it is still this program's: the path names the
// file this program holds the kernel lock of, and it says this process.
void VerrouInstance::libere()
{
    if (m_fd < 0)
        return;
    const QByteArray nom = QFile::encodeName(chemin(m_paths));
    if (meme_fichier(m_fd, nom) && lit(m_fd).pid == ::getpid())
        ::unlink(nom.constData());
    ::close(m_fd);
    m_fd = -1;
}

bool VerrouInstance::prend(const std::function<bool(const QString &question)> &confirme_reprise)
{
    m_message.clear();
    if (tenu())
        return true;
    const QString dossier = QDir::toNativeSeparators(m_paths.donnees());
    if (!QDir(m_paths.donnees()).exists() && !QDir().mkpath(m_paths.donnees())) {
        m_message = QStringLiteral("Le dossier des données %1 ne peut pas être créé : Carreau ne peut pas démarrer.")
                        .arg(dossier);
        qWarning("%s", qPrintable(m_message));
        return false;
    }
    const QString fichier = QDir::toNativeSeparators(chemin(m_paths));
    const QByteArray nom = QFile::encodeName(chemin(m_paths));
    const auto refuse = [&](const QString &message) {
        m_message = message;
        qWarning("%s", qPrintable(m_message));
        return false;
    };
    const auto impossible = [&] {
        return refuse(QStringLiteral("Le verrou %1 ne peut pas être créé (dossier des données en lecture seule ?) : "
                                     "Carreau ne peut pas démarrer.")
                          .arg(fichier));
    };
    const auto deja_ouvert = [&](const Detenteur &d) {
        QString detenteur;
        if (d.lisible() && !d.autre_machine())
            detenteur = QStringLiteral(" (programme %1, processus %2, depuis le %3 ; verrou %4)")
                            .arg(d.programme)
                            .arg(d.pid)
                            .arg(d.depuis.toString(QStringLiteral("dd/MM/yyyy à HH:mm")), fichier);
        return refuse(QStringLiteral("Carreau est déjà ouvert sur les données %1%2. Fermez-le avant de le rouvrir : "
                                     "deux programmes ouverts sur les mêmes concours effaceraient des résultats.")
                          .arg(dossier, detenteur));
    };

    // The kernel lock on the file that the path names: a running holder keeps
    // it, so it is free only when its holder is gone. A file removed by its
    // holder between the opening and the lock is opened again.
    int fd = -1;
    bool verrou_noyau = true;
    for (int essai = 0;; ++essai) {
        fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return impossible();
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK || errno == EINTR) {
                const Detenteur d = lit(fd);
                ::close(fd);
                return deja_ouvert(d);
            }
            // A file system without kernel locks (some network shares): the
            // holder's process and boot say whether it still runs.
            verrou_noyau = false;
        }
        if (meme_fichier(fd, nom))
            break;
        ::close(fd);
        if (essai == 10)
            return impossible();
    }

    const Detenteur d = lit(fd);
    if (d.lisible() && d.autre_machine()) {
        // Data moved from another machine: held here while the organizer is
        // asked, so a second program on this machine is refused meanwhile.
        const QString depuis = d.depuis.toString(QStringLiteral("dd/MM/yyyy à HH:mm"));
        const QString question =
            QStringLiteral("Les données %1 sont marquées ouvertes par Carreau sur la machine %2 depuis le %3 "
                           "(verrou %4).\n\nSi Carreau n'est plus ouvert sur %2 (machine arrêtée ou plantée, "
                           "données déplacées sur cette machine), vous pouvez les reprendre ici.\n\n"
                           "Attention : si Carreau est réellement encore ouvert sur %2, les deux programmes "
                           "écriraient dans les mêmes concours et effaceraient des résultats. Reprendre les "
                           "données sur cette machine ?")
                .arg(dossier, d.machine, depuis, fichier);
        if (!confirme_reprise || !confirme_reprise(question)) {
            ::close(fd);
            return refuse(QStringLiteral("Les données %1 restent marquées ouvertes par Carreau sur la machine %2 "
                                         "depuis le %3 (verrou %4) : Carreau ne démarre pas sur cette machine.")
                              .arg(dossier, d.machine, depuis, fichier));
        }
        qWarning("Verrou de la machine %s repris : %s", qPrintable(d.machine), qPrintable(fichier));
    } else if (d.lisible() && d.boot_precedent()) {
        qWarning("Verrou %s écrit avant le dernier démarrage de la machine : repris", qPrintable(fichier));
    } else if (d.lisible() && !verrou_noyau && d.pid != ::getpid() && processus_vivant(d.pid)) {
        ::close(fd);
        return deja_ouvert(d);
    }
    if (!ecrit(fd, contenu_de_ce_programme())) {
        ::close(fd);
        return impossible();
    }
    m_fd = fd;
    return true;
}
