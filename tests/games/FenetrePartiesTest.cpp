#include "concours_test.h"
#include "fenetre_parties_test.h"

#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "common/Ecran.h"
#include "common/Hasard.h"
#include "common/Messages.h"
#include "draw/fichiers_du_tirage.h"
#include "games/_PARTIES.h"
#include "games/grille_parties.h"
#include "games/panneau_changement_nom.h"
#include "games/panneau_recherche_parties.h"
#include "common/ValueFile.h"
#include "games/tableau_jeux_libres.h"
#include "common/Confirmation.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "common/Paths.h"
#include "support/EcranTemporaire.h"

#include <QApplication>
#include <QCborMap>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <random>

namespace fichier_FenetrePartiesTest {

using concours_test::demande;
using concours_test::genre;
using concours_test::position;

namespace {

// The games window on a drawn competition: result cancellation (whole
// competitions played to their end, then taken back result by result, last
// first: a double click on the winner's cell, then " Annuler "), the
// free-lanes panel.
class FenetrePartiesTest : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        Hasard::graine(20261214);
        m_fort.seed(11);
        Hasard::scripteFort([this](int n) { return int(m_fort() % unsigned(n)); });
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
    }
    void TearDown() override
    {
        delete m_fenetre;
        laisse_passer();
        Hasard::scripteFort(nullptr);
        EcranTemporaire::TearDown();
    }

    tot_datac stocke() const { return GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac(); }

    // The name search, open: a click in its entry (which keeps it open),
    // `nom` typed, and a click on the one name found.
    void cherche_dans_la_recherche(const QString &nom)
    {
        ASSERT_NE(m_fenetre->frame_recherche(), nullptr);
        auto *entree = m_fenetre->frame_recherche()->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
        QTest::mouseClick(entree, Qt::LeftButton);
        laisse_passer();
        ASSERT_NE(m_fenetre->frame_recherche(), nullptr) << "a click in the entry keeps the search open";
        QTest::keyClicks(entree, nom);
        auto *liste = m_fenetre->frame_recherche()->findChild<QListWidget *>(QStringLiteral("L_recherche_nom"));
        ASSERT_EQ(liste->count(), 1) << nom.toStdString();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
        laisse_passer();
        EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
    }
    // A right click low in the window: the search opens again.
    void clic_droit()
    {
        const QPoint ici(5, m_fenetre->height() - 5);
        QContextMenuEvent e(QContextMenuEvent::Mouse, ici, m_fenetre->mapToGlobal(ici));
        QApplication::sendEvent(m_fenetre, &e);
        laisse_passer();
    }

    // Shows game p in the grid; returns its grid row.
    int montre(const position &p) { return fenetre_parties_test::montre(m_fenetre, p); }

    // Double-clicks the winner's cell of game p (or its call-mark cell).
    void double_clic(const position &p, bool marque = false)
    {
        const int ligne = montre(p);
        const datac &g = m_fenetre->etat().tot_list_datac_parties().at(p.cc).at(p.tour).at(p.y);
        const int colonne = (g.at(champ::rA) == QStringLiteral("G") ? 2 : 5) + (marque ? 1 : 0);
        QTest::mouseDClick(m_fenetre->grille()->cellule(ligne, colonne), Qt::LeftButton);
    }

    void joue_et_annule(const demande &d)
    {
        const tirage_des_parties c = concours_test::enregistre(P, d);
        const tot_list_saquetG sacs_tires = concours_test::saquets_tries(P, c.tot_list_datac_parties);
        QList<position> clics;
        {
            Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
            clics = concours_test::joue_tout(etat.tot_list_datac_parties(), [&](const position &p, bool cote_A) {
                ASSERT_TRUE(etat.clic_case(p.cc, p.tour, p.y, cote_A));
            });
        }
        m_fenetre = new Parties(QString(), QString(), P);
        m_fenetre->commandement();

        for (int k = int(clics.size()) - 1; k >= 0; --k) {
            const tot_datac avant = m_fenetre->etat().tot_list_datac_parties();
            // A result whose next game is decided offers no box and stays.
            QList<position> bloques;
            for (int j = 0; j < k; ++j)
                if (!annulation_resultat::annulable(avant, clics.at(j).cc, clics.at(j).tour, clics.at(j).y))
                    bloques.append(clics.at(j));
            if (!bloques.isEmpty()) {
                double_clic(Hasard::choix(bloques));
                ASSERT_EQ(m_fenetre->bdial_annule_resultat(), nullptr);
                ASSERT_NE(m_fenetre->findChild<QLabel *>(QStringLiteral("msg_non_annulable")), nullptr);
                laisse_passer();
            }
            const position p = clics.at(k);
            double_clic(p, k % 2 == 1);
            ASSERT_NE(m_fenetre->bdial_annule_resultat(), nullptr) << p.cc << "/" << p.tour << "/" << p.y;
            if (k == int(clics.size()) - 1) {
                QTest::mouseClick(m_fenetre->findChild<QPushButton *>(QStringLiteral("bouton_NO_annuler")), Qt::LeftButton);
                ASSERT_EQ(m_fenetre->bdial_annule_resultat(), nullptr);
                ASSERT_EQ(m_fenetre->etat().tot_list_datac_parties(), avant);
                double_clic(p);
            }
            QTest::mouseClick(m_fenetre->findChild<QPushButton *>(QStringLiteral("bouton_annuler_resultat")),
                              Qt::LeftButton);
            ASSERT_EQ(m_fenetre->bdial_annule_resultat(), nullptr);
            ASSERT_TRUE(concours_test::jouable(m_fenetre->etat().tot_list_datac_parties().at(p.cc).at(p.tour).at(p.y)));
            // The grid shows the game pending again.
            EXPECT_EQ(m_fenetre->grille()->cellule(montre(p), 2)->property("fond").toString(), QStringLiteral("ivory"));
        }
        const tot_datac lu = stocke();
        EXPECT_EQ(lu.mid(0, m_fenetre->etat().nb_feuilles()), m_fenetre->etat().tot_list_datac_parties());
        const tot_datac attendu = concours_test::sans_jeux(c.tot_list_datac_parties);
        const tot_datac sans = concours_test::sans_jeux(lu);
        for (int cc = 0; cc < attendu.size(); ++cc)
            ASSERT_EQ(sans.at(cc), attendu.at(cc)) << "ligne " << cc;
        EXPECT_EQ(concours_test::saquets_tries(P, c.tot_list_datac_parties), sacs_tires);
    }

    QString P;
    Parties *m_fenetre = nullptr;
    std::mt19937 m_fort;
};

TEST_F(FenetrePartiesTest, lineAOnlyWith37TeamsAndACadrage)
{
    const int x = concours_test::premier_cadrage_possible(37, 1);
    ASSERT_GT(x, 0);
    joue_et_annule({genre::SANS_poule, 37, 1, {x}});
}

TEST_F(FenetrePartiesTest, linesAToCFedByLosersWith64Teams) { joue_et_annule({genre::SANS_poule, 64, 4, {}}); }

TEST_F(FenetrePartiesTest, poolsWith22Teams) { joue_et_annule({genre::AVEC_poules, 22, 5, {}}); }

TEST_F(FenetrePartiesTest, rattrapageWith30Teams) { joue_et_annule({genre::RATTRAPAGE, 30, 8, {}}); }

// Escape on the cancel box answers NO: the box goes, the result stays.
TEST_F(FenetrePartiesTest, escapeOnTheCancelBoxAnswersNo)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    m_fenetre->clic_case(1, 2);
    const tot_datac avant = stocke();
    double_clic({0, 0, 0});
    ASSERT_NE(m_fenetre->bdial_annule_resultat(), nullptr);
    // The organizer's window, as on his screen: the one the keys go to.
    m_fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_fenetre));
    QTest::keyClick(m_fenetre, Qt::Key_Escape);
    laisse_passer();
    EXPECT_EQ(m_fenetre->bdial_annule_resultat(), nullptr);
    EXPECT_EQ(stocke(), avant);
    EXPECT_EQ(m_fenetre->etat().tot_list_datac_parties().at(0).at(0).at(0).at(champ::rA), QStringLiteral("G"));
}

} // namespace

namespace {

// The free-lanes panel: a pending game's lane cell chosen, then a free lane
// clicked: the game plays there, its old lane is free, the store follows.
TEST_F(FenetrePartiesTest, aLaneReplacedFromTheFreeLanesTableIsStored)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    TableauJeuxLibres *t = m_fenetre->tableau_jeux_libres();
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->case_jeu(0)->text(), "9");
    EXPECT_EQ(t->case_jeu(1)->text(), "");
    // Without a chosen lane a free lane does nothing.
    QTest::mouseClick(t->case_jeu(0), Qt::LeftButton);
    EXPECT_EQ(stocke().at(0).at(0).at(3).at(champ::jeu), "4");

    QTest::mouseClick(m_fenetre->grille()->cellule(4, 7), Qt::LeftButton);
    EXPECT_EQ(t->jeu_a_remplacer(), "4");
    EXPECT_EQ(m_fenetre->grille()->cellule(4, 7)->property("fond").toString(), "yellow");
    QTest::mouseClick(t->case_jeu(0), Qt::LeftButton);
    EXPECT_EQ(stocke().at(0).at(0).at(3).at(champ::jeu), "9");
    EXPECT_EQ(m_fenetre->grille()->cellule(4, 7)->text(), "9");
    EXPECT_EQ(t->case_jeu(0)->text(), "4");
    EXPECT_EQ(t->jeu_a_remplacer(), "");

    // A decided game's lane cannot be chosen.
    m_fenetre->clic_case(1, 2);
    QTest::mouseClick(m_fenetre->grille()->cellule(1, 7), Qt::LeftButton);
    EXPECT_EQ(t->jeu_a_remplacer(), "");
}

// The first-lane row: offered on a first round without result; Return asks
// for confirmation, then every lane of the round is renumbered and stored.
TEST_F(FenetrePartiesTest, renumberingFromLane9RenumbersEveryPendingLane)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    TableauJeuxLibres *t = m_fenetre->tableau_jeux_libres();
    ASSERT_TRUE(t->premier_jeu_possible());
    bool demande = false;
    Confirmation::installeReponse([&](const QString &) { return demande = true; });
    QTest::keyClicks(t->entree_premier_jeu(), " 9 ");
    QTest::keyClick(t->entree_premier_jeu(), Qt::Key_Return);
    Confirmation::installeReponse(nullptr);
    EXPECT_TRUE(demande);
    const tot_datac lu = stocke();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lu.at(0).at(0).at(i).at(champ::jeu), QString::number(9 + i));
        EXPECT_EQ(m_fenetre->grille()->cellule(i + 1, 7)->text(), QString::number(9 + i));
    }
    EXPECT_EQ(t->case_jeu(0)->text(), "17");
    EXPECT_TRUE(t->entree_premier_jeu()->text().isEmpty());
    m_fenetre->clic_case(1, 2);
    EXPECT_FALSE(t->premier_jeu_possible());
}

} // namespace

namespace {

// The search panel finds a team by its number, a player by the beginning of
// a name and a game by its lane; choosing a hit shows its game in the grid
// with the cell flashed, and closes the panel.
TEST_F(FenetrePartiesTest, searchFindsATeamANameAndALane)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 40, 1, {}});
    ASSERT_TRUE(QDir().mkpath(paths().concours(QStringLiteral("CLASSIQUE"), 3) + "/A"));
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    // Competition 3 is drawn: the direct access offers it.
    EXPECT_NE(m_fenetre->findChild<QPushButton *>(QStringLiteral("acces_direct_3")), nullptr);
    const tour_datac &tour = m_fenetre->etat().tot_list_datac_parties().at(0).at(0);
    const auto cherche = [&](const QString &texte) {
        m_fenetre->construit_frame_recherche_nom();
        auto *entree = m_fenetre->frame_recherche()->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
        QTest::keyClicks(entree, texte);
        return m_fenetre->frame_recherche()->findChild<QListWidget *>(QStringLiteral("L_recherche_nom"));
    };
    const auto montre_t_on = [&](const QString &champ_attendu, int colonne) {
        for (int r = 1; r <= m_fenetre->grille()->nb_lignes(); ++r) {
            const QLabel *cellule = m_fenetre->grille()->cellule(r, colonne);
            const int y = m_fenetre->offset() + r - 1;
            if (y < tour.size() && cellule->styleSheet().contains(hex_x11(QStringLiteral("yellow")), Qt::CaseInsensitive))
                return champ_attendu;
        }
        return QString();
    };

    // A team number: 12 and nothing else begins with "12".
    QListWidget *liste = cherche(QStringLiteral("12"));
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), "12");
    QTest::keyClick(m_fenetre->frame_recherche()->findChild<QLineEdit *>(), Qt::Key_Return);
    EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
    EXPECT_FALSE(montre_t_on(QStringLiteral("12"), 2).isEmpty() && montre_t_on(QStringLiteral("12"), 5).isEmpty());

    // A name typed in lower case: NOM4 and NOM40 (NOM4x does not exist), sorted.
    liste = cherche(QStringLiteral("nom4"));
    EXPECT_EQ(m_fenetre->frame_recherche()->findChild<QLineEdit *>()->text(), "NOM4");
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->item(0)->text(), "  NOM4");
    EXPECT_EQ(liste->item(1)->text(), "  NOM40");
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
    EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
    int y40 = -1;
    for (int y = 0; y < tour.size(); ++y)
        if (tour.at(y).at(champ::numEqA).trimmed() == "40" || tour.at(y).at(champ::numEqB).trimmed() == "40")
            y40 = y;
    ASSERT_GE(y40, 0);
    const int ligne = y40 - m_fenetre->offset() + 1;
    ASSERT_GE(ligne, 1);
    ASSERT_LE(ligne, m_fenetre->grille()->nb_lignes());

    // A lane: the title switches the mode; lane 17 is game 16.
    m_fenetre->construit_frame_recherche_nom();
    QTest::mouseClick(m_fenetre->frame_recherche()->findChild<QLabel *>(QStringLiteral("titre_recherche")), Qt::LeftButton);
    EXPECT_EQ(m_fenetre->frame_recherche()->findChild<QLabel *>(QStringLiteral("titre_recherche"))->text(), "NUMÉRO JEU **");
    QTest::keyClicks(m_fenetre->frame_recherche()->findChild<QLineEdit *>(), QStringLiteral("17"));
    liste = m_fenetre->frame_recherche()->findChild<QListWidget *>();
    ASSERT_EQ(liste->count(), 1);
    QTest::keyClick(m_fenetre->frame_recherche()->findChild<QLineEdit *>(), Qt::Key_Return);
    EXPECT_EQ(m_fenetre->grille()->cellule(16 - m_fenetre->offset() + 1, 7)->text(), "17");
    Q_UNUSED(c);
}

} // namespace

namespace {

// Hovering a team shows its players' names under it, and its clubs once
// "Affiche Clubs" is on; leaving the cell hides them.
TEST_F(FenetrePartiesTest, hoverShowsTheNamesAndTheClubsWhenAsked)
{
    concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, "INSCRIPTIONS.sql"));
    inscriptions.creation_bd();
    QList<QStringList> lignes;
    for (int t = 1; t <= 8; ++t) {
        QStringList l(39, QString(""));
        l[0] = QString::number(t);
        l[11] = QStringLiteral("CLUB%1").arg(t);
        l[12] = QStringLiteral("AUTRE CLUB");
        lignes.append(l);
    }
    inscriptions.ajout_lignes(lignes);
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    const datac &g = m_fenetre->etat().tot_list_datac_parties().at(0).at(0).at(0);
    QLabel *cellule = m_fenetre->grille()->cellule(1, 5);
    QEvent entre(QEvent::Enter), sort(QEvent::Leave);
    QCoreApplication::sendEvent(cellule, &entre);
    EXPECT_TRUE(m_fenetre->composition_Eq()->isVisible());
    EXPECT_EQ(m_fenetre->composition_Eq()->text(), g.at(champ::noms1a4B));
    EXPECT_FALSE(m_fenetre->composition_Clubs()->isVisible());
    QCoreApplication::sendEvent(cellule, &sort);
    EXPECT_FALSE(m_fenetre->composition_Eq()->isVisible());

    // No other competition is drawn: no direct access.
    EXPECT_EQ(m_fenetre->findChild<QFrame *>(QStringLiteral("acces_direct_concours")), nullptr);

    m_fenetre->AVEC_clubs();
    QCoreApplication::sendEvent(cellule, &entre);
    EXPECT_TRUE(m_fenetre->composition_Clubs()->isVisible());
    EXPECT_EQ(m_fenetre->composition_Clubs()->text(),
              QStringLiteral(" CLUB%1, AUTRE CLUB").arg(g.at(champ::numEqB).trimmed()));
}

} // namespace

namespace {

// The name change after the draw, from the menu's opener: the search in its
// change-name mode puts the chosen player's team in the panel, a pick from the
// local bank already used in the competition is refused, another is taken,
// and " VALIDER " stores the new name in every game line of the team (the bye
// team's next game too), in its registration line and in the dictionary
// (the new player in, the replaced one out). " FERMER " writes nothing.
TEST_F(FenetrePartiesTest, aNameChangedAfterTheDrawShowsInEveryGameLineAndInTheRegistrations)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 11, 1, {}});
    const QString bye = c.tot_list_datac_parties.at(0).at(0).last().at(champ::numEqA).trimmed();
    ASSERT_FALSE(bye.isEmpty());
    const QString ancien = QStringLiteral("AUTRE") + bye;
    const QList<QStringList> lignes = concours_test::enregistre_inscriptions(P, 11);
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, "INSCRIPTIONS.sql"));
    QCborMap dico;
    for (const QString &nom : {QStringLiteral("DEJA Pris"), ancien})
        dico[nom] = ValueFile::fromStringList({"1", nom, "X", "013", "0001"});
    const QString chemin_dico = cheminJoint(P, "dico_nom__licence_club_numcomite_numclub.pickle");
    ValueFile::write(chemin_dico, dico);
    const QString chemin_index = cheminJoint(paths().donnees(), "bd_joueursCR_bk_locale");
    QDir().mkpath(chemin_index);
    for (const auto &[initiale, ligne] : {std::pair{"D", "DEJA*Pris*01/01/1970*M*T*CLUB D*11111111*013*0011*2026"},
                                         std::pair{"N", "NOUVEAU*Paul*02/02/1980*M*P*CLUB NEUF*01234567*069*0042*2026"}}) {
        QFile f(chemin_index + "/" + initiale + ".txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(ligne) + "\r\n");
    }
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();

    const auto choisit = [&] {
        m_fenetre->ouvre_changement_nom(QStringLiteral("locale"));
        PanneauChangementNom *panneau = m_fenetre->panneau_change_nom();
        EXPECT_TRUE(panneau && panneau->isVisible());
        EXPECT_EQ(panneau->case_apres(0)->text(), "");
        auto *entree = m_fenetre->frame_recherche()->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
        QTest::keyClicks(entree, ancien);
        QTest::keyClick(entree, Qt::Key_Return);
        EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
        EXPECT_EQ(panneau->case_avant(0)->text(), bye);
        EXPECT_EQ(panneau->case_apres(1)->text(), concours_test::nom1(bye.toInt()));
        EXPECT_EQ(panneau->case_apres(2)->text(), ancien);
        EXPECT_TRUE(panneau->entree()->isVisible());
        return panneau;
    };
    const auto propose = [](PanneauChangementNom *panneau, const QString &texte) {
        panneau->entree()->clear();
        QTest::keyClicks(panneau->entree(), texte);
        QTest::mouseClick(panneau->case_candidat(0, 0), Qt::LeftButton);
    };

    // " FERMER " after a pick: nothing is written.
    PanneauChangementNom *panneau = choisit();
    propose(panneau, QStringLiteral("nouv"));
    EXPECT_EQ(panneau->case_apres(2)->text(), "NOUVEAU Paul");
    QTest::mouseClick(panneau->bouton_fermer(), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(m_fenetre->panneau_change_nom(), nullptr);
    EXPECT_TRUE(stocke().mid(0, m_fenetre->etat().nb_feuilles()) == m_fenetre->etat().tot_list_datac_parties());
    EXPECT_EQ(*inscriptions.recupere_line_entiere(bye), lignes.at(bye.toInt() - 1));
    EXPECT_EQ(ValueFile::read(chemin_dico), QCborValue(dico));

    panneau = choisit();
    propose(panneau, QStringLiteral("DEJ"));
    EXPECT_EQ(panneau->case_apres(2)->text(), ancien);
    EXPECT_TRUE(panneau->entree()->isVisible());
    propose(panneau, QStringLiteral("NOUVEAU"));
    EXPECT_EQ(panneau->case_apres(2)->text(), "NOUVEAU Paul");
    EXPECT_FALSE(panneau->entree()->isVisible());
    QTest::mouseClick(panneau->bouton_valider(), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(m_fenetre->panneau_change_nom(), nullptr);

    const tot_datac lu = stocke().mid(0, m_fenetre->etat().nb_feuilles());
    EXPECT_TRUE(lu == m_fenetre->etat().tot_list_datac_parties());
    int vus = 0;
    for (const ligne_datac &l : lu)
        for (const tour_datac &tour : l)
            for (const datac &g : tour)
                for (int d : {0, int(champ::B)})
                    if (g.at(champ::numEqA + d).trimmed() == bye) {
                        ++vus;
                        EXPECT_TRUE(g.at(champ::noms1a4A + d).contains("NOUVEAU Paul"));
                        EXPECT_FALSE(g.at(champ::noms1a4A + d).contains(ancien));
                    }
    EXPECT_EQ(vus, 2);
    const QStringList inscrit = *inscriptions.recupere_line_entiere(bye);
    EXPECT_EQ(inscrit.at(2), "NOUVEAU Paul");
    EXPECT_EQ(inscrit.at(12), "CLUB NEUF");
    EXPECT_EQ(inscrit.at(22), "01234567");
    EXPECT_EQ(inscrit.at(1), concours_test::nom1(bye.toInt()));
    const QCborMap apres = ValueFile::read(chemin_dico).toMap();
    EXPECT_TRUE(apres.contains(QStringLiteral("NOUVEAU Paul")));
    EXPECT_TRUE(apres.contains(QStringLiteral("DEJA Pris")));
    EXPECT_FALSE(apres.contains(ancien));
}

// " SANS Banque de référence": a click in the search's entry keeps the
// search open for the player awaited; " VALIDER " with no team says so; a
// name typed in APRÈS and validated without Return is stored, unless
// another team holds it, which is refused with the registrations' message.
TEST_F(FenetrePartiesTest, aNameTypedWithoutABankIsStoredOrRefusedWithAMessage)
{
    concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    concours_test::enregistre_inscriptions(P, 8);
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, "INSCRIPTIONS.sql"));
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    const auto message = [&] {
        QStringList textes;
        if (auto *m = m_fenetre->findChild<PanneauClic *>("message_erreur"))
            for (const QLabel *l : m->findChildren<QLabel *>())
                textes.append(l->text());
        delete m_fenetre->findChild<PanneauClic *>("message_erreur");
        return textes.join(' ');
    };

    m_fenetre->ouvre_changement_nom(QStringLiteral("aucune"));
    PanneauChangementNom *panneau = m_fenetre->panneau_change_nom();
    ASSERT_TRUE(panneau);
    QTest::mouseClick(panneau->bouton_valider(), Qt::LeftButton);
    EXPECT_TRUE(message().contains("Aucune équipe choisie"));
    auto *entree = m_fenetre->frame_recherche()->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
    QTest::keyClicks(entree, "AUTRE3");
    QTest::mouseClick(entree, Qt::LeftButton);
    laisse_passer();
    ASSERT_NE(m_fenetre->frame_recherche(), nullptr) << "the search awaits its player";
    EXPECT_EQ(entree->text(), "");
    QTest::keyClicks(entree, "AUTRE3");
    QTest::keyClick(entree, Qt::Key_Return);
    laisse_passer();
    ASSERT_EQ(panneau->case_avant(0)->text(), "3");
    ASSERT_TRUE(panneau->entree()->isVisible());

    const tot_datac avant = stocke();
    QTest::keyClicks(panneau->entree(), concours_test::nom1(5));
    QTest::mouseClick(panneau->bouton_valider(), Qt::LeftButton);
    laisse_passer();
    EXPECT_TRUE(message().contains("Déjà inscrit Rang 5 colonne Nom1"));
    EXPECT_EQ(m_fenetre->panneau_change_nom(), panneau);
    EXPECT_EQ(stocke(), avant);
    EXPECT_EQ(inscriptions.recupere_line_entiere("3")->at(2), "AUTRE3");

    QTest::mouseClick(panneau->case_apres(2), Qt::LeftButton);
    QTest::keyClicks(panneau->entree(), "tape sans banque");
    QTest::mouseClick(panneau->bouton_valider(), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(message(), "");
    EXPECT_EQ(m_fenetre->panneau_change_nom(), nullptr);
    EXPECT_EQ(inscriptions.recupere_line_entiere("3")->at(2), "TAPE SANS BANQUE");
    EXPECT_TRUE(ValueFile::read(cheminJoint(P, fichiers_du_tirage::DICO_JOUEURS)).toMap().contains(QStringLiteral("TAPE SANS BANQUE")));
}

// A name typed in APRÈS without a pick is the bank player it names, with
// his licence and club, while a reference bank is chosen; a name alone
// without one, and the player replaced keeps nothing on the line.
TEST_F(FenetrePartiesTest, aNameTypedWithoutAPickIsTheBankPlayerItNames)
{
    concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    concours_test::enregistre_inscriptions(P, 8);
    lineAdherent yann = nouvelle_lineAdherent();
    yann.met(champ_adherent::nom, "HAMON");
    yann.met(champ_adherent::prenom, "YANN II");
    yann.met(champ_adherent::Nom_Club, "CLUB H");
    yann.met(champ_adherent::Licence, "31000022");
    enregistre_bk_locale({yann});
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, "INSCRIPTIONS.sql"));
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    const auto change = [&](const QString &banque, const QString &equipe, const QString &nom) {
        m_fenetre->ouvre_changement_nom(banque);
        PanneauChangementNom *panneau = m_fenetre->panneau_change_nom();
        ASSERT_TRUE(panneau);
        auto *entree = m_fenetre->frame_recherche()->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
        QTest::keyClicks(entree, equipe);
        QTest::keyClick(entree, Qt::Key_Return);
        laisse_passer();
        QTest::mouseClick(panneau->case_apres(2), Qt::LeftButton);
        QTest::keyClicks(panneau->entree(), nom);
        QTest::mouseClick(panneau->bouton_valider(), Qt::LeftButton);
        laisse_passer();
        ASSERT_EQ(m_fenetre->panneau_change_nom(), nullptr);
    };
    const auto joueur2 = [&](const QString &equipe) {
        const QStringList l = *inscriptions.recupere_line_entiere(equipe);
        return QStringList{l.at(2), l.at(2 + champ_inscription::DECALAGE_LICENCE),
                           l.at(2 + champ_inscription::DECALAGE_CLUB)};
    };
    change("locale", "AUTRE3", "hamon yann ii");
    EXPECT_EQ(joueur2("3"), (QStringList{"HAMON YANN II", "31000022", "CLUB H"}));
    change("aucune", "HAMON YANN II", "hamon yann");
    EXPECT_EQ(joueur2("3"), (QStringList{"HAMON YANN", "", ""}));
    change("aucune", "AUTRE4", "hamon yann ii");
    EXPECT_EQ(joueur2("4"), (QStringList{"HAMON YANN II", "", ""}));
}

// Team 3's AUTRE3 becomes MARTIN Pierre picked from the bank, then the other
// MARTIN Pierre of the bank is picked over him (the wrong one was taken): the
// cell turns red, the change is pending, and " VALIDER " stores the player
// picked, his licence and club on the line and his record in the
// registrations' dictionary.
TEST_F(FenetrePartiesTest, theOtherNamesakePickedOverARegisteredOneTakesHisPlace)
{
    concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    concours_test::enregistre_inscriptions(P, 8);
    const QString chemin_index = cheminJoint(paths().donnees(), "bd_joueursCR_bk_locale");
    QDir().mkpath(chemin_index);
    QFile f(chemin_index + "/M.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MARTIN*Pierre*01/01/1970*M*T*CLUB P*55555551*013*0001*2026\r\n"
            "MARTIN*Pierre*02/02/1980*M*T*CLUB Q*55555552*013*0002*2026\r\n");
    f.close();
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, "INSCRIPTIONS.sql"));
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    const auto choisit = [&](const QString &ancien, int candidat) {
        m_fenetre->ouvre_changement_nom(QStringLiteral("locale"));
        PanneauChangementNom *panneau = m_fenetre->panneau_change_nom();
        EXPECT_NE(panneau, nullptr);
        cherche_dans_la_recherche(ancien);
        EXPECT_EQ(panneau->case_avant(0)->text(), "3");
        QTest::keyClicks(panneau->entree(), "MARTIN");
        QTest::mouseClick(panneau->case_candidat(candidat, 0), Qt::LeftButton);
        EXPECT_EQ(panneau->case_apres(2)->text(), "MARTIN Pierre");
        EXPECT_EQ(panneau->case_apres(2)->styleSheet(), style_couleurs("red", "ivory"));
        EXPECT_TRUE(panneau->change_en_attente());
        QTest::mouseClick(panneau->bouton_valider(), Qt::LeftButton);
        laisse_passer();
        EXPECT_EQ(m_fenetre->panneau_change_nom(), nullptr);
        const QStringList l = *inscriptions.recupere_line_entiere("3");
        return QStringList{l.at(2), l.at(2 + champ_inscription::DECALAGE_LICENCE),
                           l.at(2 + champ_inscription::DECALAGE_CLUB)};
    };
    EXPECT_EQ(choisit("AUTRE3", 0), (QStringList{"MARTIN Pierre", "55555551", "CLUB P"}));
    EXPECT_EQ(choisit("MARTIN Pierre", 1), (QStringList{"MARTIN Pierre", "55555552", "CLUB Q"}));
    const QCborMap joueurs = ValueFile::read(cheminJoint(P, fichiers_du_tirage::DICO_JOUEURS)).toMap();
    EXPECT_EQ(ValueFile::toStringList(joueurs.value(QStringLiteral("MARTIN Pierre"))).value(champ_index::Licence),
              "55555552");
}

// A hurried organizer's name change: a player picked in the search, then
// another one picked in a search opened again by a right click (a click in
// its entry keeps it open): the panel is rebuilt on the second player's team.
// The search's hint line goes with the panel, after " FERMER " as after
// " VALIDER ".
TEST_F(FenetrePartiesTest, aSecondPickInTheSearchRebuildsTheNameChangePanelAndTheHintGoesWithIt)
{
    concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    concours_test::enregistre_inscriptions(P, 8);
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    const QLabel *repere = m_fenetre->findChild<QLabel *>(QStringLiteral("aide_repere_double_asterisque"));
    ASSERT_NE(repere, nullptr);
    const auto cherche = [&](const QString &nom) { cherche_dans_la_recherche(nom); };

    for (const bool valide : {false, true}) {
        m_fenetre->ouvre_changement_nom(QStringLiteral("aucune"));
        PanneauChangementNom *panneau = m_fenetre->panneau_change_nom();
        ASSERT_NE(panneau, nullptr);
        EXPECT_TRUE(repere->isVisible());
        cherche(QStringLiteral("AUTRE3"));
        EXPECT_EQ(panneau->case_avant(0)->text(), "3");
        clic_droit();
        cherche(QStringLiteral("AUTRE6"));
        EXPECT_EQ(m_fenetre->panneau_change_nom(), panneau);
        EXPECT_EQ(panneau->case_avant(0)->text(), "6");
        EXPECT_EQ(panneau->case_apres(2)->text(), "AUTRE6");
        EXPECT_TRUE(panneau->entree()->isVisible()) << "the field over the player picked";
        if (valide) {
            QTest::keyClicks(panneau->entree(), "second choix");
            QTest::mouseClick(panneau->bouton_valider(), Qt::LeftButton);
        } else {
            QTest::mouseClick(panneau->bouton_fermer(), Qt::LeftButton);
        }
        laisse_passer();
        EXPECT_EQ(m_fenetre->panneau_change_nom(), nullptr);
        EXPECT_FALSE(repere->isVisible()) << (valide ? "after VALIDER" : "after FERMER");
    }
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, "INSCRIPTIONS.sql"));
    EXPECT_EQ(inscriptions.recupere_line_entiere("6")->at(2), "SECOND CHOIX");
    EXPECT_EQ(inscriptions.recupere_line_entiere("3")->at(2), "AUTRE3");
}

// A change entered on one team (its red cell), then another team picked in
// the search: the organizer is asked, and his answer keeps the change,
// stores it before moving on, or drops it; a typed name counts as a change.
TEST_F(FenetrePartiesTest, aSecondPickAsksBeforeDroppingAChangeNotValidated)
{
    concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    concours_test::enregistre_inscriptions(P, 8);
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, "INSCRIPTIONS.sql"));
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    struct Cas
    {
        int reponse;        // Garder, Valider, Abandonner
        bool entre;         // the name entered (Return), else only typed
        QString equipe;     // the panel's team after the pick
        QString stocke3;    // team 3's second name as stored
    };
    for (const Cas &c : {Cas{0, true, "3", "AUTRE3"}, Cas{2, true, "6", "AUTRE3"}, Cas{0, false, "3", "AUTRE3"},
                         Cas{1, true, "6", "PREMIER CHOIX"}}) {
        SCOPED_TRACE(testing::Message() << "answer " << c.reponse << (c.entre ? " entered" : " typed"));
        m_fenetre->ouvre_changement_nom(QStringLiteral("aucune"));
        PanneauChangementNom *panneau = m_fenetre->panneau_change_nom();
        ASSERT_NE(panneau, nullptr);
        cherche_dans_la_recherche(QStringLiteral("AUTRE3"));
        QTest::keyClicks(panneau->entree(), "premier choix");
        if (c.entre)
            QTest::keyClick(panneau->entree(), Qt::Key_Return);
        QStringList questions;
        Confirmation::installeChoix([&](const QString &q) {
            questions.append(q);
            return c.reponse;
        });
        clic_droit();
        cherche_dans_la_recherche(QStringLiteral("AUTRE6"));
        Confirmation::installeChoix(nullptr);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions.first().contains("l'équipe 3 n'est pas validé")) << questions.first().toStdString();
        panneau = m_fenetre->panneau_change_nom();
        ASSERT_NE(panneau, nullptr);
        EXPECT_EQ(panneau->case_avant(0)->text(), c.equipe);
        if (c.reponse == 0) {
            const QString garde = c.entre ? panneau->case_apres(2)->text() : panneau->entree()->text().toUpper();
            EXPECT_EQ(garde, "PREMIER CHOIX");
        }
        EXPECT_EQ(inscriptions.recupere_line_entiere("3")->at(2), c.stocke3);
        // Nothing pending on the team now shown: a pick moves on at once.
        if (c.equipe == "6") {
            clic_droit();
            cherche_dans_la_recherche(QStringLiteral("AUTRE5"));
            EXPECT_EQ(panneau->case_avant(0)->text(), "5");
        }
        QTest::mouseClick(panneau->bouton_fermer(), Qt::LeftButton);
        laisse_passer();
    }
}

} // namespace

namespace {

// Hovering a decided team shows where it plays next beside the grid, with the
// pointer a hand while its result can be taken back; hovering a pending game
// shows the names only. A team one of whose players has an identity photo
// (by licence number) shows the photos under its names, the placeholder
// standing in for the others; a click on the middle cell shows both teams'.
TEST_F(FenetrePartiesTest, hoverPreviewsTheNextGameAndShowsThePhotos)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    concours_test::enregistre_inscriptions(P, 16);
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    const tour_datac &premier = m_fenetre->etat().tot_list_datac_parties().at(0).at(0);
    const QString eqA = premier.at(0).at(champ::numEqA).trimmed();
    QImage photo(175, 225, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QDir().mkpath(paths().photosIdentite());
    ASSERT_TRUE(photo.save(cheminJoint(paths().photosIdentite(), "LIC" + eqA + ".png")));
    const auto survole = [&](int ligne, int colonne) {
        QEvent entre(QEvent::Enter);
        QCoreApplication::sendEvent(m_fenetre->grille()->cellule(ligne, colonne), &entre);
    };

    survole(1, 2);
    EXPECT_FALSE(m_fenetre->Adversaire(0)->isVisible());
    EXPECT_EQ(m_fenetre->grille()->cellule(1, 2)->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_NE(m_fenetre->photos_Eq(), nullptr);
    EXPECT_EQ(m_fenetre->photos_Eq()->findChildren<QLabel *>("photo_joueur").size(), 1);
    EXPECT_EQ(m_fenetre->photos_Eq()->findChildren<QLabel *>("photo_absente").size(), 1);
    survole(1, 5);
    EXPECT_EQ(m_fenetre->photos_Eq(), nullptr);

    // Side A of game 0 wins: it and its next game are previewed at once.
    m_fenetre->clic_case(1, 2);
    EXPECT_TRUE(m_fenetre->Adversaire(0)->isVisible());
    EXPECT_EQ(m_fenetre->Adversaire(0)->text().trimmed(), "");
    EXPECT_EQ(m_fenetre->complement_Adversaire(0)->text(), "A- " + m_fenetre->etat().titre(0, 1) + " ");
    EXPECT_TRUE(m_fenetre->contre(0)->isVisible());
    // The header band hides the previews.
    QEvent entre(QEvent::Enter);
    QCoreApplication::sendEvent(m_fenetre->findChild<QWidget *>("frame_logo"), &entre);
    EXPECT_FALSE(m_fenetre->Adversaire(0)->isVisible());
    // With the cancel box open, only the call-mark cell shows names and preview.
    QTest::mouseDClick(m_fenetre->grille()->cellule(1, 2), Qt::LeftButton);
    ASSERT_NE(m_fenetre->bdial_annule_resultat(), nullptr);
    survole(1, 2);
    EXPECT_FALSE(m_fenetre->composition_Eq()->isVisible());
    EXPECT_FALSE(m_fenetre->Adversaire(0)->isVisible());
    survole(1, 3);
    EXPECT_TRUE(m_fenetre->composition_Eq()->isVisible());
    EXPECT_TRUE(m_fenetre->Adversaire(0)->isVisible());
    m_fenetre->destroy_bdial_annule_resultat();
    // The eliminated loser sees nothing.
    survole(1, 5);
    EXPECT_FALSE(m_fenetre->Adversaire(0)->isVisible());
    EXPECT_FALSE(m_fenetre->Adversaire(1)->isVisible());
    EXPECT_EQ(m_fenetre->grille()->cellule(1, 5)->cursor().shape(), Qt::PointingHandCursor);

    // Game 1's winner lands in the same or another game of round 2; the
    // preview names whoever already stands there.
    m_fenetre->clic_case(2, 5);
    const datac &g1 = m_fenetre->etat().tot_list_datac_parties().at(0).at(0).at(1);
    const int pion = g1.at(champ::pionG).toInt();
    const datac &suivante = m_fenetre->etat().tot_list_datac_parties().at(0).at(1).at(pion / 2);
    survole(2, 5);
    EXPECT_TRUE(m_fenetre->Adversaire(1)->isVisible());
    EXPECT_EQ(m_fenetre->Adversaire(1)->text(), suivante.at(pion % 2 == 0 ? champ::ref_au_tirageB : champ::ref_au_tirageA));

    QTest::mouseClick(m_fenetre->grille()->cellule(1, 4), Qt::LeftButton);
    ASSERT_NE(m_fenetre->photos_Eq(), nullptr);
    EXPECT_EQ(m_fenetre->photos_Eq()->findChildren<QLabel *>().size(), 4);
    QTest::mouseClick(m_fenetre->contre(1), Qt::LeftButton);
    EXPECT_EQ(m_fenetre->photos_Eq(), nullptr);
}

} // namespace

namespace {

// From the second pool round, a team still missing there (its first-round
// result not entered) is searched: its pool of the first round shows, the
// other game greyed; "Fermer" changes nothing; a click on a team of the
// active game enters that result (stored, both teams placed in the second
// round), closes the panel, and the search now finds the team there.
TEST_F(FenetrePartiesTest, aTeamMissingFromTheSecondPoolRoundIsEnteredFromItsFirstRoundPool)
{
    concours_test::enregistre(P, {genre::AVEC_poules, 22, 5, {}});
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    m_fenetre->command_jeu_numerotes(QStringLiteral("OUI"));
    ASSERT_TRUE(m_fenetre->etat().jeux_numerotes());
    m_fenetre->affiche_partie_avale();
    ASSERT_EQ(m_fenetre->etat().titre(0, m_fenetre->num_tour_courant()), "Poules Série 2");
    const datac g0 = m_fenetre->etat().tot_list_datac_parties().at(0).at(0).at(2);
    ASSERT_TRUE(concours_test::jouable(g0));
    const QString eq = g0.at(champ::numEqB).trimmed();
    const auto cherche = [&] {
        m_fenetre->construit_frame_recherche_nom();
        auto *entree = m_fenetre->frame_recherche()->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
        QTest::keyClicks(entree, eq);
        QTest::keyClick(entree, Qt::Key_Return);
        laisse_passer();
        return m_fenetre->frame_poule1();
    };
    QFrame *poule = cherche();
    ASSERT_NE(poule, nullptr);
    EXPECT_EQ(poule->findChild<QLabel *>("poule1_numero")->text(), g0.at(champ::numPoule).trimmed());
    EXPECT_EQ(poule->findChild<QLabel *>("poule1_B_0")->text(), g0.at(champ::ref_au_tirageB));
    EXPECT_TRUE(poule->findChild<QLabel *>("poule1_A_1")->styleSheet().contains(hex_x11("grey80"), Qt::CaseInsensitive));
    EXPECT_FALSE(poule->findChild<QLabel *>("poule1_A_0")->styleSheet().contains(hex_x11("grey80"), Qt::CaseInsensitive));
    const tot_datac avant = stocke();
    QTest::mouseClick(poule->findChild<QPushButton *>("fermer_poule1"), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(m_fenetre->frame_poule1(), nullptr);
    EXPECT_TRUE(stocke() == avant);

    poule = cherche();
    ASSERT_NE(poule, nullptr);
    // The greyed game takes no click.
    QTest::mouseClick(poule->findChild<QLabel *>("poule1_A_1"), Qt::LeftButton);
    EXPECT_TRUE(stocke() == avant);
    QTest::mouseClick(poule->findChild<QLabel *>("poule1_B_0"), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(m_fenetre->frame_poule1(), nullptr);
    const tot_datac lu = stocke();
    EXPECT_TRUE(lu.mid(0, m_fenetre->etat().nb_feuilles()) == m_fenetre->etat().tot_list_datac_parties());
    const datac &joue = lu.at(0).at(0).at(2);
    EXPECT_EQ(joue.at(champ::rB), "G");
    EXPECT_EQ(joue.at(champ::rA), "P");
    QStringList places;
    for (const datac &g : lu.at(0).at(1))
        places << g.at(champ::numEqA).trimmed() << g.at(champ::numEqB).trimmed();
    EXPECT_TRUE(places.contains(eq));
    EXPECT_TRUE(places.contains(g0.at(champ::numEqA).trimmed()));
    // The search ran again: it found the team in the second round and closed.
    EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
    EXPECT_EQ(m_fenetre->num_tour_courant(), 1);
}

} // namespace

namespace {

// The lane shown in the preview of a winner's next game is chosen for
// replacement by a click; a free lane then replaces it, in memory and in the
// store. A lane chosen in the grid and then one in the preview: the latest counts.
TEST_F(FenetrePartiesTest, theLaneOfTheNextGameInThePreviewIsReplacedFromTheFreeLanes)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    for (int ligne = 1; ligne <= 8; ++ligne)
        m_fenetre->clic_case(ligne, 2);
    const datac g = m_fenetre->etat().tot_list_datac_parties().at(0).at(0).at(7);
    const int suivante = g.at(champ::pionG).toInt() / 2;
    const QString ancien = m_fenetre->etat().tot_list_datac_parties().at(0).at(1).at(suivante).at(champ::jeu);
    ASSERT_FALSE(ancien.isEmpty());
    QLabel *jeu = m_fenetre->complement_Jeu_Adversaire(0);
    ASSERT_TRUE(jeu->isVisible());
    EXPECT_EQ(jeu->text().trimmed(), ancien);

    TableauJeuxLibres *t = m_fenetre->tableau_jeux_libres();
    QTest::mouseClick(jeu, Qt::LeftButton);
    EXPECT_EQ(t->jeu_a_remplacer(), ancien);
    EXPECT_TRUE(jeu->styleSheet().contains(hex_x11("red"), Qt::CaseInsensitive));
    const QString libre = t->case_jeu(0)->text();
    QTest::mouseClick(t->case_jeu(0), Qt::LeftButton);
    EXPECT_EQ(m_fenetre->etat().tot_list_datac_parties().at(0).at(1).at(suivante).at(champ::jeu), libre);
    EXPECT_EQ(stocke().at(0).at(1).at(suivante).at(champ::jeu), libre);
    EXPECT_EQ(t->jeu_a_remplacer(), "");
    EXPECT_FALSE(jeu->isVisible());
}

// The search panel of the games window: the hint line shows with it and
// outlives it; a click in the entry closes the panel and the hint; a click on
// the grid or another round closes a panel left open; a hit flashes yellow on black.
TEST_F(FenetrePartiesTest, theSearchPanelClosesOnAClickInItsEntryOnTheGridAndOnARoundChange)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    QLabel *repere = m_fenetre->recherche()->aide_repere_double_asterisque();
    const auto ouvre = [&] {
        QLabel *cellule = m_fenetre->grille()->cellule(2, 2);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), cellule->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(cellule, &e);
        EXPECT_NE(m_fenetre->frame_recherche(), nullptr);
        EXPECT_TRUE(repere->isVisible());
        EXPECT_EQ(repere->text(), "** En cliquant la recherche concernera soit une Équipe OU un Nom soit un Jeu");
    };

    ouvre();
    QTest::keyClicks(m_fenetre->frame_recherche()->findChild<QLineEdit *>(), "ZZZ");
    EXPECT_EQ(m_fenetre->frame_recherche()->findChild<QListWidget *>()->count(), 0);
    m_fenetre->clic_case(3, 7);
    EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
    EXPECT_TRUE(repere->isVisible());

    ouvre();
    m_fenetre->affiche_partie_avale();
    EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
    m_fenetre->affiche_partie_amont();

    ouvre();
    QTest::mouseClick(m_fenetre->frame_recherche()->findChild<QLineEdit *>(), Qt::LeftButton);
    EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
    EXPECT_FALSE(repere->isVisible());

    ouvre();
    const QString eq = m_fenetre->etat().tot_list_datac_parties().at(0).at(0).at(4).at(champ::numEqA).trimmed();
    QTest::keyClicks(m_fenetre->frame_recherche()->findChild<QLineEdit *>(), eq);
    QTest::keyClick(m_fenetre->frame_recherche()->findChild<QLineEdit *>(), Qt::Key_Return);
    EXPECT_EQ(m_fenetre->frame_recherche(), nullptr);
    EXPECT_EQ(m_fenetre->grille()->cellule(5, 2)->styleSheet(), style_couleurs("yellow", "black"));
}

// A cell lit by a search shows the light, then the grid's colours again:
// those it had when the light ends, or those a result gave it meanwhile.
TEST_F(FenetrePartiesTest, aLitCellShowsTheGridColoursOnceItsLightEnds)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    QLabel *cellule = m_fenetre->grille()->cellule(5, 2);
    const auto fond_montre = [cellule] { return cellule->grab().toImage().pixelColor(1, 1).name(); };
    const auto eclaire = [&] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), cellule->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(cellule, &e);
        auto *entree = m_fenetre->frame_recherche()->findChild<QLineEdit *>();
        QTest::keyClicks(entree, m_fenetre->etat().tot_list_datac_parties().at(0).at(0).at(4).at(champ::numEqA).trimmed());
        QTest::keyClick(entree, Qt::Key_Return);
        EXPECT_EQ(fond_montre(), hex_x11("black"));
    };

    eclaire();
    laisse_passer();
    EXPECT_EQ(fond_montre(), hex_x11("ivory"));

    eclaire();
    m_fenetre->clic_case(5, 2);
    EXPECT_EQ(fond_montre(), QColor("#ADFF2F").name());
    laisse_passer();
    EXPECT_EQ(fond_montre(), QColor("#ADFF2F").name());
    EXPECT_EQ(m_fenetre->grille()->cellule(5, 5)->grab().toImage().pixelColor(1, 1).name(), hex_x11("grey90"));
}

} // namespace

namespace {

// The name change's candidates: every match of the typed text, seven shown
// at a time; the scroll bar (or the wheel over the table) brings the others,
// and a click picks the candidate shown on its row.
TEST_F(FenetrePartiesTest, theNameChangeCandidatesScrollToEveryMatch)
{
    concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    concours_test::enregistre_inscriptions(P, 8);
    const QString chemin_index = cheminJoint(paths().donnees(), "bd_joueursCR_bk_locale");
    QDir().mkpath(chemin_index);
    QFile f(chemin_index + "/L.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("LAMBERT*Ana*01/01/1970*F*T*CLUB L*10000000*013*0011*2026\r\n");
    for (int i = 1; i <= 12; ++i)
        f.write(QStringLiteral("LAURENT*Prenom%1*01/01/1970*M*T*CLUB L*1000%2*013*0011*2026\r\n")
                    .arg(i, 2, 10, QChar('0'))
                    .arg(i, 4, 10, QChar('0'))
                    .toLatin1());
    f.close();
    m_fenetre = new Parties(QString(), QString(), P);
    m_fenetre->commandement();
    m_fenetre->ouvre_changement_nom(QStringLiteral("locale"));
    const datac &g = m_fenetre->etat().tot_list_datac_parties().at(0).at(0).at(0);
    m_fenetre->allume_frame_pour_change_nom(g, g.at(champ::noms1a4A).split(QLatin1Char(',')).first().trimmed());
    PanneauChangementNom *panneau = m_fenetre->panneau_change_nom();
    ASSERT_NE(panneau, nullptr);
    ASSERT_TRUE(panneau->entree()->isVisible());
    QTest::keyClicks(panneau->entree(), QStringLiteral("la"));
    EXPECT_EQ(panneau->case_candidat(0, 0)->text(), "LAMBERT Ana");
    EXPECT_EQ(panneau->case_candidat(6, 0)->text(), "LAURENT Prenom06");
    EXPECT_EQ(panneau->case_candidat(7, 0)->text(), "");
    QScrollBar *barre = panneau->barre_candidats();
    EXPECT_EQ(barre->maximum(), 6);
    QWheelEvent roue(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(panneau->case_candidat(3, 4), &roue);
    EXPECT_EQ(panneau->case_candidat(0, 0)->text(), "LAURENT Prenom01");
    barre->setValue(barre->maximum());
    EXPECT_EQ(panneau->case_candidat(6, 0)->text(), "LAURENT Prenom12");
    QTest::mouseClick(panneau->case_candidat(6, 0), Qt::LeftButton);
    EXPECT_EQ(panneau->case_apres(1)->text(), "LAURENT Prenom12");
}

} // namespace

} // namespace fichier_FenetrePartiesTest
