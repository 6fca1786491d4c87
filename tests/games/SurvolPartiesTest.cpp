#include "concours_test.h"

#include "common/Hasard.h"
#include "common/Paths.h"
#include "games/_PARTIES.h"
#include "games/grille_parties.h"
#include "games/panneau_recherche_parties.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "support/EcranTemporaire.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace fichier_SurvolPartiesTest {

using concours_test::genre;

namespace {

// The games window under the pointer, as the organizer moves and clicks it:
// the preview of a winner's next game, the direct access to the other
// competitions, the cancel box, the greyed "Après coup", the search's wheel.
class SurvolParties : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        Hasard::graine(4203);
        Hasard::scripteFort([](int) { return 0; });
    }
    void TearDown() override
    {
        ferme_les_ecrans();
        Hasard::scripteFort(nullptr);
        EcranTemporaire::TearDown();
    }

    static QString P(int n) { return Paths::current().concours(QStringLiteral("CLASSIQUE"), n); }
    static void tire(int n, int nb)
    {
        QDir().mkpath(P(n));
        concours_test::enregistre(P(n), {genre::SANS_poule, nb, 1, {}});
    }
    static Parties *ouvre(int n)
    {
        auto *p = new Parties(QString(), QString(), P(n));
        p->commandement();
        laisse_passer();
        return p;
    }
    // The pointer onto the middle of `w`, as a mouse moves there.
    static void pointe(const QWidget *w)
    {
        QCursor::setPos(w->mapToGlobal(w->rect().center()));
        laisse_passer();
    }
    // A click where a person clicks: on whatever is drawn at the middle of `w`.
    static void clic_la_ou_est(const QWidget *w)
    {
        const QPoint centre = w->mapToGlobal(w->rect().center());
        QCursor::setPos(centre);
        laisse_passer();
        QWidget *dessus = QApplication::widgetAt(centre);
        ASSERT_NE(dessus, nullptr);
        QTest::mouseClick(dessus, Qt::LeftButton, {}, dessus->mapFromGlobal(centre));
        laisse_passer();
    }
    static QString ouvert() { return QFileInfo(ecran<Parties>()->etat().path_concours()).fileName(); }
};

} // namespace

// A winner's next game is previewed while the pointer is on the team, on
// the marker beside it and on the preview itself; the pointer gone to empty
// space, the preview goes and hides nothing of the grid.
TEST_F(SurvolParties, thePreviewGoesWhenThePointerLeavesForEmptySpace)
{
    tire(1, 16);
    Parties *p = ouvre(1);
    p->clic_case(1, 2);
    QLabel *gagnant = p->grille()->cellule(1, 2);
    pointe(gagnant);
    ASSERT_TRUE(p->Adversaire(0)->isVisible());
    EXPECT_TRUE(p->contre(0)->isVisible());
    pointe(p->contre(0));
    EXPECT_TRUE(p->Adversaire(0)->isVisible()) << "on its marker";
    pointe(p->Adversaire(0));
    EXPECT_TRUE(p->Adversaire(0)->isVisible()) << "on the preview";
    QCursor::setPos(p->mapToGlobal(QPoint(5, p->height() - 5)));
    laisse_passer();
    EXPECT_FALSE(p->Adversaire(0)->isVisible());
    EXPECT_FALSE(p->contre(0)->isVisible());
    EXPECT_FALSE(p->complement_Adversaire(0)->isVisible());
}

// With another competition drawn, the direct access lists it; after a
// preview was shown, the pointer goes to its number and a click there opens
// that competition.
TEST_F(SurvolParties, aNumberOfTheDirectAccessOpensItsCompetition)
{
    tire(1, 8);
    tire(2, 16);
    ouvre(1); // records the games stage
    ferme_les_ecrans();
    Parties *p = ouvre(2);
    auto *un = p->findChild<QPushButton *>(QStringLiteral("acces_direct_1"));
    ASSERT_NE(un, nullptr);
    // Side B wins the game whose preview comes nearest the panel, and the
    // pointer rests on it.
    const QRect panneau(un->mapTo(p, QPoint(0, 0)), un->size());
    int proche = 1;
    for (int r = 1; r <= p->grille()->nb_lignes(); ++r) {
        const QLabel *c = p->grille()->cellule(r, 5);
        if (std::abs(c->mapTo(p, QPoint(0, 0)).y() - panneau.y())
            < std::abs(p->grille()->cellule(proche, 5)->mapTo(p, QPoint(0, 0)).y() - panneau.y()))
            proche = r;
    }
    p->clic_case(proche, 5);
    pointe(p->grille()->cellule(proche, 5));
    ASSERT_TRUE(p->Adversaire(1)->isVisible());
    clic_la_ou_est(un);
    ASSERT_NE(ecran<Parties>(), nullptr);
    EXPECT_EQ(ouvert(), QStringLiteral("concours1"));
}

// From a games window, Concours → NOUVEAU CONCOURS shows the main menu; GO on
// a slot opens that slot's competition, and its direct access the one asked.
TEST_F(SurvolParties, newCompetitionThenGoOpensTheSlotChosen)
{
    for (int n = 1; n <= 3; ++n) {
        tire(n, 8 + 2 * n);
        ouvre(n); // records the games stage
        ferme_les_ecrans();
    }
    Parties *p = ouvre(1);
    declenche(p, QStringLiteral("action_nouveau_concours"));
    auto *menu = ecran<Gestion>();
    ASSERT_NE(menu, nullptr);
    clic(menu->findChild<QPushButton *>(QStringLiteral("GO_3")));
    ASSERT_NE(ecran<Parties>(), nullptr);
    EXPECT_EQ(ouvert(), QStringLiteral("concours3"));
    EXPECT_EQ(ecran<Parties>()->etat().tot_list_datac_parties().at(0).at(0).size(), 7) << "its own games";
    clic(ecran<Parties>()->findChild<QPushButton *>(QStringLiteral("acces_direct_2")));
    ASSERT_NE(ecran<Parties>(), nullptr);
    EXPECT_EQ(ouvert(), QStringLiteral("concours2"));
    declenche(ecran<Parties>(), QStringLiteral("action_nouveau_concours"));
    clic(ecran<Gestion>()->findChild<QPushButton *>(QStringLiteral("GO_1")));
    EXPECT_EQ(ouvert(), QStringLiteral("concours1"));
}

// The cancel box of a decided game names the game it would cancel.
TEST_F(SurvolParties, theCancelBoxNamesItsGame)
{
    tire(1, 16);
    Parties *p = ouvre(1);
    p->clic_case(2, 5);
    p->Double_Button_case(2, 5);
    ASSERT_NE(p->bdial_annule_resultat(), nullptr);
    auto *nom = p->bdial_annule_resultat()->findChild<QLabel *>(QStringLiteral("lb_partie_annulee"));
    ASSERT_NE(nom, nullptr);
    const datac &g = p->etat().tot_list_datac_parties().at(0).at(0).at(1);
    EXPECT_EQ(nom->text(), g.at(champ::ref_au_tirageA).trimmed() + "  << >>  " + g.at(champ::ref_au_tirageB).trimmed());
    EXPECT_TRUE(nom->isVisible());
}

// Once a result is entered "Après coup" is greyed; the pointer on it, or a
// click, says why.
TEST_F(SurvolParties, aGreyedApresCoupSaysWhy)
{
    tire(1, 16);
    Parties *p = ouvre(1);
    auto *apres = p->barre_menus()->findChild<QToolButton *>(QStringLiteral("menu_Apres_coup"));
    ASSERT_NE(apres, nullptr);
    ASSERT_TRUE(apres->isEnabled());
    pointe(apres);
    EXPECT_FALSE(p->note_barre()->isVisible()) << "nothing to say while it is open";
    p->clic_case(1, 2);
    ASSERT_FALSE(apres->isEnabled());
    pointe(p->grille()->cellule(3, 4));
    pointe(apres);
    ASSERT_TRUE(p->note_barre()->isVisible());
    EXPECT_TRUE(p->note_barre()->text().contains(QStringLiteral("résultat"))) << qPrintable(p->note_barre()->text());
    pointe(p->grille()->cellule(3, 4));
    EXPECT_FALSE(p->note_barre()->isVisible());
    QTest::mouseClick(apres, Qt::LeftButton);
    laisse_passer();
    EXPECT_TRUE(p->note_barre()->isVisible()) << "a click says it too";
    p->affiche_partie_avale();
    pointe(p->grille()->cellule(1, 4));
    pointe(apres);
    EXPECT_TRUE(p->note_barre()->text().contains(QStringLiteral("premier tour"))) << qPrintable(p->note_barre()->text());
}

// Once the pointer has been in the search panel, the wheel turned over the
// grid scrolls the list of hits, not the grid; back over the header bands,
// the wheel scrolls the grid again.
TEST_F(SurvolParties, theWheelScrollsTheHitsOnceThePanelWasEntered)
{
    tire(1, 60); // 30 games: more than the grid shows
    Parties *p = ouvre(1);
    ASSERT_TRUE(p->grille()->barre()->isVisible());
    p->construit_frame_recherche_nom();
    QFrame *panneau = p->frame_recherche();
    ASSERT_NE(panneau, nullptr);
    auto *entree = panneau->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
    QTest::keyClicks(entree, QStringLiteral("n"));
    laisse_passer();
    auto *liste = panneau->findChild<QListWidget *>(QStringLiteral("L_recherche_nom"));
    ASSERT_GT(liste->verticalScrollBar()->maximum(), 2);
    const auto molette = [p](int cran) {
        QLabel *cellule = p->grille()->cellule(5, 2);
        const QPointF ici = cellule->rect().center();
        QWheelEvent e(ici, cellule->mapToGlobal(ici), QPoint(), QPoint(0, cran), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(cellule, &e);
        laisse_passer();
    };
    molette(-120);
    EXPECT_EQ(p->offset(), 1) << "before the panel was entered the grid scrolls";
    EXPECT_EQ(liste->verticalScrollBar()->value(), 0);
    pointe(panneau);
    pointe(p->grille()->cellule(5, 2));
    molette(-120);
    molette(-120);
    EXPECT_EQ(liste->verticalScrollBar()->value(), 2);
    EXPECT_EQ(p->offset(), 1);
    molette(120);
    EXPECT_EQ(liste->verticalScrollBar()->value(), 1);
    pointe(p->barre_menus());
    pointe(p->grille()->cellule(5, 2));
    molette(-120);
    EXPECT_EQ(liste->verticalScrollBar()->value(), 1);
    EXPECT_EQ(p->offset(), 2);
}

} // namespace fichier_SurvolPartiesTest
