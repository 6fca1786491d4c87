// The direct printouts through a real print queue: a private CUPS scheduler
// whose cups-pdf queue, the default printer, writes each job as a PDF file
// that is read back with poppler.

#include "common/Erreur.h"
#include "printing/Document.h"
#include "printing/Imprime_parties.h"
#include "printing/parties_test.h"
#include "support/FileCupsPrivee.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <memory>

namespace {

class ImpressionSurFile : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        file = std::make_unique<FileCupsPrivee>();
        ASSERT_TRUE(file->erreur().isEmpty()) << "private print scheduler: " << file->erreur().toStdString();
    }
    void TearDown() override
    {
        file.reset();
        ConcoursTemporaire::TearDown();
    }

    // The pages of every job the queue printed since the last call.
    QStringList pages_imprimees()
    {
        QStringList pages;
        for (const QString &pdf : file->travaux_termines())
            pages += pagesPdf(pdf);
        return pages;
    }

    std::unique_ptr<FileCupsPrivee> file;
};

void imprime_feuille(const tour_datac &partie)
{
    Imprime_parties::Init_imprimante(parties_test::feuille(partie, 2)).calcul_ordonnees_cadres(&Document::sur_imprimante);
}

} // namespace

TEST_F(ImpressionSurFile, GamesSheetPrintsEveryName)
{
    imprime_feuille(parties_test::tour(16, 2));
    const QStringList pages = pages_imprimees();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("BOULE D'OR")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Concours n° 3 du 05/07/2025")));
    for (int t = 1; t <= 32; ++t)
        for (int k = 1; k <= 2; ++k)
            EXPECT_EQ(pages.join(QString()).count(QStringLiteral("J%1n%2").arg(t).arg(k)), 1) << t;
}

// A queue that cannot print is said, and the job is not sent.
TEST_F(ImpressionSurFile, AQueueThatCannotPrintIsSaidAndReceivesNothing)
{
    struct Cas
    {
        QString programme;
        QStringList arguments;
        QString message;
        QString retour;
    };
    const QList<Cas> cas = {
        {"cupsdisable", {}, QStringLiteral("est arrêtée"), "cupsenable"},
        {"cupsreject", {}, QStringLiteral("refuse les travaux"), "cupsaccept"},
        {"lpadmin", {"-x"}, QStringLiteral("Aucune imprimante par défaut"), QString()},
    };
    for (const Cas &c : cas) {
        file->commande(c.programme, c.arguments);
        try {
            imprime_feuille(parties_test::tour(2, 2));
            ADD_FAILURE() << c.programme.toStdString() << ": printed";
        } catch (const CarreauError &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        EXPECT_EQ(file->nb_travaux(), 0) << c.programme.toStdString();
        if (!c.retour.isEmpty())
            file->commande(c.retour);
    }
}
