// The stores at the sizes of a stress case: the draw of 512 teams (six lines,
// about a thousand game lines) and 10,000 registration lines.

#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Line A of 512 teams (9 rounds, 511 games), then lines of 256, 128, 64, 32
// and 16 teams: 1,002 game lines.
tot_datac tirage_512()
{
    tot_datac tot;
    for (int equipes : {512, 256, 128, 64, 32, 16}) {
        ligne_datac ligne;
        // n halves from equipes / 2 down to 1: 512 teams give rounds of 256, 128, ..., 1 game,
        // which is 9 rounds and 511 games. The six lines total 511 + 255 + 127 + 63 + 31 + 15 =
        // 1,002 games.
        for (int n = equipes / 2; n >= 1; n /= 2) {
            tour_datac tour;
            for (int o = 0; o < n; ++o) {
                datac d = nouveau_datac();
                // Team A of game o is numbered 2o + 1 and team B is numbered 2o + 2, so game 0
                // pairs teams 1 and 2.
                d[champ::numEqA] = QString::number(2 * o + 1);
                d[champ::nom1A] = QStringLiteral("JOUEUR A%1 D'ICI").arg(o);
                d[champ::noms1a4A] = QStringLiteral(" JOUEUR A%1, SECOND, TROISIÈME ").arg(o);
                d[champ::ref_au_tirageA] = QStringLiteral(" Equipe n° %1").arg(2 * o + 1);
                d[champ::numEqB] = QString::number(2 * o + 2);
                d[champ::nom1B] = QStringLiteral("JOUEUR B%1").arg(o);
                d[champ::noms1a4B] = QStringLiteral(" JOUEUR B%1, SECOND, TROISIÈME ").arg(o);
                d[champ::ref_au_tirageB] = QStringLiteral(" Equipe n° %1").arg(2 * o + 2);
                d[champ::pionG] = QStringLiteral("?");
                d[champ::ordre] = QString::number(o);
                d[champ::jeu] = QString::number(o + 1);
                tour.append(d);
            }
            ligne.append(tour);
        }
        tot.append(ligne);
    }
    return tot;
}

QList<QStringList> inscriptions(int n)
{
    QList<QStringList> lignes;
    for (int r = 1; r <= n; ++r) {
        // Columns 1 to 3 hold three names, columns 11 to 13 hold clubs (r % 50), and columns 21 to
        // 23 hold the numbers 10000000 + 3r + j. For example, r = 1 and j = 1 gives 10000004.
        QStringList l(39, QString(""));
        l[0] = QString::number(r);
        for (int j = 1; j <= 3; ++j) {
            l[j] = QStringLiteral("NOM%1 PRÉNOM%2").arg(r).arg(j);
            l[j + 10] = QStringLiteral("CLUB %1").arg(r % 50);
            l[j + 20] = QStringLiteral("%1").arg(10000000 + r * 3 + j);
        }
        l[7] = QStringLiteral("grey30");
        lignes.append(l);
    }
    return lignes;
}

// A draw of 512 teams saved in a temporary competition folder.
struct Tirage512
{
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir exists before bd receives its path.
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite bd{dir.path(), tirage_512()};
    // Saving once here gives the reading benchmarks stored data to read.
    Tirage512() { bd.enregistre_tous_les_datac(); }
};

// A registration store and 10,000 lines; remplit() stores them afresh, as the
// simulator does (table dropped and created again).
struct Inscriptions10000
{
    QTemporaryDir dir;
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd{dir.path() + "/INSCRIPTIONS.sql"};
    // The 10,000 lines are built once per fixture, outside any timing.
    const QList<QStringList> lignes = inscriptions(10000);
    Inscriptions10000() { bd.creation_bd(); }
    void remplit()
    {
        // The table is dropped and then created again, so each fill starts on an empty table.
        bd.drop_table("INSCRIPTIONS");
        bd.creation_bd();
        bd.ajout_lignes(lignes);
    }
};

void BM_tirage_512_enregistre_et_relu(benchmark::State &state)
{
    Tirage512 t;
    for (auto _ : state) {
        // Each iteration times both the save and the read-back of all the game lines.
        t.bd.enregistre_tous_les_datac();
        benchmark::DoNotOptimize(t.bd.lecture_tous_les_datac());
    }
}
BENCHMARK(BM_tirage_512_enregistre_et_relu)->Unit(benchmark::kMillisecond);

void BM_tirage_512_lecture(benchmark::State &state)
{
    Tirage512 t;
    for (auto _ : state)
        benchmark::DoNotOptimize(t.bd.lecture_tous_les_datac());
}
BENCHMARK(BM_tirage_512_lecture)->Unit(benchmark::kMillisecond);

// Every label of the draw rewritten (switch between "Equipe n°" and a name).
void BM_tirage_512_update_tous_les_5_25(benchmark::State &state)
{
    Tirage512 t;
    for (auto _ : state)
        t.bd.update_tous_les_5_25_datac();
}
BENCHMARK(BM_tirage_512_update_tous_les_5_25)->Unit(benchmark::kMillisecond);

void BM_inscriptions_10000_ajout_et_lecture(benchmark::State &state)
{
    Inscriptions10000 i;
    for (auto _ : state) {
        i.remplit();
        benchmark::DoNotOptimize(i.bd.lecture_totale());
    }
}
BENCHMARK(BM_inscriptions_10000_ajout_et_lecture)->Unit(benchmark::kMillisecond);

void BM_inscriptions_10000_lecture(benchmark::State &state)
{
    Inscriptions10000 i;
    // The table is filled once before the loop, so only lecture_totale is timed.
    i.remplit();
    for (auto _ : state)
        benchmark::DoNotOptimize(i.bd.lecture_totale());
}
BENCHMARK(BM_inscriptions_10000_lecture)->Unit(benchmark::kMillisecond);

void BM_inscriptions_10000_radier_depuis_rang1(benchmark::State &state)
{
    Inscriptions10000 i;
    for (auto _ : state) {
        // The refill is untimed, so each timed radier_depuis_rang1 call starts again from the full
        // 10,000 lines.
        state.PauseTiming();
        i.remplit();
        state.ResumeTiming();
        i.bd.radier_depuis_rang1(10000);
    }
}
BENCHMARK(BM_inscriptions_10000_radier_depuis_rang1)->Unit(benchmark::kMillisecond);

} // namespace
