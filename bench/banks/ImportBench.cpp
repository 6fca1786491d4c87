// The federation import of a whole federation's export (300,000 rows), and
// the load of the licence lookup it writes. Goals: the import under 3 s and
// 500 MB peak memory (measure with /usr/bin/time -v on this benchmark alone);
// the lookup loaded under 300 ms (whole, and as the code reader loads it).
#include "banks/archive_licencies.h"
#include "banks/fichiers_banque.h"
#include "banks/recherche_joueur.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "support/ArchiveZip.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int NB_LIGNES = 300000;
constexpr int ANNEE = 2025;

const char *const SYLLABES[] = {"AR", "BE", "CHA", "DU", "EN", "FO", "GAR", "LI", "MAR", "NO", "PON", "RI",
                                "SON", "TE", "VAL", "LE", "ROU", "MI", "CHE", "LOT", "É", "È"};
const char *const PRENOMS[] = {"Jean", "Marie", "Pierre", "Anne", "Luc", "Sophie", "Paul", "Léa", "Marc", "Zoé",
                               "Alain", "Claire", "Hugo", "Emma", "Louis", "Jade", "Hélène", "François"};

// A UTF-8 export in the federation's columns: licence, name, first name,
// birth date, sex, category, committee, club, club name, country, licence
// year, then three more. A tenth of the club names are quoted and hold a
// comma; a tenth of the rows are of a past year.
QByteArray export_genere()
{
    std::mt19937 gen(7);
    auto tire = [&gen](int n) { return int(gen() % unsigned(n)); };
    QByteArray csv = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE,"
                     "MUTATION,ARBITRE,EDUCATEUR\r\n";
    csv.reserve(NB_LIGNES * 120);
    for (int i = 0; i < NB_LIGNES; ++i) {
        QByteArray nom;
        for (int s = 1 + tire(3); s > 0; --s)
            nom += SYLLABES[tire(22)];
        const int comite = 1 + tire(99);
        const int club = tire(60);
        const QByteArray nom_club = tire(10) == 0 ? QByteArray("\"BOULE, AMICALE ") + QByteArray::number(club) + '"'
                                                  : QByteArray("PETANQUE CLUB ") + QByteArray::number(comite * 100 + club);
        csv += QByteArray::number(10000000 + i) + ',' + nom + ',' + PRENOMS[tire(18)] + ','
               + QByteArray::number(10 + tire(18)) + '/' + QByteArray::number(10 + tire(3)) + '/'
               + QByteArray::number(1940 + tire(70)) + ',' + (tire(3) ? "M" : "F") + ",SEN,"
               + QByteArray::number(comite).rightJustified(3, '0') + ','
               + QByteArray::number(club).rightJustified(4, '0') + ',' + nom_club + ",FRA,"
               + QByteArray::number(tire(10) ? ANNEE : ANNEE - 1) + ",N,N,N\r\n";
    }
    return csv;
}

struct Federation
{
    QTemporaryDir dossier;
    Paths paths{dossier.path()};
    QString zip = cheminJoint(dossier.path(), QStringLiteral("BaseFFPJP.Zip"));
    Federation()
    {
        const QByteArray csv = export_genere();
        ecrit_archive_zip(zip, {{"BaseFFPJP.csv", csv}});
    }
};

void BM_ImportFederation(benchmark::State &state)
{
    Federation f;
    int licencies = 0;
    for (auto _ : state) {
        const ResultatImport r =
            recupere_bk_federale_de_GC(lecture_export_licencies(f.zip), {"013", "0007", ANNEE}, {}, f.paths);
        licencies = r.rapport.nb_licencies;
    }
    state.counters["licencies"] = licencies;
}
BENCHMARK(BM_ImportFederation)->Unit(benchmark::kMillisecond)->Iterations(3);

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
