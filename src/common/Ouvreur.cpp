#include "common/Ouvreur.h"

#include <QDesktopServices>
#include <QUrl>

namespace Ouvreur {
namespace {
std::function<void(const QString &)> &recorder()
{
    static std::function<void(const QString &)> r;
    return r;
}
} // namespace

bool ouvre(const QString &path)
{
    if (recorder()) {
        recorder()(path);
        return true;
    }
    if (qEnvironmentVariableIsSet("CARREAU_NO_VIEWER"))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void installeEnregistreur(std::function<void(const QString &)> r) { recorder() = std::move(r); }

} // namespace Ouvreur
