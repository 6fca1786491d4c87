/*
 * Times the points competition's draw and its ranking on 400 teams. inscriptions builds the
 * registration rows and joue gives each game of a round a random result. Each benchmark draws the
 * rounds, either with tirage_tours or with a Marathon, plays 8 of them, and calls classement after
 * each one. Hasard is seeded once per benchmark, before its first draw.
 */
#include "common/Hasard.h"
#include "points/calcul_datac_parties_MARATHON.h"
#include "points/calcul_datac_parties_a_points.h"
#include "points/result_Calcul_RESULTATS_UNIVERSEL.h"

#include <benchmark/benchmark.h>

namespace {

// Builds n rows of 39 empty strings. Column 0 holds the number 1..n, columns 1 and 2 hold the
// player names, and columns 11 and 12 hold clubs taken modulo 37 and 41, so team 40 gets CLUB3 and
// CLUB40.
QList<QStringList> inscriptions(int n)
{
    QList<QStringList> liste;
    for (int i = 1; i <= n; ++i) {
        QStringList ligne(39, QString(""));
        ligne[0] = QString::number(i);
        ligne[1] = QStringLiteral("JOUEUR%1 A").arg(i);
        ligne[2] = QStringLiteral("JOUEUR%1 B").arg(i);
        ligne[11] = QStringLiteral("CLUB%1").arg(i % 37);
        ligne[12] = QStringLiteral("CLUB%1").arg(i % 41);
        liste.append(ligne);
    }
    return liste;
}

// Scores of every game of a round, as the games window would enter them.
void joue(tour_datac &tour)
{
    for (datac &l : tour) {
        // Bye lines (est_IMPAIR) get no result.
        if (est_IMPAIR(l))
            continue;
        // A wins when indiceOrdinaire(2) gives 0. The winner gets "G" and 13, and the loser gets
        // "P" and a score drawn with indiceOrdinaire(13).
        const bool aGagne = Hasard::indiceOrdinaire(2) == 0;
        l[champ::rA] = aGagne ? "G" : "P";
        l[champ::rB] = aGagne ? "P" : "G";
        l[champ::pointA] = aGagne ? "13" : QString::number(Hasard::indiceOrdinaire(13));
        l[champ::pointB] = aGagne ? QString::number(Hasard::indiceOrdinaire(13)) : "13";
    }
}

// 400 teams drawn over all their rounds, then ranked after each of 8 played rounds.
void BM_Tirage400EtClassement8Tours(benchmark::State &state)
{
    const QList<QStringList> liste = inscriptions(400);
    // The seed is set outside the timed loop, so later iterations continue the same random
    // sequence instead of replaying it.
    Hasard::graine(1);
    for (auto _ : state) {
        // The draw is inside the loop, so each iteration times one draw plus 8 rankings.
        ligne_datac tours = calcul_datac_parties_a_points::tirage_tours(liste, {13, 6, 13});
        for (int t = 0; t < 8; ++t) {
            joue(tours[t]);
            // t + 1 is the number of rounds played so far, and DoNotOptimize keeps the ranking
            // from being discarded.
            benchmark::DoNotOptimize(result_Calcul_RESULTATS_UNIVERSEL::classement(
                tours, t + 1, "Parties en X points atteints", 2, "PARTIES EN X POINTS ATTEINTS"));
        }
    }
}
BENCHMARK(BM_Tirage400EtClassement8Tours)->Unit(benchmark::kMillisecond);

// The rankings alone, after each of 8 played rounds of the same draw.
void BM_Classement400Apres8Tours(benchmark::State &state)
{
    Hasard::graine(3);
    // The draw and the 8 results are untimed setup, so the loop times the 8 rankings alone.
    ligne_datac tours = calcul_datac_parties_a_points::tirage_tours(inscriptions(400), {13, 6, 13});
    for (int t = 0; t < 8; ++t)
        joue(tours[t]);
    for (auto _ : state) {
        for (int t = 0; t < 8; ++t)
            benchmark::DoNotOptimize(result_Calcul_RESULTATS_UNIVERSEL::classement(
                tours, t + 1, "Parties en X points atteints", 2, "PARTIES EN X POINTS ATTEINTS"));
    }
}
BENCHMARK(BM_Classement400Apres8Tours)->Unit(benchmark::kMillisecond);

void BM_Marathon400EtClassement8Tours(benchmark::State &state)
{
    const QList<QStringList> liste = inscriptions(400);
    Hasard::graine(2);
    for (auto _ : state) {
        // A new Marathon is built and drawn on every iteration, so its construction is timed too.
        calcul_datac_parties_MARATHON::Marathon marathon(liste, 2);
        ligne_datac tours = marathon.tire_tours();
        for (int t = 0; t < 8; ++t) {
            joue(tours[t]);
            benchmark::DoNotOptimize(result_Calcul_RESULTATS_UNIVERSEL::classement(
                tours, t + 1, "Marathon", 1, "PARTIES À TEMPS LIMITÉ"));
        }
    }
}
BENCHMARK(BM_Marathon400EtClassement8Tours)->Unit(benchmark::kMillisecond);

} // namespace
