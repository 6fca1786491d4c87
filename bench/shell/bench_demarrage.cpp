// Start-up of the program to a shown main menu: the start on an empty disk
// (every folder, list and image to create) and a later start.

#include "common/Paths.h"
#include "shell/_GESTION_DES_CONCOURS.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// Builds and shows the menu, lets it paint, then closes it.
void demarre()
{
    auto *menu = new Gestion(QString(), QStringLiteral("CLASSIQUE"));
    menu->commandement();
    QApplication::processEvents();
    benchmark::DoNotOptimize(menu->grab());
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_PremierDemarrage(benchmark::State &state)
{
    const Paths avant = Paths::current();
    std::optional<QTemporaryDir> racine;
    for (auto _ : state) {
        state.PauseTiming();
        racine.emplace(); // the previous root is removed here, untimed
        Paths::setCurrent(Paths(racine->path()));
        state.ResumeTiming();
        Paths::current().prepareProgramme();
        demarre();
    }
    Paths::setCurrent(avant);
}
BENCHMARK(BM_PremierDemarrage)->Unit(benchmark::kMillisecond);

void BM_Demarrage(benchmark::State &state)
{
    const Paths avant = Paths::current();
    QTemporaryDir racine;
    Paths::setCurrent(Paths(racine.path()));
    Paths::current().prepareProgramme();
    demarre();
    for (auto _ : state) {
        Paths::current().prepareProgramme();
        demarre();
    }
    Paths::setCurrent(avant);
}
BENCHMARK(BM_Demarrage)->Unit(benchmark::kMillisecond);

} // namespace
