// The "Imprimer" entries of the games-to-points window: the round shown as a
// PDF read back with pdftotext, and on a private print queue.

#include "common/Messages.h"
#include "common/Ouvreur.h"
#include "common/Paths.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/concours_points.h"
#include "stores/definitions_concours.h"
#include "support/EcranAvecFile.h"
#include "support/LecturePdf.h"

#include <QCborMap>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace fichier_ImpressionPointsTest {

using namespace concours_points;

namespace {

// Records every path the opener is asked to open into ouverts instead of opening it, so tests can
// check which PDFs would be shown.
class ImpressionPoints : public EcranAvecFile
{
protected:
    void SetUp() override
    {
        EcranAvecFile::SetUp();
        Ouvreur::installeEnregistreur([this](const QString &c) { ouverts.append(c); });
    }
    void TearDown() override
    {
        // A lambda with no capture replaces the one holding this, which must not outlive the
        // fixture.
        Ouvreur::installeEnregistreur([](const QString &) {});
        EcranAvecFile::TearDown();
    }

    Parties_a_points *ouvre(const QString &deroulement, int nb)
    {
        t = tire(P, deroulement, nb);
        // The second argument is the title the printed sheet is checked to carry.
        m_fenetre = new Parties_a_points(QString(), QStringLiteral("Challenge du printemps"), P, t.tot, t.titres);
        m_fenetre->commandement();
        return m_fenetre;
    }
    // Clicks the next-round button n times, then lets the pending events run.
    void avance(int n)
    {
        for (int k = 0; k < n; ++k)
            QTest::mouseClick(m_fenetre->findChild<QPushButton *>("button_aval"), Qt::LeftButton);
        laisse_passer();
    }
    QString message() const { return message_erreur(m_fenetre); }
    // Every team of `tour` appears in `texte` by its first player's name.
    static ::testing::AssertionResult toutes_les_equipes(const QString &texte, const tour_datac &tour)
    {
        for (const datac &p : tour)
            for (int cote : {0, int(champ::B)}) {
                // A bye has no side B to look for.
                if (cote == champ::B && est_IMPAIR(p))
                    continue;
                // The side offset picks side A's or side B's team number, e.g. team 12 is looked
                // for as "NOM12".
                const QString nom = QStringLiteral("NOM") + p[cote + champ::numEqA].trimmed();
                // Word boundaries stop "NOM1" from matching inside "NOM12".
                if (!texte.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(nom))))
                    return ::testing::AssertionFailure() << nom.toStdString() << " missing";
            }
        return ::testing::AssertionSuccess();
    }

    Tirage t;
    QStringList ouverts;
    // Becomes null if the window is deleted.
    QPointer<Parties_a_points> m_fenetre;
};

} // namespace

TEST_F(ImpressionPoints, theRoundPdfHoldsEveryGameOfTheShownRoundAndLeavesTheWindowAsItWas)
{
    Parties_a_points *f = ouvre(X_POINTS, 41);
    // Two clicks reach round index 2, printed as "A partie n° 3".
    avance(2);
    ASSERT_EQ(f->num_tour_courant(), 2);
    const QString attendus = f->findChild<QLabel *>("nb_resultats_attendus")->text();
    declenche(f, "action_imprimer_pdf");
    EXPECT_TRUE(message().isEmpty()) << message().toStdString();
    const QString pdf = QDir(Paths::current().pdf()).filePath(QStringLiteral("Concours 1 du 02-09-2024/A partie n° 3.pdf"));
    ASSERT_EQ(ouverts, QStringList{pdf});
    const QStringList pages = pagesPdf(pdf);
    EXPECT_GT(pages.size(), 1) << "21 games do not fit on one page";
    const QString texte = pages.join(QString());
    EXPECT_TRUE(toutes_les_equipes(texte, t.tot[0][2]));
    EXPECT_TRUE(texte.contains(QStringLiteral("Tour n° 3")));
    // The writer completes its pages on a copy: the window and the store keep the round as drawn.
    EXPECT_TRUE(f->etat().tot_list_datac_parties() == t.tot);
    EXPECT_TRUE(stockes(P)[0] == t.tot[0]);
    EXPECT_EQ(f->findChild<QLabel *>("nb_resultats_attendus")->text(), attendus);
    // Printing still leaves 3 name columns in the definitions.
    EXPECT_EQ(definitions_concours::lecture_definitions(P)[definitions_concours::cle::NB_COLONNES_tableau_melees]
                  .toInteger(),
              3);

    // Again: the file is replaced and opened again.
    declenche(f, "action_imprimer_pdf");
    // The second print opens the same path again.
    EXPECT_EQ(ouverts, QStringList({pdf, pdf}));

    // A file that cannot be written is said, and nothing is opened.
    QFile::remove(pdf);
    // A directory now stands where the PDF would be written, so writing it fails.
    ASSERT_TRUE(QDir().mkpath(pdf + "/occupe"));
    declenche(f, "action_imprimer_pdf");
    EXPECT_FALSE(message().isEmpty());
    // The count stays at the two earlier opens.
    EXPECT_EQ(ouverts.size(), 2);
}

TEST_F(ImpressionPoints, theGamesSheetGoesToThePrintQueueWithItsScores)
{
    Parties_a_points *f = ouvre(X_POINTS, 8);
    // Game 1 of round 0 gets scores 13 and 11, which the printed sheet must show.
    f->etat().change([](tot_datac &tot) {
        datac &p = tot[0][0][1];
        p[champ::rA] = "G";
        p[champ::pointA] = "13";
        p[champ::rB] = "P";
        p[champ::pointB] = "11";
        return fichiers_datac::dico_cc_tour_t{{{0, 0}, {1}}};
    });
    // With the queue stopped the window reports it and sends no job.
    file->commande("cupsdisable");
    declenche(f, "action_imprimer_direct");
    EXPECT_TRUE(message().contains(QStringLiteral("est arrêtée"))) << message().toStdString();
    EXPECT_EQ(file->nb_travaux(), 0);

    file->commande("cupsenable");
    declenche(f, "action_imprimer_direct");
    const QStringList pdf = file->travaux_termines();
    ASSERT_EQ(pdf.size(), 1);
    const QString texte = pagesPdf(pdf[0]).join(QString());
    EXPECT_TRUE(toutes_les_equipes(texte, f->etat().tour(0, 0)));
    EXPECT_TRUE(texte.contains(QStringLiteral("Tour n° 1")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Challenge du printemps")));
    // Whole-number matches, so the scores are not found inside other numbers.
    EXPECT_TRUE(texte.contains(QRegularExpression("\\b13\\b")) && texte.contains(QRegularExpression("\\b11\\b")));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(ImpressionPoints, theScoreColumnsFollowTheResultsMenuTheLaneColumnTheNumberedLanes)
{
    tire_avec_elimination(P, 8, 2);
    QCborMap d = definitions_concours::lecture_definitions(P);
    // Numbered lanes add the lane column to the first print.
    d[definitions_concours::cle::jeuxnumerotes] = QStringLiteral("OUI");
    definitions_concours::enregistre_definitions(P, d);
    m_fenetre = new Parties_a_points(QString(), QString(), P);
    m_fenetre->commandement();
    Parties_a_points *f = m_fenetre;
    const auto texte_pdf = [&] {
        declenche(f, "action_imprimer_pdf");
        EXPECT_TRUE(message().isEmpty()) << message().toStdString();
        // takeLast leaves each call reading only the PDF it produced; nothing opened gives empty
        // text.
        return ouverts.isEmpty() ? QString() : pagesPdf(ouverts.takeLast()).join(QString());
    };
    const QRegularExpression jeu("\\bJeu\\b");
    // A points round: its scores and, lanes numbered, their column.
    QString texte = texte_pdf();
    EXPECT_TRUE(texte.contains("PtA") && texte.contains(QRegularExpression("\\b13\\b")));
    EXPECT_TRUE(texte.contains(jeu));
    // The first knock-out round ("Résultats" disabled): no scores; lanes no longer numbered: no lane column.
    avance(2);
    ASSERT_FALSE(f->findChild<QToolButton *>("fileMenu_menu_RESULTATS")->isEnabled());
    f->command_jeu_numerotes("NON");
    texte = texte_pdf();
    EXPECT_FALSE(texte.contains("PtA"));
    EXPECT_FALSE(texte.contains(jeu));
    EXPECT_TRUE(texte.contains(QStringLiteral("Tour n° 3")));
}

} // namespace fichier_ImpressionPointsTest
