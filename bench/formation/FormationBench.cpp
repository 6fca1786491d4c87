// A simple mêlée of 600 registered players: from the click on a proposal of
// the sizing panel and SUITE (the draw with incompatible pairs, the stored
// formation) up to the formation window shown. Goal: under 300 ms.
#include "banks/incompatibles.h"
#include "common/Paths.h"
#include "formation/_FORMATION_MELEES.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QApplication>
#include <QCborArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_melee_simple_600_SUITE_jusqu_a_la_formation(benchmark::State &state)
{
    QTemporaryDir dir;
    // The data root becomes the temporary folder, so the competition path P lies inside it.
    Paths::setCurrent(Paths(dir.path()));
    const QString P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 1);
    QCborMap def = definitions_concours::definitions_par_defaut();
    // The definitions ask for a mêlée composition, no deroulement, and FÉMININ / MASCULIN
    // balancing.
    def[definitions_concours::cle::composition] = definitions_concours::MELEES;
    def[definitions_concours::cle::deroulement] = definitions_concours::NEANT;
    def[definitions_concours::cle::equilibrage_melees] = QStringLiteral("FÉMININ / MASCULIN");
    definitions_concours::enregistre_definitions(P, def);
    // The competition is stored at the INSCRIPTIONS step, where SUITE is offered.
    mode_etape::enregistre_mode_etape(P, {QString(""), mode_etape::INSCRIPTIONS, P});
    QList<QStringList> lignes;
    for (int i = 1; i <= 600; ++i) {
        QStringList l(39, QString(""));
        l[0] = QString::number(i);
        l[1] = QStringLiteral("JOUEUR %1").arg(i);
        // Every 4th player gets "red", 150 of the 600, and the rest get "grey30".
        l[7] = i % 4 == 0 ? QStringLiteral("red") : QStringLiteral("grey30");
        l[11] = QStringLiteral("CLUB %1").arg(i % 40);
        lignes.append(l);
    }
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
    bd.creation_bd();
    bd.ajout_lignes(lignes);
    QList<paire_incompatibles> paires;
    // This builds 20 incompatible pairs, JOUEUR 7i with JOUEUR 11i; for example, i = 20 pairs 140
    // with 220.
    for (int i = 1; i <= 20; ++i)
        paires.append({QStringLiteral("JOUEUR %1").arg(i * 7), QStringLiteral("JOUEUR %1").arg(i * 11)});
    enregistre_list_noms_incompatibles(paires);

    for (auto _ : state) {
        state.PauseTiming();
        // Opening the registration window and handling its pending events is untimed, so timing
        // starts at the SUITE click.
        auto *ins = new Inscriptions(QString(), P);
        ins->commandement();
        QApplication::processEvents();
        state.ResumeTiming();
        // The timed part is the proposal click, suite_etape_cible, and the events they post, which
        // show the formation window.
        ins->Button_1_commande_suite_pour_tirage_melees(2); // 200 triplettes
        ins->suite_etape_cible();
        QApplication::processEvents();
        state.PauseTiming();
        Formations_affichee *f = nullptr;
        // The last visible Formations_affichee among the top-level widgets is taken.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<Formations_affichee *>(w); e && e->isVisible())
                f = e;
        if (!f || f->equipes_affichees().size() != 200)
            state.SkipWithError("the formation window was not shown with 200 teams");
        // Deleting the window and flushing DeferredDelete frees objects queued with deleteLater
        // before the next iteration.
        delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
// Iterations(5) fixes the number of runs.
BENCHMARK(BM_melee_simple_600_SUITE_jusqu_a_la_formation)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
