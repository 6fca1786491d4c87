#include "common/VerrouInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

// When this machine last started, from the kernel's boot time; an invalid
// time when it is not known.
QDateTime demarrage_machine()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &ligne : stat.readAll().split('\n'))
        if (ligne.startsWith("btime "))
            return QDateTime::fromSecsSinceEpoch(ligne.mid(6).trimmed().toLongLong());
    return {};
}

} // namespace

VerrouInstance::VerrouInstance(const Paths &paths) : m_paths(paths), m_verrou(chemin(paths))
{
    // Held for the whole session: never stale by age, only when its holder
    // is no longer running (QLockFile checks the process and its name).
    m_verrou.setStaleLockTime(0);
}

QString VerrouInstance::chemin(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("carreau.verrou")); }

// A lock file of this machine written before it last started can't belong to
// a running program, whatever process now has its number: it goes.
bool VerrouInstance::prend_si_laisse()
{
    const QDateTime demarrage = demarrage_machine();
    const QDateTime pris = QFileInfo(chemin(m_paths)).lastModified();
    if (!demarrage.isValid() || !pris.isValid() || pris >= demarrage)
        return false;
    qWarning("Verrou %s antérieur au démarrage de la machine : repris", qPrintable(chemin(m_paths)));
    return QFile::remove(chemin(m_paths)) && m_verrou.tryLock(0);
}

bool VerrouInstance::prend(const std::function<bool(const QString &question)> &confirme_reprise)
{
    m_message.clear();
    if (m_verrou.isLocked())
        return true;
    const QString dossier = QDir::toNativeSeparators(m_paths.donnees());
    if (!QDir(m_paths.donnees()).exists() && !QDir().mkpath(m_paths.donnees())) {
        m_message = QStringLiteral("Le dossier des données %1 ne peut pas être créé : Carreau ne peut pas démarrer.")
                        .arg(dossier);
        qWarning("%s", qPrintable(m_message));
        return false;
    }
    if (m_verrou.tryLock(0))
        return true;
    const QString fichier = QDir::toNativeSeparators(chemin(m_paths));
    if (m_verrou.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString machine;
        QString programme;
        QString detenteur;
        if (m_verrou.getLockInfo(&pid, &machine, &programme)) {
            const bool autre_machine = !machine.isEmpty() && machine != QSysInfo::machineHostName();
            if (!autre_machine && prend_si_laisse())
                return true;
            const QString depuis =
                QFileInfo(fichier).lastModified().toString(QStringLiteral("dd/MM/yyyy à HH:mm"));
            if (autre_machine) {
                const QString question =
                    QStringLiteral("Les données %1 sont marquées ouvertes par Carreau sur la machine %2 depuis le %3 "
                                   "(verrou %4).\n\nSi Carreau n'est plus ouvert sur %2 (machine arrêtée ou plantée, "
                                   "données déplacées sur cette machine), vous pouvez les reprendre ici.\n\n"
                                   "Attention : si Carreau est réellement encore ouvert sur %2, les deux programmes "
                                   "écriraient dans les mêmes concours et effaceraient des résultats. Reprendre les "
                                   "données sur cette machine ?")
                        .arg(dossier, machine, depuis, fichier);
                if (confirme_reprise && confirme_reprise(question)) {
                    qWarning("Verrou de la machine %s repris : %s", qPrintable(machine), qPrintable(fichier));
                    if (QFile::remove(chemin(m_paths)) && m_verrou.tryLock(0))
                        return true;
                }
                m_message = QStringLiteral("Les données %1 restent marquées ouvertes par Carreau sur la machine %2 "
                                           "depuis le %3 (verrou %4) : Carreau ne démarre pas sur cette machine.")
                                .arg(dossier, machine, depuis, fichier);
                qWarning("%s", qPrintable(m_message));
                return false;
            }
            detenteur = QStringLiteral(" (programme %1, processus %2%3, depuis le %4 ; verrou %5)")
                            .arg(programme)
                            .arg(pid)
                            .arg(machine.isEmpty() ? QString() : QStringLiteral(" sur %1").arg(machine), depuis,
                                 fichier);
        }
        // A lock file without its holder's line (its writer died while
        // making it) goes, unless a running program still holds it.
        else if (m_verrou.removeStaleLockFile() && m_verrou.tryLock(0))
            return true;
        m_message = QStringLiteral("Carreau est déjà ouvert sur les données %1%2. Fermez-le avant de le rouvrir : "
                                   "deux programmes ouverts sur les mêmes concours effaceraient des résultats.")
                        .arg(dossier, detenteur);
    } else {
        m_message = QStringLiteral("Le verrou %1 ne peut pas être créé (dossier des données en lecture seule ?) : "
                                   "Carreau ne peut pas démarrer.")
                        .arg(fichier);
    }
    qWarning("%s", qPrintable(m_message));
    return false;
}
