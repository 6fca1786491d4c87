/*
 * Widget tests drive a points window, opened on a freshly drawn competition, through its side
 * panels: the points-table dialog, the notes under the menu-bar buttons, the first-lane panel and
 * the search panel. The fixture's ouvre draws the competition into P, can switch numbered lanes on
 * in the saved definitions, then builds the window, calls commandement and lets pending events
 * run. Tests reach each panel through its static ouvert lookup or a child found by object name,
 * and they check the files on disk as well as the widgets.
 */
#include "common/ValueFile.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/concours_points.h"
#include "points_window/dialogue_attribution_points.h"
#include "points_window/grille_points.h"
#include "points_window/panneau_premier_jeu.h"
#include "games/panneau_recherche_parties.h"
#include "points_window/recherche_points.h"
#include "stores/definitions_concours.h"
#include "stores/fabrique_datac.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QCborArray>
#include <QCborMap>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace fichier_PeripheriePointsTest {

using namespace concours_points;
namespace def = definitions_concours;

namespace {

class PeripheriePoints : public EcranTemporaire
{
protected:
    // Closes the screens first, then runs the base fixture's own teardown.
    void TearDown() override
    {
        ferme_les_ecrans();
        EcranTemporaire::TearDown();
    }

    // Competition path, empty until ouvre sets it; tests hand it to stockes to read back what the
    // window saved.
    QString P = QString();

    // The definitions are rewritten after the draw and before the constructor, so the window is
    // built already seeing numbered lanes.
    Parties_a_points *ouvre(const QString &deroulement, int nb, bool jeux_numerotes = false)
    {
        P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 1);
        const Tirage t = tire(P, deroulement, nb);
        if (jeux_numerotes) {
            QCborMap d = def::lecture_definitions(P);
            d[def::cle::jeuxnumerotes] = QStringLiteral("OUI");
            def::enregistre_definitions(P, d);
        }
        auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
        f->commandement();
        laisse_passer();
        return f;
    }

    // A fatal assertion in a helper only leaves the helper, so a missing action skips the trigger
    // and the calling test carries on.
    static void declenche(Parties_a_points *f, const QString &action)
    {
        auto *a = f->findChild<QAction *>(action);
        ASSERT_NE(a, nullptr) << qPrintable(action);
        a->trigger();
        laisse_passer();
    }

    // File where the points dialog writes its table.
    static QString pt_marathon() { return Paths::current().donnees() + "/banquesCR/pt_marathon.pickle"; }
};

// The dialog's entry texts in order, so a whole table can be compared as one list.
QStringList champs(const DialogueAttributionPoints *d)
{
    QStringList l;
    for (const QLineEdit *e : d->list_Entry_points_et_scores())
        l.append(e->text());
    return l;
}

} // namespace

// The table saved beforehand has four values, yet the dialog is expected to open on seven fields.
TEST_F(PeripheriePoints, aRefusedPointsTableStaysOpenWithItsMessageAndChangesNoFile)
{
    Parties_a_points *f = ouvre(MARATHON, 9);
    ValueFile::write(pt_marathon(), QCborArray{3, 2, 1, 2});
    declenche(f, "action_def_points");
    DialogueAttributionPoints *d = DialogueAttributionPoints::ouvert(f);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(champs(d), (QStringList{"5", "3", "2", "5", "5", "8", "13"}));

    // A snapshot of the whole temporary tree, so a refused OK can be shown to have written no file
    // at all.
    const auto avant = contenu_arbre(racine());
    d->list_Entry_points_et_scores().at(3)->setText("4");
    // The non-numeric "dix" makes OK fail, so the same dialog is still open, showing its message.
    d->list_Entry_points_et_scores().at(5)->setText("dix");
    QTest::mouseClick(d->findChild<QPushButton *>("bn_OK_attribution_points"), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(DialogueAttributionPoints::ouvert(f), d);
    EXPECT_TRUE(d->message()->isVisible());
    EXPECT_TRUE(d->message()->text().contains("GAV"));
    EXPECT_EQ(contenu_arbre(racine()), avant);

    // Corrected, the table is saved and the dialog goes.
    d->list_Entry_points_et_scores().at(5)->setText("10");
    // Return in an entry acts as OK.
    QTest::keyClick(d->list_Entry_points_et_scores().at(5), Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(DialogueAttributionPoints::ouvert(f), nullptr);
    // The seven fields as edited: entry 3 now holds 4 and entry 5 holds 10.
    EXPECT_EQ(ValueFile::read(pt_marathon()), (QCborArray{5, 3, 2, 4, 5, 10, 13}));
    // The saved value of entry 5 also reaches the last stored game of the first round, as its
    // pointA.
    EXPECT_EQ(stockes(P)[0][0].last()[champ::pointA], "10");

    // Values typed and then a click on a team: closed, nothing saved.
    declenche(f, "action_def_points");
    d = DialogueAttributionPoints::ouvert(f);
    ASSERT_NE(d, nullptr);
    d->list_Entry_points_et_scores().at(0)->setText("9");
    // A click on a grid cell while the dialog is open closes it and saves nothing; the file still
    // holds the array from the earlier save.
    f->clic_case(1, 2);
    laisse_passer();
    EXPECT_EQ(DialogueAttributionPoints::ouvert(f), nullptr);
    EXPECT_EQ(ValueFile::read(pt_marathon()), (QCborArray{5, 3, 2, 4, 5, 10, 13}));
}

// Enter and Leave events go straight to the buttons, so no real pointer is needed.
TEST_F(PeripheriePoints, notesUnderTheMenuButtonsComeWithThePointerAndGoWithIt)
{
    Parties_a_points *f = ouvre(MARATHON, 9);
    auto *note = f->findChild<QLabel *>("note_menu");
    ASSERT_NE(note, nullptr);
    // Returns the note text seen during the hover, or "-" when no note shows. A shown note must
    // sit at the button's left edge in window coordinates and at y 37, and Leave must hide it.
    const auto survole = [&](const QString &bouton) {
        QWidget *b = f->barre_menus()->findChild<QWidget *>(bouton);
        QEvent entre(QEvent::Enter);
        QApplication::sendEvent(b, &entre);
        const QString vu = note->isVisible() ? note->text() : QString("-");
        if (note->isVisible()) {
            EXPECT_EQ(note->pos(), QPoint(b->mapTo(f, QPoint(0, 0)).x(), 37));
        }
        QEvent sort(QEvent::Leave);
        QApplication::sendEvent(b, &sort);
        EXPECT_FALSE(note->isVisible());
        return vu;
    };
    EXPECT_EQ(survole("menu_Def_Points"), "Aucun résultat ne doit être validé");
    // The clubs note reports the current setting: "NON" here, then "OUI" once AVEC_clubs has run.
    EXPECT_EQ(survole("fileMenu_affiche_clubs"), "NON");
    // The numbered-lanes button shows no note in this window.
    EXPECT_EQ(survole("fileMenu_jeu_numerotes"), "-");
    f->AVEC_clubs();
    EXPECT_EQ(survole("fileMenu_affiche_clubs"), "OUI");

    // The drop-down opening hides the note at once: the note would speak of
    // a state that the drop-down is there to change.
    auto *clubs = f->barre_menus()->findChild<QToolButton *>("fileMenu_affiche_clubs");
    QEvent entre(QEvent::Enter);
    QApplication::sendEvent(clubs, &entre);
    ASSERT_TRUE(note->isVisible());
    // The menu is opened by code, so the note must react to the menu showing, not to a click.
    clubs->menu()->popup(clubs->mapToGlobal(QPoint(0, clubs->height())));
    EXPECT_FALSE(note->isVisible());
    // Hides the menu so that it does not outlive the test.
    clubs->menu()->hide();
}

// Real mouse moves are used here, so the note is hidden through the pointer leaving. The scoring
// steps that follow (keypad, score, cancel dialog, closing it) must never bring it back.
TEST_F(PeripheriePoints, noteGoneWithThePointerStaysGoneWhileTheGameIsScored)
{
    Parties_a_points *f = ouvre(X_POINTS, 13);
    auto *note = f->findChild<QLabel *>("note_menu");
    ASSERT_NE(note, nullptr);
    auto *suite = f->barre_menus()->findChild<QToolButton *>("menu_Suite_elimination");
    ASSERT_NE(suite, nullptr);
    // The pointer onto the button, then down onto the grid's title.
    QTest::mouseMove(suite, QPoint(5, 5));
    laisse_passer();
    ASSERT_TRUE(note->isVisible());
    // Near the bottom edge of the window, away from the menu bar.
    QTest::mouseMove(f, QPoint(f->width() / 2, f->height() - 5));
    laisse_passer();
    ASSERT_FALSE(note->isVisible());
    f->clic_case(1, 2);
    laisse_passer();
    EXPECT_FALSE(note->isVisible()) << "keypad";
    f->action_touche_scorescope(7);
    laisse_passer();
    EXPECT_FALSE(note->isVisible()) << "score";
    f->Double_Button_case(1, 2);
    laisse_passer();
    EXPECT_FALSE(note->isVisible()) << "cancel";
    f->destroy_bdial_annule_resultat();
    laisse_passer();
    EXPECT_FALSE(note->isVisible()) << "closed";
}

// The first-lane panel needs numbered lanes, hence the third argument.
TEST_F(PeripheriePoints, firstLaneTypedInThePanelRenumbersTheShownAndLaterRounds)
{
    Parties_a_points *f = ouvre(MARATHON, 9, true);
    declenche(f, "action_renumerotation");
    PanneauPremierJeu *p = PanneauPremierJeu::ouvert(f);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->entree(), nullptr);
    QTest::keyClicks(p->entree(), "12345"); // a fifth digit empties the entry, with a word
    EXPECT_EQ(p->entree()->text(), "");
    ASSERT_NE(p->findChild<QLabel *>("msg_premier_jeu_refuse"), nullptr);
    // The refusal message names the allowed length of one to four digits.
    EXPECT_TRUE(p->findChild<QLabel *>("msg_premier_jeu_refuse")->text().contains("1 à 4 chiffres"));
    QTest::keyClicks(p->entree(), "7");
    QTest::keyClick(p->entree(), Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(PanneauPremierJeu::ouvert(f), nullptr);
    // With nine teams, rows 1 to 4 are games and row 5 is the bye, which keeps JEU_IMPAIR whatever
    // the first lane is.
    EXPECT_EQ(f->grille()->cellule(1, 7)->text(), "7");
    EXPECT_EQ(f->grille()->cellule(5, 7)->text(), JEU_IMPAIR);
    const tot_datac stocke = stockes(P);
    // Starting from lane 7, the fourth game of each stored round gets 7+3 = 10.
    for (const tour_datac &tour : stocke[0])
        EXPECT_EQ(tour[3][champ::jeu], "10");

    // Once a result is in, the panel only says it is impossible.
    f->etat().change([](tot_datac &tot) {
        tot[0][0][0][champ::rA] = "G";
        return fichiers_datac::dico_cc_tour_t{{{0, 0}, {0}}};
    });
    declenche(f, "action_renumerotation");
    p = PanneauPremierJeu::ouvert(f);
    ASSERT_NE(p, nullptr);
    // Once a result exists, the panel opens with no entry at all.
    EXPECT_EQ(p->entree(), nullptr);
    EXPECT_EQ(p->findChild<QLabel *>("titre_premier_jeu")->text(),
              " À ce stade la renumérotation\ndes jeux est Impossible ");
}

// Forty teams give 20 games in round 0, more than the grid shows, so a pick has to scroll.
TEST_F(PeripheriePoints, searchFindsATeamAPlayerAndALaneAndScrollsToIt)
{
    Parties_a_points *f = ouvre(X_POINTS, 40, true);
    const tour_datac &tour = f->etat().tour(0, 0);
    ASSERT_EQ(tour.size(), 20);
    PanneauRechercheParties *r = f->recherche();
    // A context-menu event on a name cell opens the search panel and shows its help label.
    const auto clic_droit = [&] {
        QLabel *cellule = f->grille()->cellule(2, 2);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), cellule->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(cellule, &e);
        laisse_passer();
        ASSERT_NE(r->panneau(), nullptr);
        EXPECT_TRUE(r->aide_repere_double_asterisque()->isVisible());
    };
    const auto cherche = [&](const QString &texte) {
        QTest::keyClicks(r->panneau()->findChild<QLineEdit *>("entry_recherche_nom"), texte);
        return r->panneau()->findChild<QListWidget *>("L_recherche_nom");
    };
    // Picks row k: the game must be shown, with the picked cell lit.
    const auto choisit = [&](QListWidget *liste, int k, int y, int colonne) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(k)).center());
        EXPECT_EQ(r->panneau(), nullptr);
        EXPECT_FALSE(r->aide_repere_double_asterisque()->isVisible());
        EXPECT_EQ(f->offset(), recherche_points::debut_pour(y, int(tour.size()), f->grille()->nb_lignes()));
        QLabel *cellule = f->grille()->cellule(y - f->offset() + 1, colonne);
        EXPECT_TRUE(cellule->styleSheet().contains(hex_x11("black"), Qt::CaseInsensitive));
        laisse_passer(); // the light goes
        EXPECT_FALSE(cellule->styleSheet().contains(hex_x11("black"), Qt::CaseInsensitive));
    };
    // Searches side A's field, then the same field shifted by champ::B for side B. Returns the
    // game index and column 2 for A or 5 for B; returns (-1, 0) when nothing matches.
    const auto position = [&](int champ_, const QString &valeur) {
        for (int y = 0; y < tour.size(); ++y)
            if (tour[y][champ_].trimmed() == valeur || tour[y][champ_ + champ::B].trimmed() == valeur)
                return std::pair(y, tour[y][champ_].trimmed() == valeur ? 2 : 5);
        return std::pair(-1, 0);
    };

    // A team number: "3" lists 3 and 30 to 39, in order.
    clic_droit();
    QListWidget *liste = cherche("3");
    // "3" matches team 3 and teams 30 to 39, so 1 + 10 = 11 rows, with 39 last.
    ASSERT_EQ(liste->count(), 11);
    EXPECT_EQ(liste->item(0)->text(), "3");
    EXPECT_EQ(liste->item(10)->text(), "39");
    const auto [y39, c39] = position(champ::numEqA, "39");
    choisit(liste, 10, y39, c39);

    // The wheel over the list moves it one row per notch.
    clic_droit();
    liste = cherche("1");
    ASSERT_GT(liste->count(), 6);
    laisse_passer();
    ASSERT_GT(liste->verticalScrollBar()->maximum(), 1);
    // A delta of -120 is one notch downward, which must move the scroll bar from 0 to 1.
    QWheelEvent roue(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(liste->viewport(), &roue);
    EXPECT_EQ(liste->verticalScrollBar()->value(), 1);
    // Closes the panel without a pick, ready for the next search.
    r->ferme();

    // A player, typed in lower case.
    clic_droit();
    liste = cherche("autre17");
    ASSERT_EQ(liste->count(), 1);
    // Lower-case input still finds the upper-case name, which is shown with two leading spaces;
    // the pick must land on team 17's game.
    EXPECT_EQ(liste->item(0)->text(), "  AUTRE17");
    const auto [y17, c17] = position(champ::numEqA, "17");
    choisit(liste, 0, y17, c17);

    // A lane, after a click on the title.
    clic_droit();
    // A click on the title switches the search to lanes.
    QTest::mouseClick(r->panneau()->findChild<QLabel *>("titre_recherche"), Qt::LeftButton);
    EXPECT_EQ(r->panneau()->findChild<QLabel *>("titre_recherche")->text(), PanneauRechercheParties::TITRE_JEUX);
    liste = cherche("12");
    ASSERT_EQ(liste->count(), 1);
    int y12 = -1;
    // Finds the game whose lane field is "12"; column 7 is the lane column.
    for (int y = 0; y < tour.size(); ++y)
        if (tour[y][champ::jeu] == "12")
            y12 = y;
    choisit(liste, 0, y12, 7);
}

} // namespace fichier_PeripheriePointsTest
