// The direct printouts through a real print queue: a private CUPS scheduler
// whose cups-pdf queue, the default printer, writes each job as a PDF file
// that is read back with poppler.

#include "common/Erreur.h"
#include "common/PagePdf.h"
#include "common/ValueFile.h"
#include "printing/Document.h"
#include "printing/Imprime_CartonPoules_avec_traits_vierge.h"
#include "printing/Imprime_formations_MT.h"
#include "printing/Imprime_inscriptions_melees.h"
#include "printing/Imprime_parties.h"
#include "printing/Imprime_recapitulatif_concours_pour_arbitre.h"
#include "printing/cartons_test.h"
#include "printing/imprimer_retraitlicences.h"
#include "printing/listes_test.h"
#include "printing/parties_test.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "support/FileCupsPrivee.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QRegularExpression>
#include <memory>

namespace fichier_FileImpressionTest {

namespace {

// Fixture that adds a private CUPS scheduler to a temporary competition. It skips the test when
// impossible_ici gives a reason and stops it when the scheduler reports an error.
class ImpressionSurFile : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        if (const QString impossible = FileCupsPrivee::impossible_ici(); !impossible.isEmpty())
            GTEST_SKIP() << impossible.toStdString();
        file = std::make_unique<FileCupsPrivee>();
        ASSERT_TRUE(file->erreur().isEmpty()) << "private print scheduler: " << file->erreur().toStdString();
    }
    void TearDown() override
    {
        // Releases the scheduler before the base teardown, the reverse of the order in SetUp.
        file.reset();
        ConcoursTemporaire::TearDown();
    }

    // The pages of each job the queue printed since the last call. Every
    // word stands as far from the sheet's edges as on a PDF.
    QList<QStringList> travaux()
    {
        QList<QStringList> pages;
        // Reads each finished job's PDF into its page texts. Each job is also checked for words
        // closer to an edge than the PDF margin, with half a point of slack.
        for (const QString &pdf : file->travaux_termines()) {
            pages.append(pagesPdf(pdf));
            const QStringList hors = motsHorsPage(pdf, PagePdf::MARGE - 0.5);
            EXPECT_TRUE(hors.isEmpty()) << hors.size() << " mots dans la marge, dont :\n"
                                        << hors.mid(0, 5).join('\n').toStdString();
        }
        return pages;
    }

    std::unique_ptr<FileCupsPrivee> file;
};

// Prints a games sheet with two names per team through the real printer document.
void imprime_feuille(const tour_datac &partie)
{
    Imprime_parties::Init_imprimante(parties_test::feuille(partie, 2)).calcul_ordonnees_cadres(&Document::sur_imprimante);
}

// Each of `noms` stands exactly once in `texte`, as a word of its own.
void chaque_nom_une_fois(const QString &texte, const QStringList &noms)
{
    // The lookbehind and lookahead forbid word characters on either side, so "CJOUEUR2" is not
    // counted inside "CJOUEUR22".
    for (const QString &nom : noms)
        EXPECT_EQ(texte.count(QRegularExpression(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(nom))), 1)
            << nom.toStdString();
}

// Names "J<t>n<k>" for every team t and player k. For example, (2, 2) gives J1n1, J1n2, J2n1,
// J2n2.
QStringList noms_J(int equipes, int par_equipe)
{
    QStringList noms;
    for (int t = 1; t <= equipes; ++t)
        for (int k = 1; k <= par_equipe; ++k)
            noms.append(QStringLiteral("J%1n%2").arg(t).arg(k));
    return noms;
}

} // namespace

TEST_F(ImpressionSurFile, GamesSheetPrintsEveryName)
{
    imprime_feuille(parties_test::tour(16, 2));
    const QList<QStringList> t = travaux();
    ASSERT_EQ(t.size(), 1);
    ASSERT_EQ(t[0].size(), 2);
    EXPECT_TRUE(t[0][0].contains("BOULE D'OR"));
    EXPECT_TRUE(t[0][0].contains(QStringLiteral("Concours n° 3 du 05/07/2025")));
    // Sixteen games give 32 teams of 2 players. The two pages are joined so that each name is
    // counted once across the sheet.
    chaque_nom_une_fois(t[0].join(QString()), noms_J(32, 2));
}

TEST_F(ImpressionSurFile, UmpiresSummaryPrintsEveryPlayer)
{
    namespace recap = Imprime_recapitulatif_concours_pour_arbitre;
    // Writes the competition date that the summary's title is expected to show.
    ValueFile::write(paths().donnees() + "/CLASSIQUE/gestion/list_dates.pickle",
                     ValueFile::fromStringList({QStringLiteral("05/07/2025")}));
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
    bd.creation_bd();
    QList<QStringList> lignes;
    // Registers 8 teams of 3 players, whose 24 names must each appear once.
    for (int t = 1; t <= 8; ++t)
        lignes.append(parties_test::equipe_inscrite(t, 3));
    bd.ajout_lignes(lignes);

    recap::Arguments a;
    a.data_parties = parties_test::tableau(3);
    a.path_concours = P;
    a.formation = QStringLiteral("Triplettes");
    recap::Init_imprimante(a).commandement(&Document::sur_imprimante);
    const QList<QStringList> t = travaux();
    ASSERT_EQ(t.size(), 1);
    ASSERT_EQ(t[0].size(), 1);
    EXPECT_TRUE(t[0][0].contains(QStringLiteral("ÉTAT RÉCAPITULATIF du concours n° 1 du 05/07/2025 en Triplettes")));
    chaque_nom_une_fois(t[0][0], noms_J(8, 3));
}

TEST_F(ImpressionSurFile, PoolScorecardsOfTwentyTwoTeamsCutIntoStacksInOrder)
{
    namespace cartons = Imprime_CartonPoules_avec_traits_vierge;
    cartons::Arguments a;
    a.path_concours = P;
    a.datac_partie_0 = cartons_test::poules_de_22();
    a.motif = QStringLiteral("Challenge Martin");
    a.nbParties = 9;
    cartons::Init_imprimante(a).commandement(&Document::sur_imprimante);
    // Reads the finished jobs directly rather than through travaux(), because the PDF's path is
    // needed for the word positions. The margin check is therefore repeated below.
    const QStringList pdf = file->travaux_termines();
    ASSERT_EQ(pdf.size(), 1) << "every sheet in one job";
    const QStringList feuilles = pagesPdf(pdf[0]);
    ASSERT_EQ(feuilles.size(), 8);
    // The stack references above the cards too stand inside the margin.
    const QStringList hors = motsHorsPage(pdf[0], PagePdf::MARGE - 0.5);
    EXPECT_TRUE(hors.isEmpty()) << hors.size() << " mots dans la marge, dont :\n" << hors.mid(0, 5).join('\n').toStdString();
    // The landscape sheets lie turned on the portrait paper, their left edge
    // at the foot of the page: stack A at the bottom, C at the top.
    const QList<Mot> mots = motsPdf(pdf[0]);
    // Sheet n carries card x - n + 1 of each stack; cards in order of names,
    // stack A first: J99 (team 1) comes last.
    for (int equipe = 1; equipe <= 22; ++equipe) {
        // rang counts from the last team: team 22 has rang 0 and team 1 has rang 21. numero is the
        // card's number in its stack, and rang / 8 picks stack A, B or C. For team 1: rang 21
        // gives numero 6, so it is on page 3, in stack C, and labelled "C 6".
        const int rang = 22 - equipe;
        const int numero = rang % 8 + 1;
        const QList<Mot> nom = tousLesMots(mots, cartons_test::joueur(equipe));
        ASSERT_EQ(nom.size(), 1) << "every team on one card: " << equipe;
        EXPECT_EQ(nom[0].page, 8 - numero + 1) << equipe;
        // 842 points is the height of the portrait paper. Each stack takes a band of about 280
        // points measured from the foot, so the band index equals the stack index.
        EXPECT_EQ(int((842 - nom[0].yMax) / 280), rang / 8) << equipe;
        EXPECT_TRUE(feuilles[nom[0].page - 1].contains(QStringLiteral("Nom: %1").arg(cartons_test::joueur(equipe))));
        EXPECT_TRUE(feuilles[nom[0].page - 1].contains(QStringLiteral("%1 %2").arg(QStringLiteral("ABC")[rang / 8]).arg(numero)));
    }
}

TEST_F(ImpressionSurFile, HandBackListOfAHundredAndTwentyPlayersPrintsAJobAPage)
{
    QList<imprimer_retraitlicences::Entree> liste;
    // 120 players whose names start with one of 20 letters. The team number k / 2 + 1 puts two
    // players on each of teams 1 to 60.
    for (int k = 0; k < 120; ++k)
        liste.append({QStringLiteral("%1JOUEUR%2").arg(QChar(u'A' + k % 20)).arg(k), QString::number(k / 2 + 1)});
    imprimer_retraitlicences::imprime_remise_licences(&Document::sur_imprimante, liste, QStringLiteral("12"),
                                                      QStringLiteral("PETANQUE CLUB"));
    const QList<QStringList> t = travaux();
    // Two jobs of one page each, each marked "page n / 2".
    ASSERT_EQ(t.size(), 2);
    for (int p = 0; p < 2; ++p) {
        ASSERT_EQ(t[p].size(), 1);
        EXPECT_TRUE(t[p][0].contains(QStringLiteral("page %1 / 2").arg(p + 1))) << p;
    }
    EXPECT_TRUE(t[0][0].contains(QStringLiteral("Concours n°12")));
    // Each name beside its team number, groups opened by their initial.
    const QString texte = t[0][0] + t[1][0];
    for (const auto &e : liste)
        EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("\\b%1 +%2\\b").arg(e[0], e[1])))) << e[0].toStdString();
    chaque_nom_une_fois(texte, [&] {
        QStringList noms;
        for (const auto &e : liste)
            noms.append(e[0]);
        return noms;
    }());
}

TEST_F(ImpressionSurFile, MeleeRegistrationListAndRotatingMeleeTeams)
{
    Imprime_inscriptions_melees::Arguments inscrits;
    inscrits.listT = listes_test::liste(40, 1);
    // Rows 0, 3, …, 39 are marked red: 14 rows, matching the 14 letters "F" expected below.
    for (int i = 0; i < 40; i += 3)
        inscrits.listT[i][7] = QStringLiteral("red");
    inscrits.nb_noms = 1;
    inscrits.symbole = QStringLiteral("avec");
    inscrits.logo = QStringLiteral("PETANQUE CLUB");
    inscrits.num_concours = QStringLiteral("4");
    inscrits.date_du_concours = QStringLiteral("12/07/2025");
    inscrits.titre_principal = QStringLiteral("INSCRIPTIONS");
    inscrits.composition = QStringLiteral("Mêlées");
    Imprime_inscriptions_melees::Init_imprimante(inscrits).commandement(&Document::sur_imprimante);

    Imprime_formations_MT::Arguments tournantes;
    // Three rounds of 12 teams of 3. Numbering them 100 × (round + 1) + e keeps every round's
    // names distinct: 101–112, 201–212, 301–312.
    for (int tour = 0; tour < 3; ++tour) {
        tableau_de_noms::Liste equipes;
        for (int e = 1; e <= 12; ++e)
            equipes.append(listes_test::ligne(QString::number(e), 100 * (tour + 1) + e, 3));
        tournantes.listT.append(equipes);
    }
    tournantes.logo = QStringLiteral("PETANQUE CLUB");
    tournantes.num_concours = QStringLiteral("4");
    tournantes.titre_principal = QStringLiteral("COMPOSITION des équipes \"en mêlées tournantes\"");
    Imprime_formations_MT::Init_imprimante(tournantes).commandement(&Document::sur_imprimante);

    const QList<QStringList> t = travaux();
    // The registration list is one job of two pages, and each round of teams is its own one-page
    // job.
    ASSERT_EQ(t.size(), 4) << "the list, then one job per round";
    ASSERT_EQ(t[0].size(), 2);
    EXPECT_TRUE(t[0][0].contains(QStringLiteral("Ordre")));
    QStringList joueurs;
    for (int j = 1; j <= 40; ++j)
        joueurs.append(QStringLiteral("N%1a").arg(j));
    chaque_nom_une_fois(t[0].join(QString()), joueurs);
    EXPECT_EQ(t[0].join(QString()).count(QRegularExpression("\\bF\\b")), 14) << "a woman's letter before her name";
    for (int tour = 0; tour < 3; ++tour) {
        ASSERT_EQ(t[1 + tour].size(), 1);
        EXPECT_TRUE(t[1 + tour][0].contains(QStringLiteral("Partie n° %1").arg(tour + 1)));
        QStringList noms;
        for (int e = 1; e <= 12; ++e)
            for (const char *l : {"a", "b", "c"})
                noms.append(QStringLiteral("N%1%2").arg(100 * (tour + 1) + e).arg(l));
        chaque_nom_une_fois(t[1 + tour][0], noms);
    }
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
    // Each case puts the queue in a state that cannot print and gives the message fragment
    // expected. It also gives the command that brings the queue back for the next case. Removing
    // the default printer is last, so it needs no restoring.
    const QList<Cas> cas = {
        {"cupsdisable", {}, QStringLiteral("est arrêtée"), "cupsenable"},
        {"cupsreject", {}, QStringLiteral("refuse les travaux"), "cupsaccept"},
        {"lpadmin", {"-x"}, QStringLiteral("Aucune imprimante par défaut"), QString()},
    };
    for (const Cas &c : cas) {
        file->commande(c.programme, c.arguments);
        try {
            imprime_feuille(parties_test::tour(2, 2));
            // Reaching this line means no error was thrown.
            ADD_FAILURE() << c.programme.toStdString() << ": printed";
        } catch (const CarreauError &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        // Even when the error was thrown, no job may have reached the queue.
        EXPECT_EQ(file->nb_travaux(), 0) << c.programme.toStdString();
        if (!c.retour.isEmpty())
            file->commande(c.retour);
    }
}

} // namespace fichier_FileImpressionTest
