// The federal name index: built from 300,000 players after an import, then
// read at every key typed in a pick-list. Goals: build under 2 s; one prefix
// lookup in the largest initial under 5 ms once its file is loaded; the first
// key typed, its letter's files read and ordered, under 150 ms at the largest
// initial.
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/federale_bench.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ConstructionIndexFederal(benchmark::State &state)
{
    const banque_adherents banque = federale();
    QTemporaryDir dossier;
    const Paths paths(dossier.path());
    for (auto _ : state)
        enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("federale"), banque, paths);
}
BENCHMARK(BM_ConstructionIndexFederal)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecherchePrefixe(benchmark::State &state, const char *prefixe)
{
    QTemporaryDir dossier;
    const Paths paths(dossier.path());
    enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("federale"), federale(), paths);
    IndexNoms index(QStringLiteral("federale"), paths);
    const QString tape = QString::fromUtf8(prefixe);
    state.counters["lignes_initiale"] = double(index.cherche(tape.left(1)).size()); // loads the file once
    qsizetype trouves = 0;
    for (auto _ : state)
        trouves = index.cherche(tape).size();
    state.counters["trouves"] = double(trouves);
}
BENCHMARK_CAPTURE(BM_RecherchePrefixe, trois_lettres, "BAR")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RecherchePrefixe, nom_et_prenom, "BARBE J")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RecherchePrefixe, toute_l_initiale, "B")->Unit(benchmark::kMicrosecond);

// The first key typed in a name search: the index opened, then the files
// of the letter read and their records ordered. One name in two at A is
// written À, so that "A" reads the files of A and of À.
struct IndexAccentue
{
    QTemporaryDir dossier;
    Paths paths{dossier.path()};
    IndexAccentue()
    {
        banque_adherents banque = federale();
        bool accent = false;
        for (lineAdherent &ligne : banque) {
            const QString nom = ligne.valeur(champ_adherent::nom);
            if (nom.startsWith(u'A') && (accent = !accent))
                ligne.met(champ_adherent::nom, QStringLiteral("À") + nom.mid(1));
        }
        enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("federale"), banque, paths);
    }
};

void BM_RecherchePremiereTouche(benchmark::State &state, const char *initiale)
{
    static IndexAccentue index_accentue;
    qsizetype trouves = 0;
    for (auto _ : state) {
        IndexNoms index(QStringLiteral("federale"), index_accentue.paths);
        trouves = index.cherche(QString::fromUtf8(initiale)).size();
    }
    state.counters["trouves"] = double(trouves);
}
BENCHMARK_CAPTURE(BM_RecherchePremiereTouche, B, "B")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RecherchePremiereTouche, L, "L")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RecherchePremiereTouche, A_et_A_accent, "A")->Unit(benchmark::kMillisecond)->Iterations(5);

// The federal bank file, streamed both ways.
void BM_EcritureBanqueFederale(benchmark::State &state)
{
    const banque_adherents banque = federale();
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + QStringLiteral("/bk_federale_CR.pickle");
    for (auto _ : state)
        enregistre_banque(chemin, banque);
}
BENCHMARK(BM_EcritureBanqueFederale)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LectureBanqueFederale(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + QStringLiteral("/bk_federale_CR.pickle");
    enregistre_banque(chemin, federale());
    for (auto _ : state)
        benchmark::DoNotOptimize(lecture_banque(chemin).size());
}
BENCHMARK(BM_LectureBanqueFederale)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
