#include "shell/lecture_seule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/statvfs.h>

namespace lecture_seule {

bool racine_en_lecture_seule(const Paths &paths)
{
    QString dossier = QFileInfo(paths.donnees()).absoluteFilePath();
    while (!QFileInfo(dossier).isDir()) {
        const QString parent = QFileInfo(dossier).absolutePath();
        if (parent == dossier)
            return false;
        dossier = parent;
    }
    struct statvfs etat {};
    return ::statvfs(QFile::encodeName(dossier).constData(), &etat) == 0 && (etat.f_flag & ST_RDONLY) != 0;
}

QString message(const Paths &paths)
{
    return QStringLiteral("Le disque des données (%1) n'accepte que la lecture : rien ne peut y être modifié ni "
                          "enregistré. Les concours et les banques s'ouvrent pour être regardés. Pour les changer, "
                          "copiez ce dossier sur un disque où l'on peut écrire, ou ôtez la protection du disque, "
                          "puis relancez Carreau.")
        .arg(QDir::toNativeSeparators(paths.donnees()));
}

} // namespace lecture_seule
