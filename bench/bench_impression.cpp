// The printouts of a round of 256 games (512 teams): the games sheet printed
// to the PDF-backed document, with its 512 score circles, and the landscape
// PDF of the round.

#include "common/Paths.h"
#include "printing/DocumentPdf.h"
#include "printing/Imprime_parties.h"
#include "printing/creation_PDF_PARTIE_paysage.h"
#include "stores/definitions_concours.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds 256 games in which team A is 2o + 1 and team B is 2o + 2, so the teams cover 1..512; A
// always wins 13 and B scores o % 13 (o = 14 gives 1), and game numbers run from 1.
tour_datac tour_256()
{
    tour_datac tour;
    for (int o = 0; o < 256; ++o) {
        datac d = nouveau_datac();
        d[champ::numEqA] = QString::number(2 * o + 1);
        d[champ::noms1a4A] = QStringLiteral(" DUPONT Jean %1, MARTIN Paul, LEFEBVRE Luc").arg(o);
        d[champ::rA] = QStringLiteral("G");
        d[champ::pointA] = QStringLiteral("13");
        d[champ::numEqB] = QString::number(2 * o + 2);
        d[champ::noms1a4B] = QStringLiteral(" DURAND Marc %1, PETIT Louis, MOREAU Henri").arg(o);
        d[champ::rB] = QStringLiteral("P");
        d[champ::pointB] = QString::number(o % 13);
        d[champ::ordre] = QString::number(o);
        d[champ::jeu] = QString::number(o + 1);
        tour.append(d);
    }
    return tour;
}

void BM_FeuilleParties256(benchmark::State &state)
{
    QTemporaryDir dir;
    Imprime_parties::Arguments a;
    a.datac_partie = tour_256();
    a.nb_noms = 3;
    a.logo = QStringLiteral("Boule d'Or");
    a.num_concours = 1;
    a.date_du_concours = QStringLiteral("14/07/2025");
    a.nom_partie = QStringLiteral("1ère partie");
    a.jeu_numerote = true;
    a.avec_points = QStringLiteral("oui");
    // The sheet is set up once; only the frame layout against the PDF factory is timed, and the
    // page count is read after the loop.
    const Imprime_parties::Init_imprimante sheet(a);
    const FabriqueDocument fabrique = DocumentPdf::fabrique(dir.path() + "/feuille.pdf");
    for (auto _ : state)
        sheet.calcul_ordonnees_cadres(fabrique);
    state.counters["pages"] = sheet.nb_pages();
}
BENCHMARK(BM_FeuilleParties256)->Unit(benchmark::kMillisecond);

void BM_PdfPartie256(benchmark::State &state)
{
    QTemporaryDir dir;
    // Switches the current paths to the temporary folder so that the competition's default
    // definitions are written there, and puts the previous paths back once the loop ends.
    const Paths precedent = Paths::current();
    Paths::setCurrent(Paths(dir.path()));
    const QString P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 1);
    definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
    creation_PDF_PARTIE_paysage::Arguments a;
    a.path_pdf = dir.path() + "/partie.pdf";
    a.path_concours = P;
    // Only the first slot of the empty set is filled, with this single round.
    a.tot_list_datac_parties = tot_datac_vide();
    a.tot_list_datac_parties[0] = {tour_256()};
    a.nb_noms = 3;
    a.avec_points = QStringLiteral("oui");
    a.txt_partie_num = QStringLiteral("1ère partie");
    int pages = 0;
    for (auto _ : state) {
        // The PDF is rebuilt at each iteration; the page count kept is that of the last one.
        creation_PDF_PARTIE_paysage::PDF_parties pdf(a);
        pdf.commandement();
        pages = pdf.nb_pages();
    }
    state.counters["pages"] = pages;
    Paths::setCurrent(precedent);
}
BENCHMARK(BM_PdfPartie256)->Unit(benchmark::kMillisecond);

} // namespace
