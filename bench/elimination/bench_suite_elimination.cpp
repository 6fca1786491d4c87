// "OK SUITE" on a competition to a score to reach of 512 teams after 4
// rounds, continued in three brackets of 256, 128 and 100 teams: the
// knock-out rounds built (pairing, bags, lanes, titles), and built then saved
// as one change.

#include "concours_bench.h"
#include "elimination/Mise_a_jour_datac.h"
#include "elimination/suite_elimination.h"
#include "points_window/concours_points.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// 512 teams play 4 rounds before the knock-out continuation.
constexpr int NB_EQUIPES = 512;
constexpr int TOUR_MAX = 4;

struct Concours512 : ConcoursBench
{
    tot_datac tot;
    suite_elimination::Choix choix;

    Concours512()
    {
        // Only the drawn game lines are kept; P comes from ConcoursBench.
        tot = concours_points::tire(P, concours_points::X_POINTS, NB_EQUIPES).tot;
        choix.tour_max = TOUR_MAX;
        // The ranking puts the teams that just met side by side.
        for (const datac &p : tot.at(0).at(TOUR_MAX - 1)) {
            // The teams of round TOUR_MAX - 1 (the 4th round) are listed in game order, A then B.
            // A bye line adds only its team A.
            choix.list_Eq_affichees.append(p.at(champ::numEqA).toInt());
            if (!est_IMPAIR(p))
                choix.list_Eq_affichees.append(p.at(champ::numEqB).toInt());
        }
        // The three brackets take the first 256, 128 and 100 listed teams, 484 in all. Later teams
        // are marked grey15.
        const QList<int> nbs{256, 128, 100};
        const QStringList couleurs{"blue", "ivory", "red"};
        int debut = 0;
        for (int b = 0; b < 3; ++b) {
            choix.list_nbA_nbB_nbC.append(nbs.at(b));
            // No bracket gets a cadrage index.
            choix.list_i_cadrage.append(std::nullopt);
            QList<QPair<int, int>> tours;
            // Each round pairs (n + 1) / 2 against n / 2 and keeps (n + 1) / 2 teams. 100 gives
            // (50,50), (25,25), (13,12), (7,6), (4,3), (2,2), (1,1), which is 7 rounds.
            for (int n = nbs.at(b); n != 1; n = (n + 1) / 2)
                tours.append({(n + 1) / 2, n / 2});
            choix.tot_list_nb_nb.append(tours);
            for (int i = 0; i < nbs.at(b); ++i)
                choix.dico_list_repere_Eq_fg.insert(choix.list_Eq_affichees.at(debut + i), couleurs.at(b));
            debut += nbs.at(b);
        }
        for (int e : choix.list_Eq_affichees.mid(debut))
            choix.dico_list_repere_Eq_fg.insert(e, QStringLiteral("grey15"));
    }
};

void BM_construction_elimination_512_equipes(benchmark::State &state)
{
    const Concours512 c;
    for (auto _ : state) {
        // Only the build is timed here; nothing is saved.
        Mise_a_jour_datac m(TOUR_MAX, c.tot, c.choix.list_i_cadrage, c.choix.list_nbA_nbB_nbC, c.choix.tot_list_nb_nb,
                            c.choix.list_Eq_affichees, c.P);
        benchmark::DoNotOptimize(m.commandement());
    }
}
BENCHMARK(BM_construction_elimination_512_equipes)->Unit(benchmark::kMillisecond);

void BM_OK_SUITE_512_equipes(benchmark::State &state)
{
    const Concours512 c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(suite_elimination::command_OK_SUITE(c.P, c.tot, c.choix));
        state.PauseTiming();
        // The A, B and C _elimin folders are removed untimed, so each OK SUITE starts without
        // them.
        for (const char *l : {"A", "B", "C"})
            QDir(c.P + "/" + QString::fromLatin1(l) + "_elimin").removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OK_SUITE_512_equipes)->Unit(benchmark::kMillisecond);

} // namespace
