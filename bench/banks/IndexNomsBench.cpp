// The federal name index: built from 300,000 players after an import, then
// read at every key typed in a pick-list. Goals: build under 2 s; one prefix
// lookup in the largest initial under 5 ms once its file is loaded.
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int NB_JOUEURS = 300000;

// Initials weighted roughly as French surnames, the largest near 12 %.
const char *const INITIALES = "BBBBBBBBBBBBMMMMMMMMMMLLLLLLLLLDDDDDDDDCCCCCCCGGGGGGPPPPPPRRRRRSSSSTTTAAAEEFFHJKNOVWÉ";
const char *const SYLLABES[] = {"AR", "BE", "CHA", "DU", "EN", "FO", "GAR", "LI", "MAR", "NO", "PON", "RI",
                                "SON", "TE", "VAL", "LE", "ROU", "MI", "CHE", "LOT"};
const char *const PRENOMS[] = {"JEAN", "MARIE", "PIERRE", "ANNE", "LUC", "SOPHIE", "PAUL", "LÉA", "MARC", "ZOÉ",
                               "ALAIN", "CLAIRE", "HUGO", "EMMA", "LOUIS", "JADE"};

banque_adherents federale()
{
    std::mt19937 gen(42);
    const QString initiales = QString::fromUtf8(INITIALES);
    auto tire = [&gen](int n) { return int(gen() % unsigned(n)); };
    banque_adherents banque;
    banque.reserve(NB_JOUEURS);
    for (int i = 0; i < NB_JOUEURS; ++i) {
        QString nom = initiales.at(tire(int(initiales.size())));
        for (int s = 1 + tire(3); s > 0; --s)
            nom += QString::fromUtf8(SYLLABES[tire(20)]);
        lineAdherent l(25);
        l.met(champ_adherent::nom, nom);
        l.met(champ_adherent::prenom, QString::fromUtf8(PRENOMS[tire(16)]));
        l.met(champ_adherent::Naissance, QStringLiteral("%1/%2/%3").arg(1 + tire(28), 2, 10, QLatin1Char('0'))
                                             .arg(1 + tire(12), 2, 10, QLatin1Char('0')).arg(1940 + tire(70)));
        l.met(champ_adherent::Sexe, tire(3) ? QStringLiteral("M") : QStringLiteral("F"));
        l.met(champ_adherent::Nom_Club, QStringLiteral("PETANQUE CLUB %1").arg(tire(5000)));
        l.met(champ_adherent::Licence, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
        l.met(champ_adherent::Num_comite, QStringLiteral("%1").arg(1 + tire(99), 3, 10, QLatin1Char('0')));
        l.met(champ_adherent::Num_club, QStringLiteral("%1").arg(tire(9999), 4, 10, QLatin1Char('0')));
        l.met(champ_adherent::Reprise, QStringLiteral("2025"));
        l.met(champ_adherent::coul_case, QStringLiteral("ivory"));
        l.met(champ_adherent::fg_case_reprise, QStringLiteral("grey20"));
        banque.append(std::move(l));
    }
    return banque;
}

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
