/*
 * Lists the other competition slots, 1 to 4, beside the given competition folder that already hold
 * a drawn line A, either directly or under the direct-elimination continuation.
 */
#include "games/acces_direct.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace acces_direct {

QList<int> concours_existants(const QString &path_concours)
{
    const QFileInfo info(path_concours);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^concours(\\d+)$")).match(info.fileName());
    // A folder name not of the form concoursN gives 0, so no slot is skipped.
    const int courant = m.hasMatch() ? m.captured(1).toInt() : 0;
    const QDir modele = info.absoluteDir();
    QList<int> liste;
    for (int i = 1; i <= 4; ++i) {
        if (i == courant)
            continue;
        const QString dossier = modele.filePath(QStringLiteral("concours%1").arg(i));
        if (QFileInfo(dossier + QStringLiteral("/A")).isDir() || QFileInfo(dossier + QStringLiteral("/A_elimin/A")).isDir())
            liste.append(i);
    }
    return liste;
}

} // namespace acces_direct
