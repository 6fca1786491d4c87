// A result click on a competition of 512 teams (lines A to C fed by the
// losers): the routing, the bag draw, the lanes and the one transaction that
// stores them.

#include "games/concours_test.h"
#include "games/etat_parties.h"

#include "common/Paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A drawn competition of 512 teams in a temporary folder, opened.
struct Concours512
{
    QTemporaryDir dir;
    QString P = dir.path() + "/CLASSIQUE/concours1";
    std::unique_ptr<Etat_parties> etat;
    int prochain = 0;

    Concours512()
    {
        QDir().mkpath(P);
        const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 512, 4, {}});
        etat = std::make_unique<Etat_parties>(P, c.tot_list_datac_parties, c.tot_list_titres);
        etat->attribue_jeux();
    }
    bool epuise() const { return prochain >= etat->tot_list_datac_parties().at(0).at(0).size(); }
};

void BM_clic_resultat_512_equipes(benchmark::State &state)
{
    auto concours = std::make_unique<Concours512>();
    for (auto _ : state) {
        if (concours->epuise()) {
            state.PauseTiming();
            concours = std::make_unique<Concours512>();
            state.ResumeTiming();
        }
        const int y = concours->prochain++;
        benchmark::DoNotOptimize(concours->etat->clic_case(0, 0, y, y % 2 == 0));
    }
}
BENCHMARK(BM_clic_resultat_512_equipes)->Unit(benchmark::kMillisecond);

} // namespace

// The same click through the games window: the stored result and the grid
// redrawn from it.
#include "games/_PARTIES.h"
#include "games/grille_parties.h"

#include <QScrollBar>

namespace {

struct Fenetre512
{
    QTemporaryDir dir;
    QString P = dir.path() + "/CLASSIQUE/concours1";
    Parties *fenetre = nullptr;
    int prochain = 0;

    Fenetre512()
    {
        Paths::setCurrent(Paths(dir.path()));
        QDir().mkpath(P);
        const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 512, 4, {}});
        fenetre = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
        fenetre->commandement();
    }
    ~Fenetre512() { delete fenetre; }
    bool epuise() const { return prochain >= fenetre->etat().tot_list_datac_parties().at(0).at(0).size(); }
};

void BM_clic_resultat_512_equipes_fenetre(benchmark::State &state)
{
    const Paths precedent = Paths::current();
    auto f = std::make_unique<Fenetre512>();
    for (auto _ : state) {
        if (f->epuise()) {
            state.PauseTiming();
            f.reset();
            f = std::make_unique<Fenetre512>();
            state.ResumeTiming();
        }
        const int y = f->prochain++;
        QScrollBar *S = f->fenetre->grille()->barre();
        S->setValue(std::min(y, S->maximum()));
        f->fenetre->clic_case(y - f->fenetre->offset() + 1, y % 2 == 0 ? 2 : 5);
    }
    f.reset();
    Paths::setCurrent(precedent);
}
BENCHMARK(BM_clic_resultat_512_equipes_fenetre)->Unit(benchmark::kMillisecond);

} // namespace

// Taking a first-round result back through the games window: the
// cancellation, the slot back in its bag, the lanes, the one transaction and
// the grid redrawn. Each iteration enters the result again untimed.
namespace {

void BM_annule_resultat_512_equipes_fenetre(benchmark::State &state)
{
    const Paths precedent = Paths::current();
    auto f = std::make_unique<Fenetre512>();
    const int y = 40;
    QScrollBar *S = f->fenetre->grille()->barre();
    S->setValue(std::min(y, S->maximum()));
    const int ligne = y - f->fenetre->offset() + 1;
    for (auto _ : state) {
        state.PauseTiming();
        f->fenetre->clic_case(ligne, 2);
        state.ResumeTiming();
        f->fenetre->efface_resultat(ligne, f->fenetre->offset());
    }
    f.reset();
    Paths::setCurrent(precedent);
}
BENCHMARK(BM_annule_resultat_512_equipes_fenetre)->Unit(benchmark::kMillisecond);

} // namespace
