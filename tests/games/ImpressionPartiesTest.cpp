// The printouts that the games window offers, printed through a private
// print queue (see FileCupsPrivee) and read back from the PDF it wrote.

#include "concours_test.h"

#include "common/Hasard.h"
#include "common/Messages.h"
#include "common/ValueFile.h"
#include "games/_PARTIES.h"
#include "printing/choix_cartons.h"
#include "printing/tableau_remise_licences.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "support/EcranAvecFile.h"
#include "support/LecturePdf.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace fichier_ImpressionPartiesTest {

using concours_test::genre;

namespace {

// Opens a games window on a draw recorded under P and prints through the queue that the base
// fixture provides as file. m_fenetre is a QPointer, so a window deleted by the code under test
// reads as null instead of dangling.
class ImpressionParties : public EcranAvecFile
{
protected:
    void SetUp() override
    {
        EcranAvecFile::SetUp();
        // A fixed seed keeps the drawn teams and pools the same at each run.
        Hasard::graine(3);
    }

    void ouvre(const concours_test::demande &d)
    {
        const tirage_des_parties c = concours_test::enregistre(P, d);
        // The window is given the draw's games and titles directly. commandement() builds its
        // widgets and actions, which w() and action() then look up by object name.
        m_fenetre = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
        m_fenetre->commandement();
    }
    template <typename T = QWidget>
    T *w(const QString &nom) const
    {
        return m_fenetre->findChild<T *>(nom);
    }
    void action(const QString &nom) { declenche(m_fenetre, nom); }
    QString message() const { return message_erreur(m_fenetre); }

    QPointer<Parties> m_fenetre;
};

} // namespace

TEST_F(ImpressionParties, AStoppedQueueIsSaidAndTheRoundPrintsOnceItRunsAgain)
{
    ouvre({genre::SANS_poule, 16, 2, {}});
    // While the queue is disabled, printing the round is refused with a message and no job reaches
    // the queue.
    file->commande("cupsdisable");
    action("action_imprimer_direct");
    EXPECT_TRUE(message().contains(QStringLiteral("est arrêtée"))) << message().toStdString();
    EXPECT_EQ(file->nb_travaux(), 0);

    file->commande("cupsenable");
    // Once re-enabled, the same action yields exactly one finished job. Each team's name must
    // appear as a whole word, so that name 1 does not match inside name 10.
    action("action_imprimer_direct");
    const QStringList pdf = file->travaux_termines();
    ASSERT_EQ(pdf.size(), 1);
    const QString texte = pagesPdf(pdf[0]).join(QString());
    for (int t = 1; t <= 16; ++t)
        EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(concours_test::nom1(t))))) << t;
}

TEST_F(ImpressionParties, PoolScorecardsOfAPoolCompetition)
{
    ouvre({genre::AVEC_poules, 14, 2, {}});
    m_fenetre->Imprimer_cartons_poules();
    laisse_passer();
    EXPECT_TRUE(message().isEmpty()) << message().toStdString();
    const QStringList pdf = file->travaux_termines();
    ASSERT_EQ(pdf.size(), 1);
    const QStringList feuilles = pagesPdf(pdf[0]);
    // Each team's card must be printed exactly once.
    EXPECT_EQ(feuilles.size(), 5) << "14 cards, three to a sheet";
    const QString texte = feuilles.join(QString());
    for (int t = 1; t <= 14; ++t)
        EXPECT_EQ(texte.count(QRegularExpression(QStringLiteral("Nom: %1\\b").arg(concours_test::nom1(t)))), 1) << t;
}

// The pools typed in the panel print their teams' cards alone; a wrong entry
// is said and prints nothing; blank sheets print cards without a team.
TEST_F(ImpressionParties, ChosenPoolsAndBlankSheetsFromTheirPanel)
{
    ouvre({genre::AVEC_poules, 14, 2, {}});
    const tour_datac premier = m_fenetre->etat().tot_list_datac_parties().at(0).at(0);
    const QList<int> poules = choix_cartons::numeros_des_poules(premier);
    // At least three pools are needed, because the test picks the first and the third.
    ASSERT_GE(poules.size(), 3);
    // tape empties the panel's entry, types, presses Return, then lets the event loop run so the
    // panel can act or close.
    const auto tape = [this](const QString &texte) {
        auto *e = w<QLineEdit>("entry_cartons");
        ASSERT_TRUE(e);
        e->clear();
        QTest::keyClicks(e, texte);
        QTest::keyClick(e, Qt::Key_Return);
        laisse_passer();
    };

    m_fenetre->Imprimer_cartons_poules_choisies();
    laisse_passer();
    ASSERT_TRUE(m_fenetre->panneau_cartons());
    // A pool number that does not exist is reported in the panel, which stays open, and no job is
    // queued.
    tape("99");
    EXPECT_EQ(w<QLabel>("msg_cartons")->text(), " La poule n° 99 n'existe pas ");
    EXPECT_EQ(file->nb_travaux(), 0);
    tape(QStringLiteral("%1, %2").arg(poules.at(0)).arg(poules.at(2)));
    EXPECT_FALSE(m_fenetre->panneau_cartons());
    QStringList pdf = file->travaux_termines();
    ASSERT_EQ(pdf.size(), 1);
    const QString texte = pagesPdf(pdf[0]).join(QString());
    // Goes through each game of the first round and skips a side holding IMPAIR. Any other team's
    // card is printed once if its pool was chosen, and not at all otherwise. Side A is read at
    // numEqA and side B at numEqA + champ::B.
    for (int y = 0; y < premier.size(); ++y) {
        const bool choisie = QList<int>{poules.at(0), poules.at(2)}.contains(premier.at(y).at(champ::numPoule).toInt());
        for (int cote : {0, int(champ::B)}) {
            const QString equipe = premier.at(y).at(champ::numEqA + cote).trimmed();
            if (equipe == QStringLiteral("IMPAIR"))
                continue;
            EXPECT_EQ(texte.count(QRegularExpression(QStringLiteral("Nom: %1\\b").arg(concours_test::nom1(equipe.toInt())))),
                      choisie ? 1 : 0)
                << qPrintable(equipe);
        }
    }

    m_fenetre->Imprimer_cartons_vierges();
    laisse_passer();
    // 0 is outside the allowed range of 1 to 50 sheets and is refused.
    tape("0");
    EXPECT_EQ(w<QLabel>("msg_cartons")->text(), " Nombre de feuilles : de 1 à 50 ");
    tape("2");
    EXPECT_FALSE(m_fenetre->panneau_cartons());
    pdf = file->travaux_termines();
    ASSERT_EQ(pdf.size(), 1);
    const QStringList feuilles = pagesPdf(pdf[0]);
    // Two blank sheets give two pages of three cards each, with no name filled in.
    ASSERT_EQ(feuilles.size(), 2);
    EXPECT_EQ(feuilles.join(QString()).count(QStringLiteral("Equipe N°")), 6);
    EXPECT_FALSE(feuilles.join(QString()).contains(QStringLiteral("NOM")));
}

TEST_F(ImpressionParties, HandBackPanelListsThePlayersAndPrintsThem)
{
    // 12 teams of two registered, team 5 struck out: 22 players.
    QList<QStringList> lignes;
    for (int t = 1; t <= 12; ++t) {
        // Each registration row has NB_CHAMPS empty fields, with field 0 holding the team number.
        // Team 5 gets "=====" instead, and both the panel and the printout leave it out, so 11
        // teams of two give 22 players.
        QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
        l[0] = t == 5 ? QStringLiteral("=====") : QString::number(t);
        l[1] = concours_test::nom1(t);
        l[2] = QStringLiteral("AUTRE%1").arg(t);
        lignes.append(l);
    }
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
    bd.creation_bd();
    bd.ajout_lignes(lignes);
    ouvre({genre::SANS_poule, 12, 1, {}});
    m_fenetre->Remise_des_licences();
    auto *panneau = w<Remise_licences>("Remise_licences");
    ASSERT_TRUE(panneau);
    EXPECT_EQ(panneau->pos(), QPoint(20, 200));
    ASSERT_EQ(panneau->entrees().size(), 22);
    // The panel shows 18 rows at a time, and its first row holds field 2 of team 1's registration.
    EXPECT_EQ(panneau->findChildren<QLabel *>(QRegularExpression("^nom_Remise_licences_")).size(), 18);
    EXPECT_EQ(w<QLabel>("nom_Remise_licences_0")->text(), "AUTRE1");
    EXPECT_EQ(w<QLabel>("numero_Remise_licences_0")->text(), "1");

    // The wheel moves one entry a notch, no further than the last row.
    for (int k = 0; k < 6; ++k) {
        QWheelEvent roue(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(w<QLabel>("nom_Remise_licences_3"), &roue);
    }
    // After six notches downward the list stops at 4, since 22 entries less 18 rows leaves 4; the
    // last row then holds the last entry.
    EXPECT_EQ(panneau->premier_affiche(), 4);
    EXPECT_EQ(w<QLabel>("nom_Remise_licences_17")->text(), panneau->entrees().last().first());

    // A click on a row hides the rows; one on the label shows them again.
    QTest::mouseClick(w<QLabel>("nom_Remise_licences_2"), Qt::LeftButton);
    laisse_passer();
    // In reduced mode the rows are removed, not just hidden, so their labels are no longer found.
    EXPECT_EQ(panneau->mode(), "reduit");
    EXPECT_FALSE(w<QLabel>("nom_Remise_licences_0"));
    EXPECT_EQ(w<QLabel>("bascule_Remise_licences")->text(), "\"Clic\"");
    QTest::mouseClick(w<QLabel>("bascule_Remise_licences"), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(panneau->mode(), "normal");
    EXPECT_EQ(w<QLabel>("bascule_Remise_licences")->text(), QStringLiteral("\"Clic\" si je gène"));

    QTest::mouseClick(w<QToolButton>("imprimer_Remise_licences"), Qt::LeftButton);
    EXPECT_TRUE(message().isEmpty()) << message().toStdString();
    const QStringList pdf = file->travaux_termines();
    ASSERT_EQ(pdf.size(), 1);
    const QString page = pagesPdf(pdf[0]).join(QString());
    EXPECT_TRUE(page.contains(QStringLiteral("Concours n°1")));
    // Each player's name must be followed by spaces and the team number, for every team except the
    // struck-out team 5.
    for (int t = 1; t <= 12; ++t)
        for (const QString &nom : {concours_test::nom1(t), QStringLiteral("AUTRE%1").arg(t)})
            EXPECT_EQ(page.contains(QRegularExpression(QStringLiteral("\\b%1 +%2\\b").arg(nom).arg(t))), t != 5)
                << nom.toStdString();

    // The guard becomes null only if the panel is deleted; two passes of the event loop run before
    // it is checked.
    const QPointer<Remise_licences> garde(panneau);
    QTest::mouseClick(w<QLabel>("fermer_Remise_licences"), Qt::LeftButton);
    laisse_passer();
    laisse_passer();
    EXPECT_TRUE(garde.isNull());
}

} // namespace fichier_ImpressionPartiesTest
