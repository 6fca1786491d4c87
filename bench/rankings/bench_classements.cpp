// The ranking table of a competition to a score to reach of 400 teams after
// 8 rounds: ranked and shown, then printed as its PDF.

#include "concours_bench.h"
#include "points_window/concours_points.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM.h"
#include "rankings/result_Creation_TABLEAU_RESULTATS_CARTES_MARATHON.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int NB_EQUIPES = 400;
constexpr int NB_TOURS = 8;

// A drawn competition of 400 teams whose first 8 rounds are played, in its
// own data root.
struct Concours400Joue : ConcoursBench
{
    tot_datac tot;

    Concours400Joue()
    {
        tot = concours_points::tire(P, concours_points::X_POINTS, NB_EQUIPES).tot;
        for (int t = 0; t < NB_TOURS; ++t)
            for (int i = 0; i < tot[0][t].size(); ++i) {
                datac &p = tot[0][t][i];
                if (est_IMPAIR(p))
                    continue;
                const bool gagneA = (i * 7 + t) % 3 != 0;
                p[champ::rA] = gagneA ? "G" : "P";
                p[champ::rB] = gagneA ? "P" : "G";
                p[champ::pointA] = gagneA ? "13" : QString::number((i + t) % 13);
                p[champ::pointB] = gagneA ? QString::number((i * 3 + t) % 13) : "13";
            }
    }
};

void BM_TableauClassement400Equipes8Tours(benchmark::State &state)
{
    Concours400Joue c;
    for (auto _ : state) {
        auto *t = new Tableau({c.tot, 1, c.P, false, NB_TOURS, nullptr});
        t->commandement();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete t;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableauClassement400Equipes8Tours)->Unit(benchmark::kMillisecond);

void BM_PdfClassement400Equipes8Tours(benchmark::State &state)
{
    Concours400Joue c;
    const QString pdf = c.dir.path() + "/classement.pdf";
    for (auto _ : state) {
        creation_PDF_RESULTATS_SANS_repere_NOM::PDF_RESULTATS_SANS_repere_NOM doc({pdf, c.P, c.tot.at(0), NB_TOURS - 1});
        doc.commandement();
    }
}
BENCHMARK(BM_PdfClassement400Equipes8Tours)->Unit(benchmark::kMillisecond);

} // namespace
