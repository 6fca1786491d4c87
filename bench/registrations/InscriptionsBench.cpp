// The registration window with 5,000 registered triplettes. Goals: what a key
// costs (prefix filter, duplicate check, grid redraw, the window's handling
// of a key and a repaint of its grid) under 5 ms; a completed line (store row
// and both side files rewritten) stays well under a second.
#include "common/Paths.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/construction_inscriptions.h"
#include "registrations/etat_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/grille_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QApplication>
#include <QCborArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int NB_LIGNES = 5000;

struct Concours
{
    QTemporaryDir dir;
    QString P;
    std::unique_ptr<EtatInscriptions> etat;

    // The fixture's constructor must run in this order. The data root is made current before the
    // contest path is taken from it, and the definitions and the registration stage are written
    // before construction_inscriptions reads them to build the state.
    Concours()
    {
        Paths::setCurrent(Paths(dir.path()));
        P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 1);
        definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
        mode_etape::enregistre_mode_etape(P, {QString(""), mode_etape::INSCRIPTIONS, P});
        QList<QStringList> lignes;
        QCborMap joueurs;
        QCborMap equipes;
        for (int i = 1; i <= NB_LIGNES; ++i) {
            // Each row has 39 fields. Field 0 is the rank, fields 1 to 3 are the players and
            // fields 11 to 13 their clubs. For i = 5 and x = 2, field 2 is "JOUEUR 2 EQUIPE 5" and
            // field 12 is "CLUB 5", since 5 % 97 is 5.
            QStringList l(39, QString(""));
            l[0] = QString::number(i);
            QCborArray equipe{l[0]};
            for (int x = 1; x <= 3; ++x) {
                l[x] = QStringLiteral("JOUEUR %1 EQUIPE %2").arg(x).arg(i);
                l[x + 10] = QStringLiteral("CLUB %1").arg(i % 97);
                // Each player's record keeps his name in field 1 and " ? " in field 5, and is
                // stored under his name in the players' dictionary.
                QStringList record(39, QString(""));
                record[1] = l[x];
                record[5] = QStringLiteral(" ? ");
                joueurs[l[x]] = QCborArray::fromStringList(record);
                equipe.append(l[x]);
            }
            // Each team entry holds the rank, then the three names, then one empty string.
            equipe.append(QString(""));
            equipes[l[0]] = equipe;
            lignes.append(l);
        }
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
        bd.creation_bd();
        bd.ajout_lignes(lignes);
        fichiers_inscriptions::enregistre_dico(fichiers_inscriptions::chemin_dico_joueurs(P), joueurs);
        fichiers_inscriptions::enregistre_dico(fichiers_inscriptions::chemin_dico_Eq_tousjoueurs(P), equipes);
        const ConstructionInscriptions c = construction_inscriptions(P, QString());
        etat = std::make_unique<EtatInscriptions>(P, c.config);
        etat->ouverture(c.etape);
    }
};

Concours &concours()
{
    // Built once, on the first call, and shared by every benchmark in this file. Rows that
    // BM_LigneComplete adds stay there for the benchmarks that run after it.
    static Concours c;
    return c;
}

void BM_FrappeEtDoublon(benchmark::State &state)
{
    EtatInscriptions &etat = *concours().etat;
    // What one key and its Return check cost: the filter and a full scan for
    // a name that is not registered.
    for (auto _ : state) {
        const QString texte = etat.filtre_frappe(QStringLiteral("  nouveau joueur x"));
        benchmark::DoNotOptimize(etat.voir_si_deja_inscrit(texte));
    }
}
BENCHMARK(BM_FrappeEtDoublon)->Unit(benchmark::kMicrosecond);

void BM_RedessinGrille(benchmark::State &state)
{
    EtatInscriptions &etat = *concours().etat;
    int premier = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(derouler_grille_inscriptions(etat, premier, true));
        // The start row moves by 37 each time and wraps at NB_LIGNES, so the redraws start across
        // the whole grid: 4990 becomes 27.
        premier = (premier + 37) % NB_LIGNES;
    }
}
BENCHMARK(BM_RedessinGrille)->Unit(benchmark::kMicrosecond);

void BM_LigneComplete(benchmark::State &state)
{
    EtatInscriptions &etat = *concours().etat;
    int i = 0;
    for (auto _ : state) {
        // The counter puts a new number in every name, so each iteration's three names differ from
        // all earlier ones. The three Return_WN calls fill the three player slots of one line.
        ++i;
        for (int x = 1; x <= 3; ++x)
            etat.Return_WN(QStringLiteral("TARDIF %1 N %2").arg(x).arg(i));
    }
}
BENCHMARK(BM_LigneComplete)->Unit(benchmark::kMillisecond)->Iterations(20);

// The window opened on the 5,000 lines.
Inscriptions &fenetre()
{
    // The window is built, commanded and given one pass of pending events on the first call only.
    // It is never deleted, so both window benchmarks share it.
    static Inscriptions *f = [] {
        auto *w = new Inscriptions(QString(), concours().P);
        w->commandement();
        QApplication::processEvents();
        return w;
    }();
    return *f;
}

void BM_FenetreTouche(benchmark::State &state)
{
    Inscriptions &f = fenetre();
    // The entry field is found by its object name "WN".
    auto *wn = f.findChild<QLineEdit *>(QStringLiteral("WN"));
    for (auto _ : state) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(wn, &appui);
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(wn, &relache);
        wn->repaint();
        // Each iteration types one more "a". Clearing the field past 20 characters keeps the text
        // short, so later keys are not timed on an ever longer text.
        if (wn->text().size() > 20)
            wn->clear();
    }
    // The field is left empty after the run.
    wn->clear();
}
BENCHMARK(BM_FenetreTouche)->Unit(benchmark::kMicrosecond);

void BM_FenetreRedessin(benchmark::State &state)
{
    Inscriptions &f = fenetre();
    auto *grille = f.findChild<QWidget *>(QStringLiteral("grille_inscriptions"));
    int premier = 0;
    for (auto _ : state) {
        f.derouler_grille_inscriptions(premier);
        // A direct repaint paints at once, so its cost falls inside the timed iteration.
        grille->repaint();
        premier = (premier + 37) % NB_LIGNES;
    }
}
BENCHMARK(BM_FenetreRedessin)->Unit(benchmark::kMicrosecond);

} // namespace
