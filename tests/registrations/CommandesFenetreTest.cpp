#include "banks/creation_bd_simulation.h"
#include "common/Messages.h"
#include "common/Ouvreur.h"
#include "registrations/creation_PDF_INSCRIPTIONS.h"
#include "registrations/fenetre_inscriptions.h"
#include "support/Clignotement.h"
#include "shell/creneaux.h"
#include "support/LecturePdf.h"

#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace fichier_CommandesFenetreTest {

namespace {

class CommandesFenetre : public FenetreInscriptions
{
protected:
    void SetUp() override
    {
        FenetreInscriptions::SetUp();
        Ouvreur::installeEnregistreur([this](const QString &chemin) { m_ouverts.append(chemin); });
        QStringList dates(15, creneaux::date_vierge);
        dates[0] = "14/12/2026";
        creneaux::enregistre_list_valeur("CLASSIQUE", creneaux::LIST_DATES, dates);
        QStringList marques(15, QString(""));
        marques[0] = "X";
        creneaux::enregistre_list_valeur("CLASSIQUE", creneaux::LIST_CASE_A_COCHER, marques);
    }
    void TearDown() override
    {
        Ouvreur::installeEnregistreur(nullptr);
        FenetreInscriptions::TearDown();
    }
    void simule(const QString &nombre)
    {
        declenche("action_banque_simulation");
        clic(w<QToolButton>("fileMenu_simulateur"));
        ASSERT_TRUE(visible("frame_simulation_insriptions"));
        for (const QChar c : nombre)
            clic(w(QStringLiteral("bouton_simul_%1").arg(c)));
        EXPECT_EQ(w<QLabel>("label_nb_a_simuler")->text(), nombre);
        clic(w("bouton_simul_OK"));
    }
    QStringList m_ouverts;
};

// The simulator fills a competition of 64 teams; the list PDF lists them; the
// search finds a registered name and scrolls the grid to it.
TEST_F(CommandesFenetre, SimulerSoixanteQuatreEquipesImprimerEtChercher)
{
    QList<QStringList> liste;
    for (int i = 0; i < 300; ++i) {
        QStringList r(17, QString(""));
        r[1] = QStringLiteral("FICTIF%1 JEAN").arg(i, 3, 10, QLatin1Char('0'));
        r[11] = "CLUB";
        liste.append(r);
    }
    simulation::enregistre_list_inscrits_simulation(liste);
    prepare_concours(P, {.formation = "Doublettes"});
    ouvre();
    simule("64");
    EXPECT_FALSE(visible("frame_simulation_insriptions"));
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 64);
    EXPECT_EQ(lignes_stockees(P).size(), 64);
    EXPECT_EQ(w<QLabel>("label_nb_inscriptions_valides")->text(), "64");
    EXPECT_EQ(w<QLabel>("text_ref_banque_pour_inscriptions")->text(), "BANQUE SIMULATION SÉLECTIONNÉE");
    EXPECT_TRUE(w<QPushButton>("ButtonOK_suite")->isEnabled());

    // A second simulation is refused: the panel does not open on a filled list.
    clic(w<QToolButton>("fileMenu_simulateur"));
    EXPECT_FALSE(visible("frame_simulation_insriptions"));

    declenche("action_imprimer_pdf");
    ASSERT_EQ(m_ouverts, QStringList({PDF_inscriptions::chemin_pdf()}));
    const QString texte = pagesPdf(m_ouverts.at(0)).join('\n');
    for (const QStringList &l : m_fenetre->etat().listT())
        for (int x = 1; x <= 2; ++x)
            EXPECT_TRUE(texte.contains(l.at(x))) << qPrintable(l.at(x));

    // The search: a right click, two letters, the only match picked by Return.
    const QStringList ligne40 = m_fenetre->etat().listT().at(39);
    QTest::mouseClick(m_fenetre, Qt::RightButton, {}, QPoint(5, 5));
    laisse_passer();
    ASSERT_TRUE(visible("frame_recherche_nom"));
    auto *entree = w<QLineEdit>("entry_recherche_nom");
    QTest::keyClicks(entree, ligne40.at(2).toLower().left(9));
    laisse_passer();
    EXPECT_EQ(entree->text(), ligne40.at(2).left(9));
    QTest::keyClicks(entree, ligne40.at(2).mid(9).toLower());
    ASSERT_EQ(w<QListWidget>("L_recherche_nom")->count(), 1);
    // The found name flashes black and yellow, then looks as it did.
    const Clignotement vu = observe_clignotement(cellule(9, 2), [entree] { QTest::keyClick(entree, Qt::Key_Return); });
    laisse_passer();
    EXPECT_FALSE(visible("frame_recherche_nom"));
    EXPECT_EQ(m_fenetre->premier_visible(), 30);
    EXPECT_EQ(cellule(9, 2)->text(), ligne40.at(2));
    EXPECT_TRUE(vu.vu_en("yellow", "black"));
    m_fenetre->derouler_grille_inscriptions(30); // drawn afresh: the cell's own look
    EXPECT_EQ(vu.apres, cellule(9, 2)->grab().toImage());
    EXPECT_LT(compte_pixels(vu.apres, "black"), vu.apres.width() * vu.apres.height() / 3);
}

// The simulator draws from the simulation bank: with another bank its menu
// is disabled and says why; the bank chosen stays for the next opening.
TEST_F(CommandesFenetre, SimulateurAvecLaBanqueSimulationSeulement)
{
    prepare_concours(P, {.formation = "Doublettes"});
    ouvre();
    auto *simulateur = w<QToolButton>("fileMenu_simulateur");
    EXPECT_FALSE(simulateur->isEnabled());
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(simulateur, &entree);
    ASSERT_NE(w<QLabel>("label_msg_condition_simulateur"), nullptr);
    EXPECT_TRUE(w<QLabel>("label_msg_condition_simulateur")->text().simplified().startsWith("Sélectionner la banque SIMULATION"));
    // Its whole text on the window.
    const QLabel *note = w<QLabel>("label_msg_condition_simulateur");
    EXPECT_TRUE(m_fenetre->rect().contains(note->geometry())) << note->x() << "+" << note->width();
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(simulateur, &sortie);

    declenche("action_banque_simulation");
    EXPECT_TRUE(simulateur->isEnabled());
    ouvre();
    EXPECT_TRUE(w<QToolButton>("fileMenu_simulateur")->isEnabled());
    EXPECT_EQ(w<QLabel>("text_ref_banque_pour_inscriptions")->text(), "BANQUE SIMULATION SÉLECTIONNÉE ");
    declenche("action_banque_locale");
    EXPECT_FALSE(w<QToolButton>("fileMenu_simulateur")->isEnabled());
    // Late entries never simulate.
    declenche("action_banque_simulation");
    ouvre(mode_etape::APRES_COUP_ET_RETIRAGE);
    EXPECT_FALSE(w<QToolButton>("fileMenu_simulateur")->isEnabled());
}

TEST_F(CommandesFenetre, SansDateDuConcoursRienNEstOuvert)
{
    creneaux::enregistre_list_valeur("CLASSIQUE", creneaux::LIST_DATES, {});
    prepare_concours(P);
    stocke_lignes(P, {ligne_test(1, {"A", "B", "C"})});
    ouvre(mode_etape::CONSULTATION);
    declenche("action_imprimer_pdf");
    EXPECT_TRUE(m_ouverts.isEmpty());
}

// The list written, the viewer refusing it: the organizer is told that the
// file is written, and where, as for every other printout.
TEST_F(CommandesFenetre, LaListeEcriteQueLaVisionneuseNOuvrePasEstDite)
{
    prepare_concours(P);
    stocke_lignes(P, {ligne_test(1, {"A", "B", "C"})});
    ouvre();
    Ouvreur::installeVisionneuse([](const QString &) { return false; });
    declenche("action_imprimer_pdf");
    EXPECT_TRUE(QFileInfo::exists(PDF_inscriptions::chemin_pdf()));
    const auto *m = m_fenetre->findChild<PanneauClic *>(QStringLiteral("message_erreur"));
    ASSERT_NE(m, nullptr);
    // Read across the panel's lines, a long path going on over the next.
    QString dit;
    for (const QLabel *l : m->findChildren<QLabel *>())
        dit += l->text();
    const QRegularExpression blancs(QStringLiteral("\\s"));
    EXPECT_TRUE(dit.remove(blancs).startsWith(Ouvreur::message_non_ouvert(PDF_inscriptions::chemin_pdf()).remove(blancs)))
        << qPrintable(dit);
}

} // namespace

} // namespace fichier_CommandesFenetreTest
