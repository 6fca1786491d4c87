// Start-up of the program to a shown main menu: the start on an empty disk
// (every folder, list and image to create), a later start, and a later start
// with a federation imported (three name indexes of 300,000 players), and a
// later start with a local bank of 20,000 players. Goal: the start with a
// federation, and the one with the large local bank (found under the
// character rule once, then not read again), within 1.2 times the later start
// with empty banks (the banks are settled at every start, as main() does);
// the first start after the large local bank was saved reads it once.

#include "banks/federale_bench.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/reprise_banques.h"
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

// A later start as main() makes it, on a root already started once.
void demarrages(benchmark::State &state)
{
    Paths::current().prepareProgramme();
    reprise_banques::reprend();
    demarre();
    for (auto _ : state) {
        Paths::current().prepareProgramme();
        benchmark::DoNotOptimize(reprise_banques::reprend());
        demarre();
    }
}

void BM_Demarrage(benchmark::State &state)
{
    const Paths avant = Paths::current();
    QTemporaryDir racine;
    Paths::setCurrent(Paths(racine.path()));
    demarrages(state);
    Paths::setCurrent(avant);
}
BENCHMARK(BM_Demarrage)->Unit(benchmark::kMillisecond);

void BM_DemarrageAvecFederation(benchmark::State &state)
{
    const Paths avant = Paths::current();
    QTemporaryDir racine;
    Paths::setCurrent(Paths(racine.path()));
    {
        const banque_adherents banque = federale();
        enregistre_bk_federale(banque);
        enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("federale"), banque);
        enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("generale"), banque);
        enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("locale"), banque.mid(0, 200));
    }
    demarrages(state);
    Paths::setCurrent(avant);
}
BENCHMARK(BM_DemarrageAvecFederation)->Unit(benchmark::kMillisecond);

void BM_DemarrageAvecGrandeBanqueLocale(benchmark::State &state)
{
    const Paths avant = Paths::current();
    QTemporaryDir racine;
    Paths::setCurrent(Paths(racine.path()));
    enregistre_bk_locale(federale().mid(0, 20000));
    demarrages(state);
    Paths::setCurrent(avant);
}
BENCHMARK(BM_DemarrageAvecGrandeBanqueLocale)->Unit(benchmark::kMillisecond);

// The first start after the bank window saved the large local bank with one
// player changed: the bank is read once, to check it is under the character
// rule, its name lookup having been written with it.
void BM_DemarrageApresChangementBanqueLocale(benchmark::State &state)
{
    const Paths avant = Paths::current();
    QTemporaryDir racine;
    Paths::setCurrent(Paths(racine.path()));
    enregistre_bk_locale(federale().mid(0, 20000));
    Paths::current().prepareProgramme();
    reprise_banques::reprend();
    demarre();
    banque_adherents banque = lecture_bk_locale(); // as that start left it
    int changements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        banque[0].met(champ_adherent::prenom, QStringLiteral("JEAN %1").arg(++changements));
        enregistre_bk_locale(banque);
        state.ResumeTiming();
        Paths::current().prepareProgramme();
        benchmark::DoNotOptimize(reprise_banques::reprend());
        demarre();
    }
    Paths::setCurrent(avant);
}
BENCHMARK(BM_DemarrageApresChangementBanqueLocale)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
