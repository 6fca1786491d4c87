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
std::atomic<long> arret = arret_demande();

} // namespace

void etape()
{
    const long k = arret.load(std::memory_order_relaxed);
    if (compte.fetch_add(1, std::memory_order_relaxed) + 1 == k)
        std::raise(SIGKILL);
}

long nombre() { return compte.load(std::memory_order_relaxed); }

void arme(long k)
{
    arret.store(0, std::memory_order_relaxed);
    compte.store(0, std::memory_order_relaxed);
    arret.store(k, std::memory_order_relaxed);
}

} // namespace PointDArret
