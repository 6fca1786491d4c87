// The games-to-points window on a competition of 400 teams (200 rounds):
// opening it as the main menu does (the store read, the window built and
// shown on round 0) and moving to the next round; and the pointer on a
// knock-out preview's opponent.

#include "common/Paths.h"
#include "points/stockage_tours.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/adversaires_points.h"
#include "points_window/concours_points.h"
#include "points_window/navigation_points.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int NB_EQUIPES = 400;

// A drawn competition to a score to reach of 400 teams, in its own data root.
struct Concours400
{
    QTemporaryDir dir;
    Paths precedent = Paths::current();
    QString P = dir.path() + "/CLASSIQUE/concours1";

    Concours400()
    {
        Paths::setCurrent(Paths(dir.path()));
        concours_points::tire(P, concours_points::X_POINTS, NB_EQUIPES);
    }
    ~Concours400() { Paths::setCurrent(precedent); }

    Parties_a_points *ouvre() const
    {
        auto *f = new Parties_a_points(QString(), QString(), P, concours_points::stockes(P), points::lecture_titres(P));
        f->commandement();
        QCoreApplication::processEvents();
        return f;
    }
};

void BM_ouverture_fenetre_points_400_equipes(benchmark::State &state)
{
    const Concours400 c;
    for (auto _ : state) {
        Parties_a_points *f = c.ouvre();
        state.PauseTiming();
        state.counters["tours"] = f->etat().nb_tours(0);
        delete f;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ouverture_fenetre_points_400_equipes)->Unit(benchmark::kMillisecond);

void BM_tour_suivant_fenetre_points_400_equipes(benchmark::State &state)
{
    const Concours400 c;
    Parties_a_points *f = c.ouvre();
    for (auto _ : state) {
        if (f->num_tour_courant() >= f->etat().nb_tours(0) - 1) {
            state.PauseTiming();
            f->change_lettre(0);
            while (f->num_tour_courant() > 0)
                f->affiche_partie_amont();
            state.ResumeTiming();
        }
        f->affiche_partie_avale();
        QCoreApplication::processEvents();
    }
    delete f;
}
BENCHMARK(BM_tour_suivant_fenetre_points_400_equipes)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The part of the opening that reads the store, as the main menu does.
void BM_lecture_points_400_equipes(benchmark::State &state)
{
    const Concours400 c;
    for (auto _ : state)
        benchmark::DoNotOptimize(concours_points::stockes(c.P));
}
BENCHMARK(BM_lecture_points_400_equipes)->Unit(benchmark::kMillisecond);

// The window alone, on game lines already read.
void BM_fenetre_points_400_equipes(benchmark::State &state)
{
    const Concours400 c;
    const tot_datac tot = concours_points::stockes(c.P);
    const QList<QStringList> titres = points::lecture_titres(c.P);
    for (auto _ : state) {
        auto *f = new Parties_a_points(QString(), QString(), c.P, tot, titres);
        f->commandement();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete f;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_fenetre_points_400_equipes)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// One result keyed as the organizer does it: a click on the winner of the
// next undecided game of the round shown, then the loser's score on the
// keypad; the game line is stored and the round redrawn. Moving to the next
// round once every game is decided is not timed.
void BM_resultat_fenetre_points_400_equipes(benchmark::State &state)
{
    const Concours400 c;
    Parties_a_points *f = c.ouvre();
    int y = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const tour_datac *parties = &f->etat().tour(0, f->num_tour_courant());
        while (y < parties->size() && (est_IMPAIR(parties->at(y)) || !parties->at(y).at(champ::rA).isEmpty()))
            ++y;
        if (y >= parties->size()) {
            if (f->num_tour_courant() >= f->etat().nb_tours(0) - 1)
                break;
            f->affiche_partie_avale();
            y = 0;
            parties = &f->etat().tour(0, f->num_tour_courant());
        }
        f->derouler_grille_parties(std::min(y, int(parties->size()) - navigation_points::NBL));
        const int ligne = y - f->offset() + 1;
        state.ResumeTiming();
        f->clic_case(ligne, y % 2 ? 2 : 5);
        f->action_touche_scorescope(y % 13);
        QCoreApplication::processEvents();
    }
    state.counters["resultats"] = benchmark::Counter(double(state.iterations()));
    delete f;
}
BENCHMARK(BM_resultat_fenetre_points_400_equipes)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The redraw alone that follows a result: the round shown painted from memory.
void BM_redessin_fenetre_points_400_equipes(benchmark::State &state)
{
    const Concours400 c;
    Parties_a_points *f = c.ouvre();
    for (auto _ : state) {
        f->derouler_grille_parties(f->offset());
        QCoreApplication::processEvents();
    }
    delete f;
}
BENCHMARK(BM_redessin_fenetre_points_400_equipes)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The pointer entering and leaving the opponent's text of a knock-out
// preview of side B, beside the direct access box it may have to lower: the
// players shown under the text, then hidden.
void BM_survol_apercu_adversaire_B(benchmark::State &state)
{
    QWidget fenetre;
    fenetre.resize(1600, 900);
    auto *cellule = new QLabel(QStringLiteral("Equipe n° 6"), &fenetre);
    cellule->setGeometry(1000, 230, 260, 24);
    auto *haut = new QLabel(&fenetre);
    haut->setGeometry(1000, 206, 260, 24);
    auto *panneau = new QLabel(QStringLiteral(" Accès direct au Concours n° "), &fenetre);
    panneau->setGeometry(1190, 262, 260, 60);
    fenetre.show();
    AdversairesPoints adversaires(&fenetre, 14, QStringLiteral("ivory"),
                                  [](const QString &) { return QStringLiteral("NOM2, AUTRE2"); });
    adversaires.laisse_libre(panneau);
    adversaires.montre(false, {QStringLiteral("Equipe n° 2"), QStringLiteral("A- Tour n° 3 "), QString()}, cellule,
                       haut, nullptr);
    QLabel *texte = adversaires.adversaire(false);
    for (auto _ : state) {
        QEvent entree(QEvent::Enter);
        QCoreApplication::sendEvent(texte, &entree);
        QEvent sortie(QEvent::Leave);
        QCoreApplication::sendEvent(texte, &sortie);
    }
    state.counters["panneau_y"] = panneau->y();
}
BENCHMARK(BM_survol_apercu_adversaire_B)->Unit(benchmark::kMicrosecond);

} // namespace
