// The federation import of a whole federation's export (300,000 rows), and
// the load of the licence lookup it writes. Goals: the import within three
// times its floor (the read of the same member: unzip, decode, split into
// fields, measured by BM_PlancherImport) and under 200 MB peak memory
// (measure with /usr/bin/time -v, --benchmark_filter='^BM_ImportFederation/'); the lookup
// loaded under 300 ms (whole, and as the code reader loads it); on the
// federal name index it writes, the first key of the pick-list at the
// largest initial under 30 ms (its file read), each later key under 5 ms.
#include "banks/archive_licencies.h"
#include "banks/federale_bench.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/lecture_csv.h"
#include "banks/texte_windows1252.h"
#include "banks/recherche_joueur.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "support/ArchiveZip.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <random>
#include <vector>

namespace {

constexpr int ANNEE = ANNEE_EXPORT;

struct Federation
{
    QTemporaryDir dossier;
    Paths paths{dossier.path()};
    QString zip = cheminJoint(dossier.path(), QStringLiteral("BaseFFPJP.Zip"));
    explicit Federation(bool repetitions = false)
    {
        const QByteArray csv = export_federation(repetitions);
        ecrit_archive_zip(zip, {{"BaseFFPJP.csv", csv}});
    }
};

// Imports the export of `f` at each iteration.
void importe_a_chaque_tour(benchmark::State &state, const Federation &f)
{
    int licencies = 0;
    for (auto _ : state) {
        const ResultatImport r =
            recupere_bk_federale_de_GC(lecture_export_licencies(f.zip), {"013", "0007", ANNEE}, {}, f.paths);
        licencies = r.rapport.nb_licencies;
    }
    state.counters["licencies"] = licencies;
}

void BM_ImportFederation(benchmark::State &state)
{
    importe_a_chaque_tour(state, Federation());
}
BENCHMARK(BM_ImportFederation)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with players given on several rows and licences that players
// share, as every real export has: its cost stays that of the export
// without them (measure as above, on BM_ImportFederationRepetitions alone).
void BM_ImportFederationRepetitions(benchmark::State &state)
{
    importe_a_chaque_tour(state, Federation(true));
}
BENCHMARK(BM_ImportFederationRepetitions)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same over a local bank of a whole committee (about 2,700 players of
// sixty clubs, each with a role and a card mark, one in ten under a first
// name the export now spells otherwise): each takes his marks back, and the
// report names those who left.
void BM_ImportFederationBanqueLocale(benchmark::State &state)
{
    Federation f;
    recupere_bk_federale_de_GC(lecture_export_licencies(f.zip), {"013", "0007", ANNEE}, {}, f.paths);
    banque_adherents locale;
    for (lineAdherent ligne : lecture_bk_federale(f.paths)) {
        if (ligne.valeur(champ_adherent::Num_comite) != QStringLiteral("013"))
            continue;
        ligne.met(champ_adherent::TouP, QStringLiteral("T"));
        ligne.met(champ_adherent::Imprim_licence, QStringLiteral("✓"));
        if (locale.size() % 10 == 0)
            ligne.met(champ_adherent::prenom, ligne.valeur(champ_adherent::prenom) + QStringLiteral(" ANCIEN"));
        locale.append(ligne);
    }
    int nb_locaux = 0;
    for (auto _ : state) {
        state.PauseTiming();
        enregistre_bk_locale(locale, f.paths);
        enregistre_dico_nomprenom_coche(dico_nomprenom_coche(locale), f.paths);
        state.ResumeTiming();
        nb_locaux = recupere_bk_federale_de_GC(lecture_export_licencies(f.zip), {"013", "0007", ANNEE}, {}, f.paths)
                        .rapport.nb_locaux;
    }
    state.counters["locaux"] = nb_locaux;
}
BENCHMARK(BM_ImportFederationBanqueLocale)->Unit(benchmark::kMillisecond)->Iterations(3);

// The least any import of the export must do: read the member out of the
// archive, decode it and split every row into its fields.
void BM_PlancherImport(benchmark::State &state)
{
    Federation f;
    qsizetype champs_lus = 0;
    for (auto _ : state) {
        const QString texte = decode_utf8_ou_windows1252(lecture_export_licencies(f.zip));
        LecteurCsv lecteur(texte);
        QList<QStringView> champs;
        champs_lus = 0;
        while (lecteur.suivant(champs))
            champs_lus += champs.size();
        benchmark::DoNotOptimize(champs_lus);
    }
    state.counters["champs"] = double(champs_lus);
}
BENCHMARK(BM_PlancherImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The registration pick-list on the federal index the import wrote, at the
// largest initial: the first key reads its file, the later ones narrow it.
void BM_ListeInscription(benchmark::State &state, bool premiere_touche)
{
    Federation f;
    recupere_bk_federale_de_GC(lecture_export_licencies(f.zip), {"013", "0007", ANNEE}, {}, f.paths);
    const QString initiale = QStringLiteral("L"); // LE, LI, LOT: the largest initial of the generated names
    qsizetype trouves = 0;
    if (premiere_touche) {
        for (auto _ : state) {
            auto index = std::make_unique<IndexNoms>(QStringLiteral("federale"), f.paths);
            trouves = index->cherche(initiale).size();
            state.PauseTiming(); // its release is no part of the key
            index.reset();
            state.ResumeTiming();
        }
    } else {
        IndexNoms index(QStringLiteral("federale"), f.paths);
        index.cherche(initiale);
        for (auto _ : state)
            trouves = index.cherche(QStringLiteral("LE")).size();
    }
    state.counters["trouves"] = double(trouves);
}
BENCHMARK_CAPTURE(BM_ListeInscription, premiere_touche, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ListeInscription, touche_suivante, false)->Unit(benchmark::kMillisecond);

void BM_LectureDicoLicence(benchmark::State &state)
{
    Federation f;
    recupere_bk_federale_de_GC(lecture_export_licencies(f.zip), {"013", "0007", ANNEE}, {}, f.paths);
    qsizetype n = 0;
    for (auto _ : state) {
        dico_adherents dico = lecture_dicoLicence_lineGC(f.paths);
        state.PauseTiming(); // its release is no part of the load
        n = dico.size();
        dico = {};
        state.ResumeTiming();
    }
    state.counters["licences"] = double(n);
}
BENCHMARK(BM_LectureDicoLicence)->Unit(benchmark::kMillisecond)->Iterations(5);

// The registration window's code reader: ready at its first licence.
void BM_PremiereRechercheParLicence(benchmark::State &state)
{
    Federation f;
    recupere_bk_federale_de_GC(lecture_export_licencies(f.zip), {"013", "0007", ANNEE}, {}, f.paths);
    bool trouve = false;
    for (auto _ : state) {
        RechercheJoueur recherche(f.paths);
        trouve = recherche.par_licence(QStringLiteral("10123456")).has_value();
        state.PauseTiming(); // its release is no part of the load
        recherche = RechercheJoueur(f.paths);
        state.ResumeTiming();
    }
    state.counters["trouve"] = trouve;
}
BENCHMARK(BM_PremiereRechercheParLicence)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
