#include "common/VerrouInstance.h"

#include <QDir>

VerrouInstance::VerrouInstance(const Paths &paths) : m_paths(paths), m_verrou(chemin(paths))
{
    // Held for the whole session: never stale by age, only when its holder
    // is no longer running (QLockFile checks the process and its name).
    m_verrou.setStaleLockTime(0);
}

QString VerrouInstance::chemin(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("carreau.verrou")); }

bool VerrouInstance::prend()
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
    if (m_verrou.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString machine;
        QString programme;
        QString detenteur;
        if (m_verrou.getLockInfo(&pid, &machine, &programme))
            detenteur = QStringLiteral(" (programme %1, processus %2%3)")
                            .arg(programme)
                            .arg(pid)
                            .arg(machine.isEmpty() ? QString() : QStringLiteral(" sur %1").arg(machine));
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
                        .arg(QDir::toNativeSeparators(chemin(m_paths)));
    }
    qWarning("%s", qPrintable(m_message));
    return false;
}
