// The registration list of 512 triplettes as a landscape PDF: every name and
// club is measured to keep it in its column, many of them alike.
#include "common/PagePdf.h"
#include "registrations/creation_PDF_INSCRIPTIONS.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds 512 triplette rows. Names are "DUPONT-n" plus a first name, with n = t % 97, so many
// names repeat across teams. Clubs cycle through four names, and licences 1000000 + 3t + k are all
// distinct. For t = 1 and k = 0: "DUPONT-1 Paul", club "BOULE D'OR", licence 1000003.
QList<QStringList> inscrits_512()
{
    const QStringList prenoms{"Jean", "Paul", "Luc", "Marc", "Louis", "Henri", "Anne", "Marie"};
    const QStringList clubs{"PÉTANQUE L'AVENIR", "BOULE D'OR", "AMICALE BOULISTE DE SAINT-ÉTIENNE", "LA BOULE LYONNAISE"};
    QList<QStringList> lignes;
    for (int t = 1; t <= 512; ++t) {
        QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
        l[0] = QString::number(t);
        for (int k = 0; k < 3; ++k) {
            l[1 + k] = QStringLiteral("DUPONT-%1 %2").arg(t % 97).arg(prenoms.at((t + k) % prenoms.size()));
            l[11 + k] = clubs.at((t + k) % clubs.size());
            l[21 + k] = QString::number(1000000 + 3 * t + k);
        }
        lignes.append(l);
    }
    return lignes;
}

void BM_PdfInscriptions512(benchmark::State &state)
{
    QTemporaryDir dir;
    const QList<QStringList> lignes = inscrits_512();
    // The page split and the document are built once, outside the loop, so only the drawing and
    // the saving are timed.
    const auto pages = Calcul_lt_nbA_et_lt_nbB(3, QStringLiteral("Choisies"), lignes).calcul();
    const PDF_inscriptions doc(lignes, 3, QStringLiteral("Choisies"), 1, QStringLiteral("BOULE D'OR"), pages,
                               QStringLiteral("14/07/2025"));
    for (auto _ : state) {
        PagePdf sortie(dir.path() + "/inscriptions.pdf", QPageLayout::Landscape);
        // One page is opened per entry of tot_ltA before its content is drawn. Each iteration
        // writes over the same file.
        for (int p = 0; p < pages.tot_ltA.size(); ++p) {
            sortie.showPage();
            doc.construction_inscriptions_PDF(sortie, p);
        }
        sortie.save();
    }
    state.counters["pages"] = double(pages.tot_ltA.size());
}
BENCHMARK(BM_PdfInscriptions512)->Unit(benchmark::kMillisecond);

} // namespace
