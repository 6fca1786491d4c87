/*
 * Opens a file in the system viewer unless a test has installed a replacement viewer, or
 * CARREAU_NO_VIEWER is set, in which case nothing is launched.
 */
#include "common/Ouvreur.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace Ouvreur {
namespace {
std::function<bool(const QString &)> &recorder()
{
    static std::function<bool(const QString &)> r;
    return r;
}
} // namespace

bool ouvre(const QString &path)
{
    // An installed viewer always wins, even over CARREAU_NO_VIEWER, and its answer is returned as
    // is.
    if (recorder())
        return recorder()(path);
    if (qEnvironmentVariableIsSet("CARREAU_NO_VIEWER"))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString message_non_ouvert(const QString &path)
{
    return QStringLiteral("Le fichier %1 est écrit mais n'a pas pu être ouvert.").arg(QDir::toNativeSeparators(path));
}

void installeEnregistreur(std::function<void(const QString &)> r)
{
    // A plain recorder becomes a viewer that always succeeds; a null recorder still makes ouvre()
    // succeed without launching anything.
    installeVisionneuse([r = std::move(r)](const QString &path) {
        if (r)
            r(path);
        return true;
    });
}

void installeVisionneuse(std::function<bool(const QString &)> visionneuse) { recorder() = std::move(visionneuse); }

} // namespace Ouvreur
