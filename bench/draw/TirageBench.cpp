/*
 * Times the whole draw and save of 512 teams for four draw cases. tire_512 writes default
 * definitions with seeding set to "oui" and builds a Construction_datac_parties. It then runs the
 * distribution that matches the family and case, and calls commandement. fichiers_ecrits then
 * checks, untimed, that every expected file exists. BENCHMARK_CAPTURE registers one run per family
 * and case.
 */
#include "draw/Construction_datac_parties.h"
#include "draw/construit_datac.h"
#include "draw/fichiers_du_tirage.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "stores/definitions_concours.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every 8th team gets "X" in column 5, which is 64 of the 512.
QList<QStringList> equipes(int n)
{
    QList<QStringList> lignes;
    for (int k = 1; k <= n; ++k) {
        QStringList l(39, QString(""));
        l[0] = QString::number(k);
        for (int j = 1; j <= 3; ++j)
            l[j] = QStringLiteral("NOM%1 PRÉNOM%2").arg(k).arg(j);
        l[5] = k % 8 == 0 ? QStringLiteral("X") : QString("");
        lignes.append(l);
    }
    return lignes;
}

// Every file the draw must leave: each line's game lines and bags, the side files.
bool fichiers_ecrits(const QString &P, const tirage_des_parties &t, bool poules)
{
    // These side files are expected in every case, and pools add ROUTES_POULES.
    QStringList attendus{fichiers_du_tirage::TITRES, fichiers_du_tirage::SAQUET_JEUX, fichiers_du_tirage::NUM_PREMIER_JEU,
                         fichiers_du_tirage::DEJA_IMPAIR, QStringLiteral("definitions.pickle")};
    if (poules)
        attendus.append(fichiers_du_tirage::ROUTES_POULES);
    for (int l = 0; l < t.tot_list_datac_parties.size(); ++l) {
        attendus.append(QStringLiteral("%1/%1.sql").arg(LETTRES().at(l)));
        // The condition r + 1 < size expects a bag for every round but the last, so a line of 9
        // rounds expects 8 bags.
        for (int r = 0; r + 1 < t.tot_list_datac_parties.at(l).size(); ++r)
            attendus.append(fichiers_du_tirage::chemin_saquet(l, r));
    }
    // The check stops at the first missing file.
    for (const QString &f : attendus)
        if (!QFileInfo(P + "/" + f).isFile())
            return false;
    return true;
}

// Draw and save of 512 teams, from the structure's build to the last file:
// GO TIRAGE's whole work. Goal: under 300 ms each.
void tire_512(benchmark::State &state, famille f, int cas)
{
    QTemporaryDir dir;
    const QString P = dir.path();
    QCborMap d = definitions_concours::definitions_par_defaut();
    d[definitions_concours::cle::tete_de_serie] = QStringLiteral("oui");
    definitions_concours::enregistre_definitions(P, d);
    const QList<QStringList> inscrits = equipes(512);
    // The pool distribution is used only for AVEC_poules with cas <= 6, so rattrapage_CAS_9 takes
    // the SANS_poule_ou_RATTRAPAGE path.
    const bool poules = f == famille::AVEC_poules && cas <= 6;
    for (auto _ : state) {
        try {
            // Every iteration builds in the same folder P, with the same definitions and
            // registrations.
            Construction_datac_parties t(P, QString(), f, cas, construit_datac(f, 512, cas), inscrits);
            if (poules)
                t.calcul_repatition_equipes_AVEC_poules();
            else
                t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
            const tirage_des_parties r = t.commandement();
            // The file check is excluded from the measured time.
            state.PauseTiming();
            if (!fichiers_ecrits(P, r, poules))
                state.SkipWithError("un fichier du tirage manque");
            state.ResumeTiming();
        } catch (const CarreauError &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(tire_512, elimination_CAS_1, famille::SANS_poule, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tire_512, elimination_CAS_9, famille::SANS_poule, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tire_512, poules_CAS_6, famille::AVEC_poules, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tire_512, rattrapage_CAS_9, famille::AVEC_poules, 9)->Unit(benchmark::kMillisecond);
