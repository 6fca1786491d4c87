/*
 * Times the team formations: a simple mêlée of 600 players, its worst case where an incompatible
 * pair can never be separated, and a rotating mêlée of 200 players in quadrettes over six rounds.
 * The players come from inscriptions(), whose colour column sorts them into groups by position.
 * Hasard::graine fixes the random draws before the loop in the seeded benchmarks.
 */
#include "common/Hasard.h"
#include "formation/MT/calcul_datac_MT.h"
#include "formation/MT/calcul_lines_MT_ABCD_preferences_QUADRETTES.h"
#include "formation/calcul_formation_melees_simple.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Makes `n` rows of 39 empty fields, numbered from 1; column 7 is red for the first `femmes`,
// darkorange for the next `pointeurs`, blue for the next `tireurs` and grey30 after them. With n =
// 10, 2, 3, 1 that gives rows 1-2 red, 3-5 darkorange, 6 blue and 7-10 grey30; the clubs cycle
// over 40 names.
QList<QStringList> inscriptions(int n, int femmes, int pointeurs, int tireurs)
{
    QList<QStringList> lignes;
    for (int i = 1; i <= n; ++i) {
        QStringList l(39, QString(""));
        l[0] = QString::number(i);
        l[1] = QStringLiteral("NOM%1 Prénom").arg(i);
        l[7] = i <= femmes ? "red" : i <= femmes + pointeurs ? "darkorange" : i <= femmes + pointeurs + tireurs ? "blue" : "grey30";
        l[11] = QStringLiteral("Club %1").arg(i % 40);
        lignes.append(l);
    }
    return lignes;
}

// Pair i links player 7i with player 11i, so i = 1 gives NOM7 and NOM11, and nb = 20 reaches
// NOM220, still within 600 players.
QList<paire_incompatibles> paires(int nb)
{
    QList<paire_incompatibles> p;
    for (int i = 1; i <= nb; ++i)
        p.append({QStringLiteral("NOM%1 Prénom").arg(i * 7), QStringLiteral("NOM%1 Prénom").arg(i * 11)});
    return p;
}

// 600 players, 150 women, 200 triplettes, 20 incompatible pairs; teams written to the competition folder.
void BM_melee_simple_600(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QList<QStringList> lignes = inscriptions(600, 150, 0, 0);
    // Seeded once, so iterations after the first continue the sequence instead of repeating the
    // first deal.
    Hasard::graine(1);
    for (auto _ : state) {
        Calcul_formation_melee_simple calcul(dossier.path(), "", lignes, {}, 0, 200, 0, "FM", paires(20));
        benchmark::DoNotOptimize(calcul.commandement());
    }
}
BENCHMARK(BM_melee_simple_600)->Unit(benchmark::kMillisecond);

// The worst case: a pair that no redraw separates, so all 51 deals are made.
void BM_melee_simple_600_51_tirages(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QList<QStringList> lignes = inscriptions(600, 0, 0, 0);
    // "TMP" without typed players deals in registration order: team 1 holds players 200 and 201.
    const QList<paire_incompatibles> inseparables{{"NOM200 Prénom", "NOM201 Prénom"}};
    for (auto _ : state) {
        Calcul_formation_melee_simple calcul(dossier.path(), "", lignes, {}, 0, 200, 0, "TMP", inseparables);
        const ResultatFormationMelee r = calcul.commandement();
        // A result that is not incompatible means the worst case was not reached, so the timing is
        // discarded.
        if (!r.incompatible)
            state.SkipWithError("the pair was separated");
    }
}
BENCHMARK(BM_melee_simple_600_51_tirages)->Unit(benchmark::kMillisecond);

// 200 players in 50 quadrettes over 6 rounds: teams, game lines, files.
void BM_melee_tournante_200(benchmark::State &state)
{
    QTemporaryDir dossier;
    const QList<QStringList> lignes = inscriptions(200, 0, 50, 50);
    Hasard::graine(2);
    for (auto _ : state) {
        const formations_MT tours =
            calcul_lines_MT_ABCD_preferences_QUADRETTES::calcul_lines_A_B_C_D(200, {50, 0, 0}, lignes, "T");
        benchmark::DoNotOptimize(Parties_MT(tours, dossier.path()).commandement());
    }
}
BENCHMARK(BM_melee_tournante_200)->Unit(benchmark::kMillisecond);

} // namespace
