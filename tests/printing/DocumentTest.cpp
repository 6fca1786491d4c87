/*
 * Tests Document, which sends drawn pages to a QPrinter. The fixture replaces the printer source
 * with one that writes an A4 PDF into a temporary root, so printed sheets can be read back with
 * poppler tools. The tests check that a games sheet comes out in landscape, that a job left
 * unfinished writes nothing, that an output that cannot be written throws, and that a missing
 * printer throws.
 */
#include "common/Erreur.h"
#include "printing/Document.h"
#include "printing/Imprime_parties.h"
#include "printing/parties_test.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

namespace fichier_DocumentTest {

namespace {

// The printer of these tests writes a PDF file on A4 paper.
class DocumentSurFichier : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        sortie = racine() + "/imprime.pdf";
        // The lambda captures this and reads sortie only when a printer is made. A test that
        // changes sortie before printing, as UnwritableOutputIsAnError does, therefore redirects
        // the file.
        Document::remplace_source([this](const OptionsDocument &) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPageSize(QPageSize(QPageSize::A4));
            printer->setOutputFileName(sortie);
            return printer;
        });
    }

    void TearDown() override
    {
        // Clears the replaced source so later tests do not call a lambda that refers to this
        // fixture after it is destroyed.
        Document::remplace_source({});
        RacineTemporaire::TearDown();
    }

    QString sortie;
};

} // namespace

TEST_F(DocumentSurFichier, GamesSheetReachesThePrinterInLandscape)
{
    const Imprime_parties::Arguments a = parties_test::feuille(parties_test::tour(16, 2), 2);
    Imprime_parties::Init_imprimante(a).calcul_ordonnees_cadres(&Document::sur_imprimante);

    // 842 × 595 points is an A4 page in landscape.
    EXPECT_TRUE(QString::fromUtf8(outilPoppler("pdfinfo", {sortie})).contains(QRegularExpression("Page size: +842 x 595 pts")));
    const QStringList pages = pagesPdf(sortie);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("BOULE D'OR"));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Concours n° 3 du 05/07/2025")));
    EXPECT_EQ(pages[0].count("contre"), 12);
    EXPECT_TRUE(pages[1].contains("J32n2"));
}

TEST_F(DocumentSurFichier, AJobThatFailsBeforeItsEndSendsNothing)
{
    {
        // The document is destroyed after end_page without end_document, so no file may appear.
        Document doc(OptionsDocument{});
        doc.begin_document();
        doc.setfont(QStringLiteral("arial"), 12);
        doc.text({10, 10}, 100, QStringLiteral("à moitié"));
        doc.end_page();
    }
    EXPECT_FALSE(QFile::exists(sortie));
}

TEST_F(DocumentSurFichier, UnwritableOutputIsAnError)
{
    ecritFichier("fichier", "un fichier ordinaire");
    // A path under an ordinary file cannot be created, so end_document must throw and leave no
    // file behind.
    sortie = racine() + "/fichier/imprime.pdf";
    Document doc(OptionsDocument{});
    doc.begin_document();
    doc.text({10, 10}, 100, QStringLiteral("texte"));
    EXPECT_THROW(doc.end_document(), CarreauError);
    EXPECT_FALSE(QFile::exists(sortie));
}

TEST(Document, NoPrinterIsAnError)
{
    // A default-constructed QPrinterInfo names no printer.
    EXPECT_THROW(Document::imprimante_pour(QPrinterInfo()), CarreauError);
    OptionsDocument o;
    o.printer = QStringLiteral("Imprimante qui n'existe pas");
    Document doc(o);
    EXPECT_THROW(doc.begin_document(), CarreauError);
}

} // namespace fichier_DocumentTest
