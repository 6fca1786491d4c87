/*
 * Drives the games-to-points window end to end. It opens the window through the main menu's GO,
 * through the registrations' SUITE, by reopening, and through the direct-access labels, then
 * checks every grid against the store. The FenetrePoints fixture closes every Ecran window after
 * each test. Its helpers find the visible window after pending events have run, click the centre
 * of a widget, and read grid cells. grille_conforme compares the labels, the expected-results
 * counter and each grid row with the stored lines of the round shown. parcourt uses
 * grille_conforme on every round of every letter, reached through the tabs, the arrow buttons and
 * the scroll bar.
 */
#include "common/ValueFile.h"
#include "games/onglets_parties.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/concours_points.h"
#include "points_window/grille_points.h"
#include "points_window/navigation_points.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "stores/mode_etape.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace fichier_PartiesAPointsTest {

using namespace concours_points;

namespace {

class FenetrePoints : public EcranTemporaire
{
protected:
    // Closing every top-level Ecran and then letting events run leaves no window for the next test
    // to find with fenetre().
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Ecran *>(w))
                w->close();
        laisse_passer();
        EcranTemporaire::TearDown();
    }

    // Slot N of the "CLASSIQUE" competitions in the current paths.
    QString concours(int N) const { return Paths::current().concours(QStringLiteral("CLASSIQUE"), N); }

    // The games-to-points window on screen, or nullptr.
    static Parties_a_points *fenetre()
    {
        // Pending events run first, so a window opened by a queued event is already visible.
        laisse_passer();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<Parties_a_points *>(w); p && p->isVisible())
                return p;
        return nullptr;
    }

    // GO on slot N of the main menu, without showing the menu.
    static Parties_a_points *par_le_menu(int N)
    {
        auto *g = new Gestion();
        g->suite_GO_pour_suite_concours(N);
        return fenetre();
    }

    static void clic(QWidget *w)
    {
        // A fatal assertion here leaves only this helper, not the test that called it.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        laisse_passer();
    }

    static QString texte(const Parties_a_points *f, int ligne, int colonne)
    {
        // Grid rows are numbered from 1, as the loops below use them.
        return f->grille()->cellule(ligne, colonne)->text();
    }

    // The rows shown equal the stored game lines of the round shown, from the grid's offset.
    static ::testing::AssertionResult grille_conforme(const Parties_a_points *f, const tot_datac &stocke)
    {
        const int cc = f->concours_courant_lettre(), t = f->num_tour_courant();
        const tour_datac &parties = stocke.at(cc).at(t);
        const int offset = f->offset();
        if (f->findChild<QLabel *>("lb_partie_num")->text() != f->etat().titre(cc, t)
            || f->findChild<QLabel *>("lb_num_lettre")->text() != LETTRES().at(cc))
            return ::testing::AssertionFailure() << "title of " << cc << "/" << t;
        // Only games with an empty rA count. A bye that already holds a result is excluded.
        int attendus = 0;
        for (const datac &p : parties)
            attendus += p.at(champ::rA).isEmpty() ? 1 : 0;
        if (f->findChild<QLabel *>("nb_resultats_attendus")->text()
            != QStringLiteral("Nombre de résultats attendus: %1").arg(attendus))
            return ::testing::AssertionFailure() << "counter of " << cc << "/" << t;
        // Grid row r shows game offset + r - 1. Rows past the end of the round must be blank in
        // all four columns.
        for (int r = 1; r <= f->grille()->nb_lignes(); ++r) {
            const int y = offset + r - 1;
            // Columns 2, 3, 5 and 6 hold reference A, points A, reference B and points B.
            // References are shown trimmed, after one leading space.
            const QStringList vu{texte(f, r, 2), texte(f, r, 3), texte(f, r, 5), texte(f, r, 6)};
            QStringList attendu{"", "", "", ""};
            if (y < parties.size()) {
                const datac &p = parties.at(y);
                attendu = {" " + p.at(champ::ref_au_tirageA).trimmed(), p.at(champ::pointA),
                           " " + p.at(champ::ref_au_tirageB).trimmed(), p.at(champ::pointB)};
                // Under Marathon, the bye's team B points are shown blank whatever is stored.
                if (f->etat().marathon() && est_IMPAIR(p))
                    attendu[3] = "";
            }
            if (vu != attendu)
                return ::testing::AssertionFailure() << "letter " << cc << " round " << t << " row " << r << ": "
                                                     << qPrintable(vu.join("|")) << " instead of "
                                                     << qPrintable(attendu.join("|"));
        }
        return ::testing::AssertionSuccess();
    }

    // Every round of every letter through the tabs, " > " and " < ", and the
    // scroll bar of rounds longer than the grid; each compared with the store.
    static void parcourt(Parties_a_points *f)
    {
        // The store is read once, and every round is compared with this snapshot.
        const tot_datac stocke = stockes(f->etat().path_concours());
        auto *amont = f->findChild<QPushButton *>("button_amont");
        auto *aval = f->findChild<QPushButton *>("button_aval");
        auto *onglets = f->findChild<OngletsParties *>();
        for (int cc = 0; cc < f->etat().nb_feuilles(); ++cc) {
            SCOPED_TRACE(cc);
            // The click lands 30 pixels into tab cc, 20 pixels down.
            QTest::mouseClick(onglets, Qt::LeftButton, {}, QPoint(onglets->x_onglet(cc) + 30, 20));
            laisse_passer();
            ASSERT_EQ(f->concours_courant_lettre(), cc);
            // Each letter must open on round 0. The walk returns to round 0 before leaving a
            // letter, because a letter reopens on the round last shown there.
            ASSERT_EQ(f->num_tour_courant(), 0);
            const int nb = int(stocke.at(cc).size());
            for (int t = 0; t < nb; ++t) {
                ASSERT_EQ(f->num_tour_courant(), t);
                // " < " is enabled only past the first round, and " > " only before the last.
                EXPECT_EQ(amont->isEnabled(), t > 0);
                EXPECT_EQ(aval->isEnabled(), t < nb - 1);
                EXPECT_TRUE(grille_conforme(f, stocke));
                // Scrolling to the end must put the last game on the last row. For a round of 12
                // games the offset becomes 12 - NBL.
                if (stocke.at(cc).at(t).size() > navigation_points::NBL) {
                    QScrollBar *S = f->grille()->barre();
                    EXPECT_TRUE(S->isVisible());
                    S->setValue(S->maximum());
                    EXPECT_EQ(f->offset(), stocke.at(cc).at(t).size() - navigation_points::NBL);
                    EXPECT_TRUE(grille_conforme(f, stocke));
                }
                if (t < nb - 1)
                    clic(aval);
            }
            for (int t = nb - 1; t > 0; --t)
                clic(amont);
            EXPECT_EQ(f->num_tour_courant(), 0);
            EXPECT_TRUE(grille_conforme(f, stocke));
        }
        // Memory equals the store (an opener may give fewer letters than the six stored).
        const tot_datac &memoire = f->etat().tot_list_datac_parties();
        // Memory is compared only with the first letters of the store, and any stored letter
        // beyond them must be empty.
        EXPECT_TRUE(memoire == stocke.mid(0, memoire.size()));
        for (qsizetype cc = memoire.size(); cc < stocke.size(); ++cc)
            EXPECT_TRUE(stocke.at(cc).isEmpty());
    }
};

} // namespace

TEST_F(FenetrePoints, everyKindOpensFromTheMainMenuAndShowsEveryRoundAsStored)
{
    // Each kind goes to its own slot, numbered 1 to 4 by N, with the team count given beside it.
    const QList<std::pair<QString, int>> genres{{X_POINTS, 7}, {MT, 6}, {MARATHON, 21}, {CARTES, 8}};
    int N = 0;
    for (const auto &[deroulement, nb] : genres) {
        SCOPED_TRACE(deroulement.toStdString());
        const QString P = concours(++N);
        tire(P, deroulement, nb);
        mode_etape::enregistre_etape_Parties_a_points(P, {1});
        Parties_a_points *f = par_le_menu(N);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->findChild<QLabel *>("titre_concours")->text(), QStringLiteral("Concours n° %1").arg(N));
        EXPECT_EQ(f->findChild<QLabel *>("rappel_genre")->text(), "Rappel " + deroulement);
        EXPECT_EQ(f->etat().genre(), Etat_points::genre_de(deroulement));
        // Opening through the menu rewrites the stage as the round count of letter A followed by
        // six zeros.
        EXPECT_EQ(mode_etape::lecture_etape(P),
                  QStringLiteral("Parties_a_points,%1,0,0,0,0,0").arg(f->etat().nb_tours(0)));
        parcourt(f);
        f->close();
    }
}

TEST_F(FenetrePoints, threeLettersAfterTheContinuationAreWalkedWithTheTabs)
{
    const QString P = concours(2);
    // Twelve teams with a continuation after round 3 give three letters. The stage lists one
    // position per letter.
    tire_avec_elimination(P, 12, 3);
    mode_etape::enregistre_etape_Parties_a_points(P, {4, 1, 1});
    Parties_a_points *f = par_le_menu(2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->etat().nb_feuilles(), 3);
    // No points setting is read in this state.
    EXPECT_EQ(f->etat().points_en_compte(), std::nullopt);
    EXPECT_TRUE(f->etat().erreur_elimination().isEmpty());
    // "Après coup" stays off both before and after the walk.
    EXPECT_FALSE(f->findChild<QToolButton *>("menu_Apres_coup")->isEnabled());
    parcourt(f);
    EXPECT_FALSE(f->findChild<QToolButton *>("menu_Apres_coup")->isEnabled());
    // A letter shown again opens on the round last shown there.
    auto *onglets = f->findChild<OngletsParties *>();
    QTest::mouseClick(onglets, Qt::LeftButton, {}, QPoint(onglets->x_onglet(0) + 30, 20));
    clic(f->findChild<QPushButton *>("button_aval"));
    clic(f->findChild<QPushButton *>("button_aval"));
    QTest::mouseClick(onglets, Qt::LeftButton, {}, QPoint(onglets->x_onglet(1) + 30, 20));
    QTest::mouseClick(onglets, Qt::LeftButton, {}, QPoint(onglets->x_onglet(0) + 30, 20));
    // Letter A was left on round 2, so it reopens there after letter B was shown.
    EXPECT_EQ(f->num_tour_courant(), 2);
    // The last points round shows the brackets; the knock-out round keeps "Résultats" off.
    clic(f->findChild<QPushButton *>("button_aval"));
    // Moving from round 2 to round 3 turns "Résultats" off, and moving back turns it on again.
    EXPECT_FALSE(f->findChild<QToolButton *>("fileMenu_menu_RESULTATS")->isEnabled());
    clic(f->findChild<QPushButton *>("button_amont"));
    EXPECT_TRUE(f->findChild<QToolButton *>("fileMenu_menu_RESULTATS")->isEnabled());
    // The cell takes the colour mapped to the number of team A of the first game of round 2.
    EXPECT_EQ(f->grille()->cellule(1, 3)->property("couleur").toString(),
              f->etat().dico_list_repere_Eq_fg().value(f->etat().tour(0, 2).at(0).at(champ::numEqA).toInt()));
}

TEST_F(FenetrePoints, suiteOfTheRegistrationsDrawsAndOpensTheWindowThenLateTeamsAreMerged)
{
    // Three kinds, each drawn from its registrations in slots 1 to 3.
    const QList<std::pair<QString, int>> genres{{X_POINTS, 7}, {MARATHON, 8}, {CARTES, 9}};
    int N = 0;
    for (const auto &[deroulement, nb] : genres) {
        SCOPED_TRACE(deroulement.toStdString());
        const QString P = concours(++N);
        prepare_concours(P, {.formation = "Doublettes", .deroulement = deroulement});
        stocke_lignes(P, equipes(nb));
        auto *inscriptions = new Inscriptions(QString(), P);
        inscriptions->commandement();
        // Only the first kind checks that a typed but unvalidated name blocks SUITE. The field is
        // then cleared with select-all and backspace.
        if (N == 1) {
            // A name typed but not validated: SUITE waits.
            auto *WN = inscriptions->findChild<QLineEdit *>("WN");
            QTest::keyClicks(WN, "DUPONT");
            inscriptions->suite_etape_cible();
            EXPECT_NE(inscriptions->findChild<QLabel *>("msg_surveiller_vos_entrees"), nullptr);
            EXPECT_EQ(fenetre(), nullptr);
            QTest::keyClick(WN, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(WN, Qt::Key_Backspace);
            laisse_passer();
        }
        clic(inscriptions->findChild<QPushButton *>("ButtonOK_suite"));
        Parties_a_points *f = fenetre();
        ASSERT_NE(f, nullptr);
        // After SUITE the stage holds only the round count, and no mode is left set.
        EXPECT_EQ(mode_etape::lecture_etape(P), QStringLiteral("Parties_a_points,%1").arg(f->etat().nb_tours(0)));
        EXPECT_EQ(mode_etape::lecture_mode(P), "");
        // One game per pair, rounded up for the bye. Seven teams give 4 games.
        EXPECT_EQ(f->etat().tour(0, 0).size(), (nb + 1) / 2);
        // The clubs file is written for every kind here except CARTES.
        EXPECT_EQ(ValueFile::exists(P + "/lineTXT_Eq_Clubs.txt"), deroulement != CARTES);
        EXPECT_TRUE(f->findChild<QToolButton *>("menu_Apres_coup")->isEnabled());
        parcourt(f);
        // "Après coup" turns off on round 1 and on again back on round 0.
        clic(f->findChild<QPushButton *>("button_aval"));
        EXPECT_FALSE(f->findChild<QToolButton *>("menu_Apres_coup")->isEnabled());
        clic(f->findChild<QPushButton *>("button_amont"));
        EXPECT_TRUE(f->findChild<QToolButton *>("menu_Apres_coup")->isEnabled());
        f->close();
        laisse_passer();

        // Two late teams typed earlier, then SUITE in "apres_coup".
        fichiers_inscriptions::enregistre_apres_coup_en_attente(P, equipes(2, nb + 1));
        mode_etape::enregistre_mode(P, mode_etape::APRES_COUP);
        auto *tardives = new Inscriptions(QString(), P, mode_etape::APRES_COUP);
        tardives->commandement();
        clic(tardives->findChild<QPushButton *>("ButtonOK_suite"));
        f = fenetre();
        ASSERT_NE(f, nullptr);
        // Seven teams plus two give nine, so 5 games.
        EXPECT_EQ(f->etat().tour(0, 0).size(), (nb + 3) / 2);
        EXPECT_EQ(mode_etape::lecture_mode(P), "");
        parcourt(f);
        f->close();
        laisse_passer();
    }
}

TEST_F(FenetrePoints, reopeningFromTheMainMenuShowsTheSameRoundState)
{
    const QString P = concours(3);
    const Tirage t = tire(P, X_POINTS, 9);
    auto *premiere = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
    premiere->commandement();
    // Results of round 0 as a result entry stores them.
    premiere->etat().change([](tot_datac &tot) {
        fichiers_datac::dico_cc_tour_t d;
        for (int y = 0; y < 2; ++y) {
            tot[0][0][y][champ::rA] = "G";
            tot[0][0][y][champ::pointA] = "13";
            tot[0][0][y][champ::rB] = "P";
            tot[0][0][y][champ::pointB] = QString::number(y + 3);
            d[{0, 0}].append(y);
        }
        return d;
    });
    premiere->derouler_grille_parties(0);
    premiere->calcul_et_affiche_nb_resultats_attendus();
    // With a result in, "Après coup" is off.
    EXPECT_FALSE(premiere->findChild<QToolButton *>("menu_Apres_coup")->isEnabled());
    clic(premiere->findChild<QPushButton *>("button_aval"));
    QStringList avant;
    clic(premiere->findChild<QPushButton *>("button_amont"));
    // Text and style of row 1 are captured after moving to round 1 and back, to compare after
    // reopening.
    for (int c : {2, 3, 5, 6})
        avant.append(premiere->grille()->cellule(1, c)->text() + premiere->grille()->cellule(1, c)->styleSheet());
    premiere->findChild<QAction *>("action_gestion_des_concours")->trigger();
    laisse_passer();
    // Going to the competition menu leaves no games window on screen.
    EXPECT_EQ(fenetre(), nullptr);
    QWidget *menu = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "gestion" && w->isVisible())
            menu = w;
    ASSERT_NE(menu, nullptr);
    // GO_3 is the main menu's button for slot 3, the competition set up above.
    clic(menu->findChild<QPushButton *>("GO_3"));
    Parties_a_points *f = fenetre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->num_tour_courant(), 0);
    QStringList apres;
    for (int c : {2, 3, 5, 6})
        apres.append(f->grille()->cellule(1, c)->text() + f->grille()->cellule(1, c)->styleSheet());
    EXPECT_EQ(apres, avant);
    EXPECT_TRUE(grille_conforme(f, stockes(P)));
    // Nine teams give 5 games and two results were entered, yet the counter reads 2, so the bye
    // already holds a result.
    EXPECT_EQ(f->findChild<QLabel *>("nb_resultats_attendus")->text(), "Nombre de résultats attendus: 2");
}

TEST_F(FenetrePoints, aRoundOfTenGamesScrollsOneGamePerWheelNotch)
{
    const QString P = concours(1);
    // Twenty teams give 10 games, one more than the 9 grid rows.
    const Tirage t = tire(P, X_POINTS, 20);
    auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
    f->commandement();
    EXPECT_EQ(f->grille()->nb_lignes(), 9);
    // A delta of -120 is one notch downward.
    QWheelEvent roue(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f->grille()->cellule(1, 2), &roue);
    laisse_passer();
    EXPECT_EQ(f->offset(), 1);
    EXPECT_EQ(texte(f, 1, 2), " " + t.tot[0][0][1][champ::ref_au_tirageA].trimmed());
    EXPECT_EQ(texte(f, 9, 2), " " + t.tot[0][0][9][champ::ref_au_tirageA].trimmed());
    // The offset stays at 1, its maximum for 10 games on 9 rows.
    QApplication::sendEvent(f->grille()->cellule(1, 2), &roue);
    EXPECT_EQ(f->offset(), 1);
}

TEST_F(FenetrePoints, directAccessListsOtherDrawnSlotsAndOpensThem)
{
    tire(concours(2), X_POINTS, 6);
    tire(concours(4), MARATHON, 6);
    mode_etape::enregistre_etape_Parties_a_points(concours(4), {5});
    // The folder exists but holds no game lines.
    QDir().mkpath(concours(3)); // no game lines: not listed
    const Tirage t = tire(concours(1), CARTES, 6);
    auto *f = new Parties_a_points(QString(), QString(), concours(1), t.tot, t.titres);
    f->commandement();
    laisse_passer();
    // Slot 1 is the competition shown, so it has no access label, and slot 3 has none either.
    EXPECT_EQ(f->findChild<QLabel *>("acces_concours_1"), nullptr);
    EXPECT_EQ(f->findChild<QLabel *>("acces_concours_3"), nullptr);
    ASSERT_NE(f->findChild<QLabel *>("acces_concours_2"), nullptr);
    clic(f->findChild<QLabel *>("acces_concours_4"));
    Parties_a_points *autre = fenetre();
    ASSERT_NE(autre, nullptr);
    EXPECT_EQ(autre->etat().path_concours(), concours(4));
    EXPECT_TRUE(autre->etat().marathon());

    // The bank window opens over it, which stays.
    autre->findChild<QAction *>("action_ouvrir_banque")->trigger();
    laisse_passer();
    bool banque = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        banque = banque || (w->objectName() == "tableur" && w->isVisible());
    EXPECT_TRUE(banque);
    EXPECT_TRUE(autre->isVisible());
}

} // namespace fichier_PartiesAPointsTest
