// The registration window's pick-list and code reader on a whole federation
// (300,000 licensees, as the import writes them). Goals: each key of the
// pick-list under 5 ms at the largest initial; the reader's lookup ready
// (lookup loaded and a first licence found) under 300 ms.
#include "banks/federale_bench.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "registrations/choix_banque.h"
#include "registrations/lecteur_qr.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Federation
{
    QTemporaryDir dossier;
    Paths paths{dossier.path()};
    QStringList noms; // every 10,000th licensee's name and first name
    Federation()
    {
        const banque_adherents banque = federale();
        enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("federale"), banque, paths);
        enregistre_dicoLicence_lineGC(dicoLicence_lineGC(banque), paths);
        for (qsizetype i = 0; i < banque.size(); i += 10000)
            noms.append(cle_nom_prenom_nette(banque.at(i)));
    }
};

Federation &federation()
{
    static Federation f;
    return f;
}

// One key typed in the entry box: the list built for the text so far.
void BM_ListeChoixParTouche(benchmark::State &state, const char *tape)
{
    choix_banque::ListeChoix liste(federation().paths);
    liste.liste_a_retenir_pour_ins_clic(QStringLiteral("federale"), QStringLiteral("B"), false); // index file loaded
    const QString texte = QString::fromUtf8(tape);
    qsizetype n = 0;
    for (auto _ : state)
        n = liste.liste_a_retenir_pour_ins_clic(QStringLiteral("federale"), texte, false).size();
    state.counters["offerts"] = double(n);
}
BENCHMARK_CAPTURE(BM_ListeChoixParTouche, initiale_B, "B")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ListeChoixParTouche, BA, "BA")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ListeChoixParTouche, BAR, "BAR")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ListeChoixParTouche, BARBE_J, "BARBE J")->Unit(benchmark::kMicrosecond);

// A name typed whole, then Return: the one licensee it names, as picked
// (choix_banque::ListeChoix::joueur_tape), every initial's file read. `forme`:
// his name as the bank spells it; with a stray dot, found as names are
// compared; followed by a word no name has, found by nobody after the same
// search.
void BM_NomTapeEntier(benchmark::State &state, int forme)
{
    Federation &f = federation();
    choix_banque::ListeChoix liste(f.paths);
    const QStringList suffixes{QString(), QStringLiteral("."), QStringLiteral(" ZZZ")};
    QStringList tapes;
    for (const QString &nom : std::as_const(f.noms)) {
        tapes.append(nom + suffixes.at(forme));
        liste.joueur_tape(QStringLiteral("federale"), tapes.last(), false);
    }
    qsizetype i = 0;
    int trouves = 0;
    for (auto _ : state)
        trouves += liste.joueur_tape(QStringLiteral("federale"), tapes.at(i++ % tapes.size()), false).has_value();
    state.counters["trouves"] = benchmark::Counter(trouves, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_NomTapeEntier, nom_de_la_banque, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NomTapeEntier, point_en_trop, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NomTapeEntier, nom_inconnu, 2)->Unit(benchmark::kMicrosecond);

// The first key of an opening: the largest initial's file read.
void BM_ListeChoixPremiereTouche(benchmark::State &state)
{
    for (auto _ : state) {
        choix_banque::ListeChoix liste(federation().paths);
        benchmark::DoNotOptimize(liste.liste_a_retenir_pour_ins_clic(QStringLiteral("federale"), QStringLiteral("B"), false).size());
    }
}
BENCHMARK(BM_ListeChoixPremiereTouche)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reader opened, then a licence scanned.
void BM_LecteurPret(benchmark::State &state)
{
    bool trouve = false;
    for (auto _ : state) {
        RechercheJoueur recherche(federation().paths);
        recherche.par_licence(QStringLiteral("0")); // as the reader's table opens
        trouve = lecteur_qr::analyse(QStringLiteral("00123456"), recherche, QString()).etat == lecteur_qr::Scan::Trouve;
        state.PauseTiming(); // its release is no part of the lookup
        recherche = RechercheJoueur(federation().paths);
        state.ResumeTiming();
    }
    state.counters["trouve"] = trouve;
}
BENCHMARK(BM_LecteurPret)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
