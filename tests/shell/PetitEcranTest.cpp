#include "../games/concours_test.h"
#include "../registrations/concours_inscriptions.h"

#include "banks/_BANQUE.h"
#include "common/Hasard.h"
#include "draw/_CAS_MULTIPLES_avec_cadrage.h"
#include "games/_PARTIES.h"
#include "games/grille_parties.h"
#include "games/panneau_changement_nom.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/concours_points.h"
#include "rankings/concours_classement.h"
#include "rankings/grille_classement.h"
#include "rankings/ouverture_classements.h"
#include "rankings/result_Creation_TABLEAU_RESULTATS_CARTES_MARATHON.h"
#include "registrations/_INSCRIPTIONS.h"
#include "shell/_DEFINITION_DES_CONCOURS.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "stores/mode_etape.h"
#include "support/EcranTemporaire.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace fichier_PetitEcranTest {

// The smallest screens of each letter size, 1024×768 and 1536×864: ctest runs
// these tests on offscreen screens of those sizes (tests/CMakeLists.txt).
// Every window fits the screen, and so does each of its buttons and texts.
class PetitEcran : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        const QString attendue = ecran_demande();
        if (attendue.isEmpty())
            GTEST_SKIP() << "lancé par ctest sur ses petits écrans seulement";
        ASSERT_EQ(ecran_courant(), attendue);
        EcranTemporaire::SetUp();
        Hasard::graine(3);
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
    }
    void TearDown() override
    {
        ferme_les_ecrans();
        if (!P.isEmpty())
            EcranTemporaire::TearDown();
    }

    // The window lies within the screen, and so does every button and text
    // shown on it (hidden helpers aside).
    static void dans_l_ecran(Ecran *ecran)
    {
        laisse_passer();
        const QRect zone(QPoint(0, 0), QGuiApplication::primaryScreen()->geometry().size());
        EXPECT_TRUE(zone.contains(ecran->geometry())) << qPrintable(ecran->objectName()) << " "
                                                      << ecran->width() << "x" << ecran->height();
        const auto verifie = [&](QWidget *w) {
            if (!w->isVisible() || w->width() <= 1 || w->height() <= 1)
                return;
            const QRect r(w->mapTo(ecran, QPoint(0, 0)), w->size());
            EXPECT_TRUE(zone.contains(r)) << qPrintable(ecran->objectName()) << ": "
                                          << qPrintable(w->objectName()) << " " << qPrintable(w->metaObject()->className())
                                          << " \"" << qPrintable(w->property("text").toString()) << "\" at " << r.x()
                                          << "," << r.y() << " " << r.width() << "x" << r.height();
        };
        for (QAbstractButton *b : ecran->findChildren<QAbstractButton *>())
            verifie(b);
        for (QLabel *l : ecran->findChildren<QLabel *>())
            if (!l->text().trimmed().isEmpty())
                verifie(l);
    }

    QString P;
};

TEST_F(PetitEcran, mainMenuAndDefinitions)
{
    auto *menu = new Gestion();
    menu->commandement();
    dans_l_ecran(menu);
    auto *definitions = new Definitions(QString(), QString(), P);
    definitions->commandement();
    dans_l_ecran(definitions);
}

TEST_F(PetitEcran, registrations)
{
    prepare_concours(P, {.tete_de_serie = QStringLiteral("oui")});
    QList<QStringList> lignes;
    for (int i = 1; i <= 30; ++i)
        lignes.append(ligne_test(i, {QStringLiteral("NOM%1").arg(i), QStringLiteral("AUTRE%1").arg(i),
                                     QStringLiteral("TROISIEME%1").arg(i)}));
    stocke_lignes(P, lignes);
    auto *inscriptions = new Inscriptions(QString(), P);
    inscriptions->commandement();
    dans_l_ecran(inscriptions);
}

// The name search's letters follow the screen, 10 points below 1536 pixels
// across and 12 from there on, in the window that edits and in the one that
// reads; the panel opens whole on the screen.
TEST_F(PetitEcran, registrationSearchPanelSizedFromTheScreen)
{
    prepare_concours(P);
    stocke_lignes(P, {ligne_test(1, {QStringLiteral("NOM"), QStringLiteral("AUTRE"), QStringLiteral("TROISIEME")})});
    const int attendue = QGuiApplication::primaryScreen()->geometry().width() < 1536 ? 10 : 12;
    for (const QString &mode : {QString(), mode_etape::CONSULTATION}) {
        SCOPED_TRACE(qPrintable(mode));
        QPointer<Inscriptions> ins = new Inscriptions(QString(), P, mode);
        mode.isEmpty() ? ins->commandement() : ins->commandement_consultation();
        QTest::mouseClick(ins, Qt::RightButton, {}, QPoint(5, 5));
        laisse_passer();
        auto *panneau = ins->findChild<QWidget *>(QStringLiteral("frame_recherche_nom"));
        ASSERT_NE(panneau, nullptr);
        ASSERT_TRUE(panneau->isVisible());
        EXPECT_EQ(ins->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"))->font().pointSize(), attendue);
        EXPECT_TRUE(ins->rect().contains(panneau->geometry())) << panneau->x() << "+" << panneau->width();
        delete ins.data();
        laisse_passer();
    }
}

TEST_F(PetitEcran, structureChooser)
{
    prepare_concours(P);
    auto *graphique = new Graphique(QString(), QString(), P, {}, {}, 37);
    graphique->commandement();
    graphique->montre_cas(8);
    dans_l_ecran(graphique);
}

TEST_F(PetitEcran, gamesOfEachFamily)
{
    for (const concours_test::genre g :
         {concours_test::genre::SANS_poule, concours_test::genre::AVEC_poules, concours_test::genre::RATTRAPAGE}) {
        SCOPED_TRACE(int(g));
        const tirage_des_parties c = concours_test::enregistre(P, {g, 32, 1, {}});
        QPointer<Parties> parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
        parties->commandement();
        dans_l_ecran(parties);
        delete parties.data();
        laisse_passer();
    }
}

// A round of 25 games: ten rows and a scroll bar, on every screen, since
// the search and the prize check-off count on the grid's ten rows.
TEST_F(PetitEcran, aLongRoundShowsTenRowsAndAScrollBar)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 50, 1, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    laisse_passer();
    EXPECT_EQ(parties->grille()->nb_lignes(), 10);
    ASSERT_NE(parties->grille()->barre(), nullptr);
    EXPECT_TRUE(parties->grille()->barre()->isVisible());
    EXPECT_EQ(parties->grille()->barre()->maximum(), 15);
    dans_l_ecran(parties);
}

// The name-change panel, opened over the games window while three other
// competitions are drawn, hides the games and leaves the direct access to
// those competitions whole; once it is closed the direct access shows as
// before, pixel for pixel.
TEST_F(PetitEcran, nameChangePanelLeavesTheDirectAccessWhole)
{
    for (int n = 2; n <= 4; ++n)
        concours_test::enregistre(paths().concours(QStringLiteral("CLASSIQUE"), n), {concours_test::genre::SANS_poule, 8, 1, {}});
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 24, 1, {}});
    concours_test::enregistre_inscriptions(P, 24);
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    laisse_passer();
    auto *acces = parties->findChild<QFrame *>(QStringLiteral("acces_direct_concours"));
    ASSERT_NE(acces, nullptr);
    const QRect place = acces->geometry();
    const auto vu = [&] { return QGuiApplication::primaryScreen()->grabWindow(parties->winId()).toImage().copy(place); };
    const QImage avant = vu();

    parties->ouvre_changement_nom(QStringLiteral("locale"));
    // The search, whole in the window, covers nothing of the panel that
    // reacts to a click.
    QFrame *recherche = parties->frame_recherche();
    ASSERT_NE(recherche, nullptr);
    EXPECT_TRUE(parties->rect().contains(recherche->geometry()));
    for (const QRect &z : parties->panneau_change_nom()->zones_cliquables())
        EXPECT_FALSE(z.translated(parties->panneau_change_nom()->pos()).intersects(recherche->geometry()))
            << z.x() << "," << z.y() << " " << z.width() << "x" << z.height();
    // Nor does the search's hint line cover its list.
    const auto *repere = parties->findChild<QLabel *>(QStringLiteral("aide_repere_double_asterisque"));
    ASSERT_NE(repere, nullptr);
    EXPECT_FALSE(repere->isVisible() && repere->geometry().intersects(recherche->geometry()));
    auto *entree = recherche->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
    QTest::keyClicks(entree, QStringLiteral("AUTRE3"));
    QTest::keyClick(entree, Qt::Key_Return);
    laisse_passer();
    PanneauChangementNom *panneau = parties->panneau_change_nom();
    ASSERT_TRUE(panneau && panneau->isVisible());
    // Each column's title stands over its cell, from its left edge.
    for (const char *rangee : {"avant", "apres"})
        for (int k = 0; k <= 2; ++k) {
            auto *titre = panneau->findChild<QLabel *>(QStringLiteral("titre_%1_%2").arg(rangee).arg(k));
            auto *cellule = panneau->findChild<QLabel *>(QStringLiteral("%1_%2").arg(rangee).arg(k));
            ASSERT_TRUE(titre && cellule) << rangee << k;
            EXPECT_EQ(titre->x(), cellule->x()) << qPrintable(titre->objectName());
            EXPECT_EQ(titre->width(), cellule->width()) << qPrintable(titre->objectName());
        }
    const QRect jeux = parties->grille()->rect_jeux().translated(parties->grille()->mapTo(parties, QPoint(0, 0)));
    EXPECT_TRUE(panneau->geometry().contains(jeux)) << "the games hidden under the panel";
    EXPECT_FALSE(panneau->geometry().intersects(place)) << "the direct access beside the panel";

    QTest::mouseClick(panneau->bouton_fermer(), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(parties->panneau_change_nom(), nullptr);
    EXPECT_EQ(acces->geometry(), place);
    EXPECT_TRUE(vu() == avant) << "the direct access drawn again whole";
}

// The points window of each kind keeps the screen's width, and its menu bar
// (the longest, games to a score with chosen teams, holds eleven buttons)
// shows every button whole, side by side, "Quitter" at the right end.
TEST_F(PetitEcran, pointsWindowMenuBarOfEachKind)
{
    for (const QString &genre :
         {concours_points::X_POINTS, concours_points::MARATHON, concours_points::CARTES, concours_points::MT}) {
        SCOPED_TRACE(qPrintable(genre));
        const concours_points::Tirage t = concours_points::tire(P, genre, 13);
        QPointer<Parties_a_points> f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
        f->commandement();
        dans_l_ecran(f);
        EXPECT_EQ(f->width(), QGuiApplication::primaryScreen()->geometry().width());
        int droite = 0;
        for (QToolButton *b : f->barre_menus()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text());
            EXPECT_GE(b->x(), droite) << qPrintable(b->text());
            droite = b->x() + b->width();
        }
        EXPECT_EQ(f->barre_menus()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly).last()->text(),
                  QStringLiteral("Quitter"));
        delete f.data();
        laisse_passer();
    }
}

TEST_F(PetitEcran, bank)
{
    auto *banque = new Tableur(QString());
    banque->commandement();
    dans_l_ecran(banque);
}

// The ranking table choosing the continuation's brackets, with all three
// bracket canvases drawn, one of them with a cadrage.
TEST_F(PetitEcran, eliminationBracketsChoice)
{
    const ligne_datac A = concours_classement::joue(P, concours_points::X_POINTS, 24, 2);
    Tableau *t = ouvre_tableau_classement(nullptr, P, 1, {A}, 2, true);
    ASSERT_NE(t, nullptr);
    // Each bracket takes the rows down to the one numbered n, counted from
    // the first row left.
    int premier_libre = 0;
    for (int n : {12, 4, 5}) {
        t->derouler_grille(premier_libre + n - 1);
        const int y = premier_libre + n - 1 - t->grille()->premier();
        t->Enter_case(y, 0);
        t->Button_case(y, 0);
        premier_libre += n;
    }
    t->clic_cercle(0, 0);
    ASSERT_NE(t->canevas(2), nullptr);
    dans_l_ecran(t);
    const QRect zone(QPoint(0, 0), QGuiApplication::primaryScreen()->geometry().size());
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(zone.contains(QRect(t->canevas(b)->mapTo(t, QPoint(0, 0)), t->canevas(b)->size()))) << b;
}

} // namespace fichier_PetitEcranTest
