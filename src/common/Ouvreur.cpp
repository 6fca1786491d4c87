#include "common/Ouvreur.h"

#include <QDesktopServices>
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
    if (recorder())
        return recorder()(path);
    if (qEnvironmentVariableIsSet("CARREAU_NO_VIEWER"))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void installeEnregistreur(std::function<void(const QString &)> r)
{
    installeVisionneuse([r = std::move(r)](const QString &path) {
        if (r)
            r(path);
        return true;
    });
}

void installeVisionneuse(std::function<bool(const QString &)> visionneuse) { recorder() = std::move(visionneuse); }

} // namespace Ouvreur
