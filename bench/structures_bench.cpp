#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/construit_datac.h"

#include <benchmark/benchmark.h>

// Every structure of both families for every team count from 2 to 1,024, built
// without cadrage as GO TIRAGE builds them. Goal: under one second for the sweep.
static void BM_toutes_les_structures_2_a_1024(benchmark::State &state)
{
    for (auto _ : state) {
        long parties = 0;
        for (int nb = 2; nb <= 1024; ++nb)
            for (famille f : {famille::SANS_poule, famille::AVEC_poules}) {
                const neuf_cas tous = f == famille::SANS_poule ? SANS_poule().commandement(nb)
                                                               : AVEC_poules().commandement(nb);
                for (int cas = 1; cas <= 9; ++cas)
                    if (tous[cas - 1])
                        for (const ligne_datac &ligne : construit_datac(f, nb, cas).datac)
                            for (const tour_datac &tour : ligne)
                                parties += tour.size();
            }
        benchmark::DoNotOptimize(parties);
    }
}
BENCHMARK(BM_toutes_les_structures_2_a_1024)->Unit(benchmark::kMillisecond);

// The nine structures of both families for every team count from 2 to 1,024, as
// the chooser computes them on every hover.
static void BM_neuf_cas_des_deux_familles_2_a_1024(benchmark::State &state)
{
    for (auto _ : state)
        for (int nb = 2; nb <= 1024; ++nb) {
            benchmark::DoNotOptimize(SANS_poule().commandement(nb));
            benchmark::DoNotOptimize(AVEC_poules().commandement(nb));
        }
}
BENCHMARK(BM_neuf_cas_des_deux_familles_2_a_1024)->Unit(benchmark::kMillisecond);

// One draw's build at the largest size: family 1, CAS 9, 1,024 teams.
static void BM_une_construction_1024_equipes(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(construit_datac(famille::SANS_poule, 1024, 9));
}
BENCHMARK(BM_une_construction_1024_equipes)->Unit(benchmark::kMicrosecond);
