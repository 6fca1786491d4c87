// Start-up of the program to a shown main menu: the start on an empty disk
// (every folder, list and image to create), a later start, and a later start
// with a federation imported (three name indexes of 300,000 players), and a
// later start with a local bank of 20,000 players. Goal: the start with a
// federation, and the one with the large local bank (found under the
// character rule once, then not read again), within 1.2 times the later start
// with empty banks (the banks are settled at every start, as main() does);
// the first start after the large local bank was saved reads it once.
//
// The first start after an import of a whole federation's export, and the
// first start on a federal bank an earlier version left with players on two
// lines (made one line per player once, after the menu shows), as main()
// makes them: what comes before each (the import, the earlier version's
// files) is made in a child process, so that this process's peak memory
// ("pic_Mo", the most it held since it began: run each alone) is the
// start's ("pic_preparation_Mo": the child's). Goals: the start after an
// import reads neither the federal bank nor an index, within 1.1 times the
// start after an import that had no federal bank to check (instructions of
// lancement::ouvre under valgrind --tool=callgrind, peak memory); the merge
// of the earlier version's bank takes less memory than the import itself
// (BM_DemarrageApresImport's preparation: the export made, then imported).

#include "banks/federale_bench.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "banks/reprise_banques.h"
#include "common/Paths.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/lancement.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A new empty data root made current, the previous one removed.
void racine_neuve(std::optional<QTemporaryDir> &racine)
{
    racine.emplace();
    Paths::setCurrent(Paths(racine->path()));
}

void BM_PremierDemarrage(benchmark::State &state)
{
    const Paths avant = Paths::current();
    std::optional<QTemporaryDir> racine;
    for (auto _ : state) {
        state.PauseTiming();
        racine_neuve(racine);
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

// Runs `prepare` in a child process: what it takes is no part of this
// process's memory. The most memory the child held, in megabytes; nothing
// when it failed.
std::optional<double> dans_un_enfant(const std::function<void()> &prepare)
{
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        prepare();
        ::_exit(0);
    }
    int statut = 0;
    rusage usage{};
    if (enfant <= 0 || ::wait4(enfant, &statut, 0, &usage) != enfant || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        return std::nullopt;
    return double(usage.ru_maxrss) / 1024;
}

// The most memory this process has held, in megabytes.
double pic_memoire_mo()
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &ligne : statut.readAll().split('\n'))
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The start as main() makes it, from the working folder to the menu painted,
// then closed.
void lance()
{
    const lancement::Dire dit = [](lancement::Avis, const QString &, QWidget *) {};
    Gestion *menu = lancement::ouvre(lecture_seule::Cause::Aucune, dit);
    QApplication::processEvents();
    benchmark::DoNotOptimize(menu->grab());
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each iteration: `prepare` on a new data root, in a child, then the start.
// "pic_Mo": this process's peak, the start's; "pic_preparation_Mo": the
// child's.
void demarrages_apres(benchmark::State &state, const std::function<void()> &prepare)
{
    const Paths avant = Paths::current();
    std::optional<QTemporaryDir> racine;
    double pic_preparation = 0;
    for (auto _ : state) {
        state.PauseTiming();
        racine_neuve(racine);
        const std::optional<double> pic = dans_un_enfant(prepare);
        state.ResumeTiming();
        if (!pic) {
            state.SkipWithError("préparation échouée");
            break;
        }
        pic_preparation = std::max(pic_preparation, *pic);
        lance();
    }
    Paths::setCurrent(avant);
    state.counters["pic_Mo"] = pic_memoire_mo();
    state.counters["pic_preparation_Mo"] = pic_preparation;
}

void BM_DemarrageApresImport(benchmark::State &state)
{
    demarrages_apres(state, [] {
        Paths::current().prepareProgramme();
        recupere_bk_federale_de_GC(export_federation(), {"013", "0007", ANNEE_EXPORT}, {});
    });
}
BENCHMARK(BM_DemarrageApresImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The federal bank an earlier version's import left, in the order of its
// index, its licence lookup and its index (found sound by a start of that
// version), with 300 players on two lines each, one of them without the
// birth date.
void BM_DemarrageBanqueFederaleAnterieure(benchmark::State &state)
{
    demarrages_apres(state, [] {
        Paths::current().prepareProgramme();
        banque_adherents banque = federale();
        for (int i = 1; i <= 300; ++i) {
            lineAdherent repetee = banque.at(i * 997);
            repetee.met(champ_adherent::Naissance, QString());
            banque.append(repetee);
        }
        trie_ordre_index(banque);
        enregistre_bk_federale(banque);
        enregistre_dicoLicence_lineGC(dicoLicence_lineGC(banque));
        enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("federale"), banque);
        reprise_banques::repare_index();
    });
}
// One start: the program makes it once, and a second one in this process
// would find the memory the first freed and its allocator kept.
BENCHMARK(BM_DemarrageBanqueFederaleAnterieure)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
