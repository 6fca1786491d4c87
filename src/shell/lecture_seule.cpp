/*
 * Decides whether the program only looks at the data, and words what the organizer is told.
 * cause() runs after the lock was asked for: a held lock means writes; otherwise the mount of the
 * data root is checked first, then the lock's own read-only report marks a folder whose
 * permissions refuse writes. message() turns a cause into the text shown, naming the data folder
 * with native separators.
 */
#include "shell/lecture_seule.h"

#include "common/FichierAtomique.h"
#include "common/VerrouInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/statvfs.h>

namespace lecture_seule {

bool racine_en_lecture_seule(const Paths &paths)
{
    // When ecritures_refusees() reports EROFS, the errno of a read-only file system, the answer is
    // read-only without asking the disk.
    if (FichierAtomique::ecritures_refusees() == EROFS)
        return true;
    QString dossier = QFileInfo(paths.donnees()).absoluteFilePath();
    // The data root may not exist yet, and statvfs needs a real path, so the loop climbs to the
    // nearest existing folder; reaching the top, where absolutePath() returns the same path, gives
    // false.
    while (!QFileInfo(dossier).isDir()) {
        const QString parent = QFileInfo(dossier).absolutePath();
        if (parent == dossier)
            return false;
        dossier = parent;
    }
    struct statvfs etat {};
    // A failing statvfs counts as writable; only the ST_RDONLY mount flag says read-only.
    return ::statvfs(QFile::encodeName(dossier).constData(), &etat) == 0 && (etat.f_flag & ST_RDONLY) != 0;
}

Cause cause(const VerrouInstance &verrou, const Paths &paths)
{
    if (verrou.tenu())
        return Cause::Aucune;
    if (racine_en_lecture_seule(paths))
        return Cause::Disque;
    // The disk is checked first, so a read-only mount gives Disque even when the lock also reports
    // read-only.
    return verrou.lecture_seule() ? Cause::Dossier : Cause::Aucune;
}

QString message(Cause cause, const Paths &paths)
{
    // Every other cause, Aucune included, gets the disk text.
    if (cause == Cause::Dossier)
        return QStringLiteral("Le dossier des données (%1) n'accepte que la lecture : ses droits ne permettent pas d'y "
                              "écrire, rien ne peut y être modifié ni enregistré. Les concours et les banques s'ouvrent "
                              "pour être regardés. Pour les changer, copiez ce dossier à un endroit où vous pouvez "
                              "écrire, ou faites changer ses droits, puis relancez Carreau.")
            .arg(QDir::toNativeSeparators(paths.donnees()));
    return QStringLiteral("Le disque des données (%1) n'accepte que la lecture : rien ne peut y être modifié ni "
                          "enregistré. Les concours et les banques s'ouvrent pour être regardés. Pour les changer, "
                          "copiez ce dossier sur un disque où l'on peut écrire, ou ôtez la protection du disque, "
                          "puis relancez Carreau.")
        .arg(QDir::toNativeSeparators(paths.donnees()));
}

} // namespace lecture_seule
