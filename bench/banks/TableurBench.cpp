// The bank window on a local bank of 5,000 players: opening it (load, sort,
// build, first paint) and scrolling one page (redraw and paint of the grid).
// Goal: each under 100 ms. An edit stored (bank and index together) under
// 100 ms; a sort under 50 ms. The search typed letter by letter over 20,000
// players: the players' keys are made once for the bank, not at every key
// (per key: the instructions of Tableur::KeyRelease_entry_recherche_nom under
// valgrind --tool=callgrind, divided by the keys counted).
#include "banks/_BANQUE.h"
#include "banks/fichiers_banque.h"
#include "banks/grille_banque.h"
#include "banks/mise_en_ordre.h"

#include <QLineEdit>
#include <QListWidget>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int NB_JOUEURS = 5000;

banque_adherents locale(int nb_joueurs = NB_JOUEURS)
{
    std::mt19937 gen(7);
    auto tire = [&gen](int n) { return int(gen() % unsigned(n)); };
    const char *const syllabes[] = {"AR", "BE", "CHA", "DU", "EN", "FO", "GAR", "LI", "MAR", "NO", "PON", "RI"};
    banque_adherents banque;
    for (int i = 0; i < nb_joueurs; ++i) {
        QString nom;
        for (int s = 2 + tire(3); s > 0; --s)
            nom += QString::fromLatin1(syllabes[tire(12)]);
        lineAdherent l = nouvelle_lineAdherent();
        l.met(champ_adherent::nom, nom);
        l.met(champ_adherent::prenom, QStringLiteral("PRENOM%1").arg(i));
        l.met(champ_adherent::Naissance, QStringLiteral("01/01/%1").arg(1940 + tire(70)));
        l.met(champ_adherent::Sexe, tire(3) ? QStringLiteral("M") : QStringLiteral("F"));
        l.met(champ_adherent::TouP, tire(2) ? QStringLiteral("T") : QStringLiteral("P"));
        l.met(champ_adherent::Nom_Club, QStringLiteral("PETANQUE CLUB %1").arg(tire(50)));
        l.met(champ_adherent::Licence, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
        l.met(champ_adherent::Num_comite, QStringLiteral("013"));
        l.met(champ_adherent::Num_club, QStringLiteral("%1").arg(1 + tire(50), 4, 10, QLatin1Char('0')));
        l.metEntier(champ_adherent::Reprise, 2022 + tire(4));
        l.met(champ_adherent::coul_case, QStringLiteral("ivory"));
        l.met(champ_adherent::fg_case_reprise, QStringLiteral("grey20"));
        banque.append(std::move(l));
    }
    return banque;
}

// A data root holding the bank, for the life of one benchmark.
class Racine
{
public:
    explicit Racine(int nb_joueurs = NB_JOUEURS) : m_avant(Paths::current())
    {
        Paths::setCurrent(Paths(m_dir.path()));
        Paths::current().prepareProgramme();
        enregistre_bk_locale(locale(nb_joueurs));
    }
    ~Racine() { Paths::setCurrent(m_avant); }

private:
    QTemporaryDir m_dir;
    Paths m_avant;
};

void ferme(Tableur *t)
{
    delete t;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OuvertureTableur(benchmark::State &state)
{
    Racine racine;
    for (auto _ : state) {
        auto *t = new Tableur();
        t->commandement();
        benchmark::DoNotOptimize(t->grab());
        state.PauseTiming();
        ferme(t);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OuvertureTableur)->Unit(benchmark::kMillisecond);

void BM_DefilementPage(benchmark::State &state)
{
    Racine racine;
    auto *t = new Tableur();
    t->commandement();
    auto *S = t->findChild<QScrollBar *>(QStringLiteral("scrollbar_S"));
    int sens = -1;
    for (auto _ : state) {
        // Pages up from the end, then down once the top is reached.
        if (S->value() == S->minimum())
            sens = 1;
        else if (S->value() == S->maximum())
            sens = -1;
        S->triggerAction(sens < 0 ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        benchmark::DoNotOptimize(t->grille()->grab());
    }
    ferme(t);
}
BENCHMARK(BM_DefilementPage)->Unit(benchmark::kMillisecond);

// A first name edited in the grid: Return in the edit field stores the line,
// redraws the grid and saves the bank with its whole index.
void BM_ModificationEnregistree(benchmark::State &state)
{
    Racine racine;
    auto *t = new Tableur();
    t->commandement();
    int n = 0;
    for (auto _ : state) {
        t->Button_1_case_adherent(0, champ_adherent::prenom);
        t->WModif_banque()->setText(QStringLiteral("PRENOM MODIFIE %1").arg(n++));
        t->Return_WModif();
    }
    ferme(t);
}
BENCHMARK(BM_ModificationEnregistree)->Unit(benchmark::kMillisecond);

// The search typed letter by letter, as the organizer looks for a player:
// the first letters find thousands of names, the last one or a few; the
// field emptied before each word. Each key pressed and released in the
// search field, its list of results filled. In a window that searched
// already (`deja_cherche`: the players' keys are made), and in a window just
// opened, whose search opens first (`fenetre_ouverte`: the keys made as the
// search opens, then the name typed).
void BM_RechercheTapee(benchmark::State &state, bool deja_cherche)
{
    Racine racine(20000);
    const QString tape = QStringLiteral("MARCHAGAR");
    Tableur *t = nullptr;
    QLineEdit *champ = nullptr;
    const auto ouvre = [&] {
        if (t)
            ferme(t);
        t = new Tableur();
        t->commandement();
    };
    const auto ouvre_la_recherche = [&] {
        t->allume_frame_recherche_nom();
        champ = t->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
    };
    const auto tape_le_nom = [&] {
        champ->clear();
        for (const QChar c : tape) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent evenement(type, Qt::Key_A + (c.unicode() - u'A'), Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(champ, &evenement);
            }
        }
    };
    ouvre();
    ouvre_la_recherche();
    tape_le_nom();
    qsizetype trouves = 0;
    for (auto _ : state) {
        if (!deja_cherche) {
            state.PauseTiming();
            ouvre();
            state.ResumeTiming();
            ouvre_la_recherche();
        }
        tape_le_nom();
        trouves = t->findChild<QListWidget *>(QStringLiteral("liste_recherche_nom"))->count();
    }
    state.counters["touches"] = double(state.iterations() * tape.size());
    state.counters["trouves"] = double(trouves);
    ferme(t);
}
BENCHMARK_CAPTURE(BM_RechercheTapee, deja_cherche, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_RechercheTapee, fenetre_ouverte, false)->Unit(benchmark::kMillisecond)->Iterations(5);

// The sort of the bank by each column in turn, alone (in memory).
void BM_MiseEnOrdre(benchmark::State &state)
{
    const banque_adherents banque = locale();
    int id = 0;
    for (auto _ : state) {
        state.PauseTiming();
        banque_adherents b = banque;
        state.ResumeTiming();
        init_critere_ordination(b, id % 9 + 1);
        ++id;
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_MiseEnOrdre)->Unit(benchmark::kMillisecond);

} // namespace
