/*
 * Keeps one ordinary generator, seeded from the system's secure source at first use, and sends
 * strong draws to that source unless a test script is set.
 */
#include "common/Hasard.h"

#include <QRandomGenerator>

namespace Hasard {
namespace {
std::function<int(int)> &scriptFort()
{
    static std::function<int(int)> script;
    return script;
}
} // namespace

std::mt19937_64 &ordinaire()
{
    static std::mt19937_64 generator(QRandomGenerator::system()->generate64());
    return generator;
}

void graine(std::uint64_t seed) { ordinaire().seed(seed); }

int indiceOrdinaire(int n)
{
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(ordinaire());
}

int indiceFort(int n)
{
    // A scripted answer is reduced modulo n: 7 for n = 3 gives index 1.
    if (scriptFort())
        return scriptFort()(n) % n;
    return int(QRandomGenerator::system()->bounded(quint32(n)));
}

void scripteFort(std::function<int(int)> script) { scriptFort() = std::move(script); }

} // namespace Hasard
