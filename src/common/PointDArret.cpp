#include "common/PointDArret.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace PointDArret {

namespace {

long arret_demande()
{
    const char *v = std::getenv("CARREAU_ARRET_ETAPE");
    return v ? std::strtol(v, nullptr, 10) : 0;
}

// Steps may be passed by several threads at once (files written side by side).
std::atomic<long> compte = 0;

} // namespace

void etape()
{
    static const long arret = arret_demande();
    if (compte.fetch_add(1, std::memory_order_relaxed) + 1 == arret)
        std::raise(SIGKILL);
}

long nombre() { return compte.load(std::memory_order_relaxed); }

} // namespace PointDArret
