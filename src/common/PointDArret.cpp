#include "common/PointDArret.h"

#include <csignal>
#include <cstdlib>

namespace PointDArret {

namespace {

long arret_demande()
{
    const char *v = std::getenv("CARREAU_ARRET_ETAPE");
    return v ? std::strtol(v, nullptr, 10) : 0;
}

} // namespace

void etape()
{
    static const long arret = arret_demande();
    static long compte = 0;
    if (arret > 0 && ++compte == arret)
        std::raise(SIGKILL);
}

} // namespace PointDArret
