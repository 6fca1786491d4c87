/*
 * Drives the ranking windows end to end: the team table Tableau, in ranking and elimination modes,
 * and the players' table Resultats. Each opens on a competition played into the temporary folder
 * of competition 2 of CLASSIQUE. Tests read the grid cell by cell while scrolling, and send wheel,
 * hover and click events. They compare what is shown with the ranking computed directly and with
 * the lines of the printed PDF, whose path Ouvreur hands to the fixture's recorder instead of
 * opening it. In elimination mode they pick brackets A, B and C, place cadrages on the canvases,
 * and send OK SUITE to a replaced builder and next-screen registry.
 */
#include "common/Messages.h"
#include "common/Ouvreur.h"
#include "common/ValueFile.h"
#include "points/result_Calcul_RESULTATS_UNIVERSEL.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/concours_points.h"
#include "common/Couleurs.h"
#include "common/Erreur.h"
#include "rankings/Tableau_RESULTATS_MT.h"
#include "rankings/canevas_concours_ABC.h"
#include "rankings/concours_classement.h"
#include "rankings/creation_PDF_RESULTATS_MT.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON.h"
#include "rankings/grille_classement.h"
#include "rankings/ouverture_classements.h"
#include "rankings/panneau_recherche.h"
#include "rankings/result_Creation_TABLEAU_RESULTATS_CARTES_MARATHON.h"
#include "shell/ecrans_suivants.h"
#include "support/Clignotement.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QCborArray>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace fichier_FenetresClassementTest {

namespace cp = concours_points;

namespace {

// Each test gets competition 2's folder and a recorder that collects every path Ouvreur is asked
// to open.
class FenetresClassement : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        P = paths().concours("CLASSIQUE", 2);
        QDir().mkpath(P);
        Ouvreur::installeEnregistreur([this](const QString &c) { ouverts.append(c); });
    }
    void TearDown() override
    {
        // Windows are closed first, then the recorder is replaced by one that captures nothing.
        // After that, no later open call can reach `ouverts` once the fixture is gone.
        ferme_les_ecrans();
        Ouvreur::installeEnregistreur([](const QString &) {});
        EcranTemporaire::TearDown();
    }

    // Every row of a ranking grid, read from its cells while scrolling it.
    static QList<QStringList> rangees(GrilleClassement *g, int nb_colonnes)
    {
        QList<QStringList> lignes;
        for (int i = 0; i < g->nb_lignes(); ++i) {
            // The top row is chosen so that row i is the last visible row once it lies past the
            // first screen. With 15 rows, row 20 needs top row 6, and its cell is read at i −
            // premier().
            const int haut = std::max(0, i - g->nb_rangees() + 1);
            g->place(haut);
            QStringList l;
            for (int x = 0; x < nb_colonnes; ++x)
                l.append(g->cellule(i - g->premier(), x)->text().trimmed());
            lignes.append(l);
        }
        // The grid goes back to the top for the checks that follow.
        g->place(0);
        return lignes;
    }

    Tableau *ouvre(const ligne_datac &A, int tour_max)
    {
        // A failed open is recorded here, but the null pointer is still returned, so callers that
        // go on must assert on it.
        Tableau *t = ouvre_tableau_classement(nullptr, P, 2, {A}, tour_max);
        EXPECT_NE(t, nullptr);
        return t;
    }

    QString P;
    QStringList ouverts;
};

void roule(QWidget *w, int crans)
{
    // One wheel notch is 120 in angleDelta. A negative count scrolls toward later rows, as the
    // scroll-bar test shows with premier() going from 0 to 1.
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, crans * 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// The table shows the computed ranking, and its printout prints the same
// rows in the same order, for every kind.
TEST_F(FenetresClassement, tableRowsArePrintedAsShown)
{
    // The date of competition 2 goes into the PDF folder name, with its slashes turned to dashes.
    concours_classement::ecrit_date(2, "14/06/2025");
    for (const QString &kind : {cp::X_POINTS, cp::CARTES, cp::MARATHON}) {
        const ligne_datac A = concours_classement::joue(P, kind, 17, 3);
        Tableau *t = ouvre(A, 3);
        ASSERT_NE(t, nullptr);
        const int nb_noms = kind == cp::MARATHON ? 1 : 2;
        // The columns read are rank, team and the shown names, then one total for CARTES (the
        // score) or two for the other kinds.
        const QList<QStringList> vues = rangees(t->grille(), 2 + nb_noms + (kind == cp::CARTES ? 1 : 2));
        // The expected rows come from the ranking computation run on the same games and folder.
        const auto calcul = result_Calcul_RESULTATS_UNIVERSEL::Calcul_Resultats(A, 2, 3, kind, 1, P).commandement();
        ASSERT_EQ(vues.size(), calcul.size());
        QStringList imprimees;
        for (int i = 0; i < calcul.size(); ++i) {
            const auto &l = calcul.at(i);
            QStringList attendu{QString::number(l.rang), QString::number(l.numEq)};
            attendu += l.noms.mid(0, nb_noms);
            for (int v : l.totaux)
                attendu.append(QString::number(v));
            EXPECT_EQ(vues.at(i), attendu) << kind.toStdString() << " row " << i;
            // Each row's printed line comes from the printing module's own ligne_imprimee, with
            // marathon using its own variant. This checks the PDF against the same rows in the
            // same order.
            imprimees.append(kind == cp::MARATHON
                                 ? creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON::ligne_imprimee(l).join(' ')
                                 : creation_PDF_RESULTATS_SANS_repere_NOM::ligne_imprimee(l).join(' '));
        }
        t->findChild<QAction *>("action_imprimer_pdf")->trigger();
        // Printing opens exactly one file, caught by the recorder. Its name carries the kind and
        // the last round.
        ASSERT_EQ(ouverts.size(), 1);
        EXPECT_EQ(QDir::cleanPath(ouverts.first()),
                  QDir::cleanPath(paths().pdf() + "/Concours 2 du 14-06-2025/PDF_RESULTATS " + kind + " jusqu'au_tour 3 inclus.pdf"));
        EXPECT_EQ(concours_classement::lignes_pdf(ouverts.first()), imprimees) << kind.toStdString();
        ouverts.clear();
        // Closing the table and letting events pass makes the close take effect before the next
        // kind opens its table.
        t->fermer();
        laisse_passer();
    }
}

TEST_F(FenetresClassement, forfeitedMarathonTeamIsNeitherShownNorPrinted)
{
    const ligne_datac A = concours_classement::joue(P, cp::MARATHON, 9, 3);
    // Team 7 forfeits in rounds 1 and 2, so 8 of the 9 teams are shown and printed.
    ValueFile::write(P + "/tot_list_numEquipe_abandon.pickle", QCborArray{QCborArray{}, QCborArray{"7"}, QCborArray{"7"}});
    Tableau *t = ouvre(A, 3);
    const QList<QStringList> vues = rangees(t->grille(), 5);
    ASSERT_EQ(vues.size(), 8);
    for (const QStringList &v : vues)
        EXPECT_NE(v.at(1), "7");
    t->Imprimer_depuis_PDF();
    ASSERT_EQ(ouverts.size(), 1);
    const QStringList imprimees = concours_classement::lignes_pdf(ouverts.first());
    ASSERT_EQ(imprimees.size(), 8);
    // Each printed line must begin with the shown rank, the team and the grid's fourth column,
    // which is the first total in this one-name grid.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(imprimees.at(i).startsWith(vues.at(i).at(0) + " " + vues.at(i).at(1) + " " + vues.at(i).at(3) + " "))
            << imprimees.at(i).toStdString();
}

// Fifteen rows on every screen; a scroll bar once the teams outnumber them.
TEST_F(FenetresClassement, fifteenRowsAndAScrollBarFromSixteenTeamsOneRowPerWheelStep)
{
    for (int nb : {15, 30}) {
        // One round is played by 15 teams, then by 30. Only 30 teams overflow the 15 rows and
        // bring a scroll bar.
        Tableau *t = ouvre(concours_classement::joue(P, cp::X_POINTS, nb, 1), 1);
        EXPECT_EQ(t->grille()->nb_rangees(), 15);
        EXPECT_EQ(t->grille()->barre() != nullptr, nb > 15);
        roule(t, -1);
        // One wheel notch down moves the top row by one, but only when there is something to
        // scroll.
        EXPECT_EQ(t->grille()->premier(), nb > 15 ? 1 : 0);
        // The first visible team cell follows the scroll: it shows the team at the top row's index
        // in list_Eq_affichees.
        EXPECT_EQ(t->grille()->cellule(0, 1)->text(), QString::number(t->contenu().list_Eq_affichees.at(t->grille()->premier())));
        roule(t, 1);
        EXPECT_EQ(t->grille()->premier(), 0);
        t->fermer();
        laisse_passer();
    }
}

TEST_F(FenetresClassement, hoveringATeamShowsItsRoundsAfterScrolling)
{
    for (const QString &kind : {cp::X_POINTS, cp::CARTES}) {
        Tableau *t = ouvre(concours_classement::joue(P, kind, 60, 3), 3);
        // With top row 5, visible row 1 is displayed row 6, whose rounds are expected below.
        t->derouler_grille(5);
        ASSERT_EQ(t->grille()->premier(), 5);
        QLabel *equipe = t->grille()->cellule(1, 1);
        QEnterEvent entre(QPointF(1, 1), QPointF(1, 1), equipe->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(equipe, &entre);
        ASSERT_TRUE(t->frame_complementaire()->isVisible());
        QStringList valeurs;
        for (QLabel *l : t->list_cases_complementaires())
            valeurs.append(l->text());
        QStringList attendu;
        for (int v : t->contenu().list_pour_affichage.at(6).par_tour)
            attendu.append(QString::number(v));
        EXPECT_EQ(valeurs, attendu) << kind.toStdString();
        // Three rounds give one value per round for CARTES and two per round for the other kinds.
        EXPECT_EQ(valeurs.size(), kind == cp::CARTES ? 3 : 6);
        // The hovered team cell is painted red while the pointer stays on it.
        EXPECT_EQ(equipe->palette().color(QPalette::Window), QColor("red"));
        QEvent sort(QEvent::Leave);
        QCoreApplication::sendEvent(equipe, &sort);
        EXPECT_FALSE(t->frame_complementaire()->isVisible());
        t->fermer();
        laisse_passer();
    }
}

TEST_F(FenetresClassement, searchByNameOrTeamBringsTheRowIntoView)
{
    Tableau *t = ouvre(concours_classement::joue(P, cp::X_POINTS, 30, 2), 2);
    // A right click opens the name search panel and shows the double asterisk mark.
    QTest::mouseClick(t, Qt::RightButton, Qt::NoModifier, QPoint(400, 400));
    PanneauRecherche *r = t->frame_recherche_nom();
    ASSERT_TRUE(r->isVisible());
    EXPECT_TRUE(t->repere_double_asterisque()->isVisible());
    // While the panel is open, hovering a team shows nothing.
    QLabel *equipe = t->grille()->cellule(0, 1);
    QEnterEvent entre(QPointF(1, 1), QPointF(1, 1), equipe->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(equipe, &entre);
    EXPECT_FALSE(t->frame_complementaire()->isVisible());
    QTest::keyClicks(r->entree(), "nom1");
    // Text typed in lower case is shown in upper case.
    EXPECT_EQ(r->entree()->text(), "NOM1");
    QStringList listes;
    for (int i = 0; i < r->liste()->count(); ++i)
        listes.append(r->liste()->item(i)->text());
    QStringList attendues = listes;
    std::sort(attendues.begin(), attendues.end());
    // The matches are listed in sorted order.
    EXPECT_EQ(listes, attendues);
    EXPECT_EQ(listes.size(), 11); // NOM1, NOM10 … NOM19
    EXPECT_TRUE(listes.contains("NOM1"));

    // Team numbers are matched whole.
    QTest::mouseClick(r->legende(), Qt::LeftButton);
    // The legend click switches the panel to team numbers, and the legend text changes to say so.
    EXPECT_TRUE(t->recherche_equipes());
    EXPECT_EQ(r->legende()->text(), "RECHERCHE Eq **");
    QTest::keyClicks(r->entree(), "1");
    ASSERT_EQ(r->liste()->count(), 1);
    EXPECT_EQ(r->liste()->item(0)->text(), "1");

    // The 20th team of 30: the grid shows the 6th to the 20th, the found
    // one on its last row.
    ASSERT_EQ(t->grille()->nb_rangees(), 15);
    const int classee = t->contenu().list_Eq_affichees.at(19);
    r->raz();
    QTest::keyClicks(r->entree(), QString::number(classee));
    // The found cell flashes yellow on black, then looks as it did.
    QLabel *trouvee = t->grille()->cellule(14, 1);
    // Return closes the panel and brings row 19 into view as the last of 15 visible rows, with top
    // row 19 − 15 + 1 = 5. observe_clignotement records how the cell looks during the flash and
    // after it.
    const Clignotement vu = observe_clignotement(trouvee, [r] { QTest::keyClick(r->entree(), Qt::Key_Return); });
    EXPECT_FALSE(r->isVisible());
    EXPECT_FALSE(t->repere_double_asterisque()->isVisible());
    EXPECT_EQ(t->grille()->premier(), 5);
    EXPECT_EQ(trouvee->text(), QString::number(classee));
    EXPECT_TRUE(vu.vu_en("yellow", "black"));
    t->grille()->couleurs_normales(); // drawn afresh: the cell's own look
    // After a fresh repaint the cell looks as it did when the flash ended. Less than a third of it
    // is black, so the flash's black background does not stay.
    EXPECT_EQ(vu.apres, trouvee->grab().toImage());
    EXPECT_LT(compte_pixels(vu.apres, "black"), vu.apres.width() * vu.apres.height() / 3);
}

TEST_F(FenetresClassement, marathonHelpPanelOpenedTwiceStaysOne)
{
    Tableau *t = ouvre(concours_classement::joue(P, cp::MARATHON, 5, 1), 1);
    // Marathon tables have an action_aide_points entry. Triggered twice, it still leaves a single
    // help panel at a fixed place.
    QAction *aide = t->findChild<QAction *>("action_aide_points");
    ASSERT_NE(aide, nullptr);
    aide->trigger();
    aide->trigger();
    laisse_passer();
    EXPECT_EQ(t->findChildren<PanneauClic *>().size(), 1);
    EXPECT_EQ(t->aide()->pos(), QPoint(20, 37));
    // Other kinds have no ranking-choice menu.
    Tableau *autre = ouvre(concours_classement::joue(P, cp::X_POINTS, 5, 1), 1);
    EXPECT_EQ(autre->findChild<QAction *>("action_aide_points"), nullptr);
}

TEST_F(FenetresClassement, playersRankingShowsSearchesAndPrintsTheSameRows)
{
    // Forty players in the games and one registered who played none.
    const ligne_datac A = concours_classement::joue(P, cp::MT, 10, 2);
    concours_classement::inscrit_joueurs_MT(P, A);
    // Ten MT teams play two rounds. 13 and 6 are the same values given to the direct computation
    // below.
    Resultats *r = ouvre_resultats_joueurs(nullptr, P, 2, A, 2, 13, 6, "PARTIES EN X POINTS ATTEINTS");
    ASSERT_NE(r, nullptr);
    const auto calcul = classement_joueurs_MT::classement(A, 0, 2, classement_joueurs_MT::joueurs_inscrits(P), 13, 6);
    // The grid has four columns: rank, name, wins and goal average.
    const QList<QStringList> vues = rangees(r->grille(), 4);
    ASSERT_EQ(vues.size(), calcul.size());
    ASSERT_EQ(vues.size(), 41);
    QStringList imprimees;
    for (int i = 0; i < calcul.size(); ++i) {
        const auto &l = calcul.at(i);
        EXPECT_EQ(vues.at(i), QStringList({QString::number(l.rang), l.nom, QString::number(l.NbPG), QString::number(l.GAV)}));
        imprimees.append(creation_PDF_RESULTATS_MT::ligne_imprimee(l).join(' '));
    }
    EXPECT_EQ(r->findChild<QLabel *>("titre_2")->text(), "RÉSULTATS Rappel Mêlées tournantes jusqu'au tour 2");

    // Fifteen rows and a scroll bar; the twentieth player chosen shows the
    // sixth to the twentieth, on the last grid row.
    const int R = r->grille()->nb_rangees();
    ASSERT_EQ(R, 15);
    EXPECT_TRUE(r->grille()->barre()->isVisible());
    const QString nom = calcul.at(19).nom;
    QTest::mouseClick(r, Qt::RightButton, Qt::NoModifier, QPoint(400, 400));
    ASSERT_TRUE(r->frame_recherche_nom()->isVisible());
    // The name typed in lower case is shown in upper case and matches one player. Return then puts
    // the twentieth row last on screen, with top row 5.
    QTest::keyClicks(r->frame_recherche_nom()->entree(), nom.toLower());
    EXPECT_EQ(r->frame_recherche_nom()->entree()->text(), nom);
    ASSERT_EQ(r->frame_recherche_nom()->liste()->count(), 1);
    QLabel *trouvee = r->grille()->cellule(R - 1, 1);
    const Clignotement vu = observe_clignotement(
        trouvee, [r] { QTest::keyClick(r->frame_recherche_nom()->entree(), Qt::Key_Return); });
    EXPECT_FALSE(r->frame_recherche_nom()->isVisible());
    EXPECT_EQ(r->grille()->premier(), 5);
    // Name cells are shown with a leading space.
    EXPECT_EQ(trouvee->text(), " " + nom);
    EXPECT_TRUE(vu.vu_en("yellow", "black"));
    r->grille()->couleurs_normales();
    EXPECT_EQ(vu.apres, trouvee->grab().toImage());
    EXPECT_LT(compte_pixels(vu.apres, "black"), vu.apres.width() * vu.apres.height() / 3);

    r->findChild<QAction *>("action_imprimer_pdf")->trigger();
    ASSERT_EQ(ouverts.size(), 1);
    EXPECT_EQ(concours_classement::lignes_pdf(ouverts.first()), imprimees);
}

TEST_F(FenetresClassement, noWindowWithoutDefinition)
{
    // Without the competition folder, and so without its definition, neither window opens.
    QDir(P).removeRecursively();
    EXPECT_EQ(ouvre_tableau_classement(nullptr, P, 2, {{}}, 1), nullptr);
    EXPECT_EQ(ouvre_resultats_joueurs(nullptr, P, 2, {}, 1, 13, 6, QString()), nullptr);
}


TEST_F(FenetresClassement, eliminationModeListsOrderRankAndTeam)
{
    const ligne_datac A = concours_classement::joue(P, cp::X_POINTS, 20, 2);
    // The last argument opens the table in elimination mode.
    Tableau *t = ouvre_tableau_classement(nullptr, P, 2, {A}, 2, true);
    ASSERT_NE(t, nullptr);
    const QList<QStringList> vues = rangees(t->grille(), 3);
    ASSERT_EQ(vues.size(), 20);
    // Each row shows its order number, counted from 1, then the rank and team from the content.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(vues.at(i), QStringList({QString::number(i + 1), QString::number(t->contenu().list_pour_affichage.at(i).rang),
                                           QString::number(t->contenu().list_Eq_affichees.at(i))}));
    EXPECT_EQ(t->grille()->titre(0)->text(), "Ordre");
    // This mode has no asterisk mark, no search panel and no print action. A right click does not
    // show the double asterisk either.
    EXPECT_EQ(t->findChild<QLabel *>("repere_asterisque"), nullptr);
    EXPECT_EQ(t->frame_recherche_nom(), nullptr);
    EXPECT_EQ(t->findChild<QAction *>("action_imprimer_pdf"), nullptr);
    QTest::mouseClick(t, Qt::RightButton, Qt::NoModifier, QPoint(400, 400));
    EXPECT_FALSE(t->repere_double_asterisque()->isVisible());
    // Its help panel, opened twice, stays one.
    QToolButton *aide = t->findChild<QToolButton *>("menu_aide");
    // Help comes from the menu_aide tool button, not from a menu action.
    ASSERT_NE(aide, nullptr);
    QTest::mouseClick(aide, Qt::LeftButton);
    QTest::mouseClick(aide, Qt::LeftButton);
    laisse_passer();
    ASSERT_EQ(t->findChildren<PanneauClic *>().size(), 1);
    EXPECT_EQ(t->aide()->findChildren<QLabel *>().first()->text(), " AIDE POUR INITIER LA SUITE EN ÉLIMINATION DIRECTE");
}

namespace {

// The pointer over a cell of the grid, then away from it.
void entre(QLabel *cellule)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), cellule->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(cellule, &e);
}
void sort(QLabel *cellule)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(cellule, &e);
}

// The visible row of the neutral row numbered `numero`, scrolled into view (-1: none).
int rangee_visible(Tableau *t, int numero)
{
    // The row is scrolled into view with derouler_grille, and its place among the visible rows is
    // returned.
    const QList<choix_tableaux_ABC::EntreeOrdre> &ordre = t->choix().list_ordre();
    for (int i = 0; i < ordre.size(); ++i)
        if (ordre.at(i).couleur == choix_tableaux_ABC::NEUTRE && ordre.at(i).numero == numero) {
            t->derouler_grille(i);
            return i - t->grille()->premier();
        }
    return -1;
}

// The organizer points at the row numbered `numero` and clicks its team cell.
void clic_ordre(Tableau *t, int numero)
{
    // The hover comes before the click because a row takes a click only while lit. The team cell
    // is column 2, after Ordre and Rang.
    const int y = rangee_visible(t, numero);
    ASSERT_GE(y, 0) << numero;
    QLabel *equipe = t->grille()->cellule(y, 2);
    entre(equipe);
    QTest::mouseClick(equipe, Qt::LeftButton);
    sort(equipe);
}

QList<choix_tableaux_ABC::Paire> paires(std::initializer_list<choix_tableaux_ABC::Paire> l) { return QList<choix_tableaux_ABC::Paire>(l); }

} // namespace

// The grid's order column follows the choice (numbers and colours), the
// canvases come and go with the brackets, and "OK SUITE" waits for A.
TEST_F(FenetresClassement, bracketsAreChosenByClickingRowsAndErasedInReverse)
{
    const ligne_datac A = concours_classement::joue(P, cp::X_POINTS, 20, 2);
    Tableau *t = ouvre_tableau_classement(nullptr, P, 2, {A}, 2, true);
    ASSERT_NE(t, nullptr);
    QPushButton *ok = t->bouton_OK_SUITE();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK SUITE");
    ASSERT_NE(t->findChild<QFrame *>("support_canvas"), nullptr);
    EXPECT_EQ(t->findChild<QLabel *>("titre_synoptique")->text(),
              "Synoptique des Concours A, B, C (éventuels) en élimination directe");
    // Checks each row's order number and text colour against the choice, scrolling as rangees
    // does, then restores the top row.
    const auto colonne_conforme = [t] {
        GrilleClassement *g = t->grille();
        const int haut = g->premier();
        for (int i = 0; i < g->nb_lignes(); ++i) {
            g->place(std::max(0, i - g->nb_rangees() + 1));
            const QLabel *c = g->cellule(i - g->premier(), 0);
            const choix_tableaux_ABC::EntreeOrdre &e = t->choix().list_ordre().at(i);
            EXPECT_EQ(c->text(), QString::number(e.numero)) << "row " << i;
            EXPECT_EQ(c->palette().color(QPalette::WindowText), Couleurs::couleurX11(e.couleur)) << "row " << i;
        }
        g->place(haut);
    };

    // Lit under the pointer, back to neutral when it leaves.
    QLabel *premier = t->grille()->cellule(0, 0);
    // Hovering a neutral row's order cell lights it yellow, and leaving puts back the neutral
    // grey15.
    entre(premier);
    EXPECT_EQ(premier->palette().color(QPalette::WindowText), QColor("yellow"));
    sort(premier);
    EXPECT_EQ(premier->palette().color(QPalette::WindowText), Couleurs::couleurX11("grey15"));
    // A click on a row that is not lit, or numbered 1, does nothing.
    QTest::mouseClick(t->grille()->cellule(7, 1), Qt::LeftButton);
    // The grid cell clicked just before was never hovered, so it was not lit. Here the row
    // numbered 1 is hovered and clicked, and it still does nothing.
    clic_ordre(t, 1);
    EXPECT_FALSE(t->choix().nb()[0]);
    EXPECT_FALSE(ok->isEnabled());

    struct Etape
    {
        int numero;
        int b;
        QList<choix_tableaux_ABC::Paire> rounds;
    };
    // A of 8 comes from order number 8, then B of 4 and C of 5, each with its canvas's rounds.
    // Each choice enables OK SUITE and renumbers the column.
    const QList<Etape> etapes{{8, 0, paires({{4, 4}, {2, 2}, {1, 1}})}, {4, 1, paires({{2, 2}, {1, 1}})},
                              {5, 2, paires({{3, 2}, {2, 1}, {1, 1}})}};
    for (const Etape &e : etapes) {
        clic_ordre(t, e.numero);
        ASSERT_EQ(t->choix().nb()[e.b], e.numero);
        ASSERT_NE(t->canevas(e.b), nullptr);
        EXPECT_EQ(t->canevas(e.b)->rounds(), e.rounds);
        EXPECT_FALSE(t->canevas(e.b)->grab().isNull());
        EXPECT_TRUE(ok->isEnabled());
        colonne_conforme();
    }
    // 20 − 8 − 4 = 8 rows stayed neutral, numbered 1 to 8. C took the first five, so the last row
    // keeps number 8.
    EXPECT_EQ(t->choix().list_ordre().at(19).numero, 8);
    // After C, rows are no longer lit.
    QLabel *neutre = t->grille()->cellule(rangee_visible(t, 7), 0);
    entre(neutre);
    EXPECT_EQ(neutre->palette().color(QPalette::WindowText), Couleurs::couleurX11("grey15"));
    sort(neutre);

    // Erase buttons: only the last bracket chosen goes.
    const QList<std::pair<int, bool>> effacements{{0, false}, {1, false}, {2, true}, {0, false}, {1, true}, {0, true}};
    for (const auto &[b, agit] : effacements) {
        // Buttons are found by names built from LETTRES_ABC.
        const QString nom = QStringLiteral("efface_%1").arg(choix_tableaux_ABC::LETTRES_ABC.at(b));
        QPushButton *bouton = t->findChild<QPushButton *>(nom);
        ASSERT_NE(bouton, nullptr) << nom.toStdString();
        EXPECT_EQ(bouton->text(), QStringLiteral("Efface ") + choix_tableaux_ABC::LETTRES_ABC.at(b));
        QTest::mouseClick(bouton, Qt::LeftButton);
        laisse_passer();
        EXPECT_EQ(t->canevas(b) == nullptr, agit) << nom.toStdString();
        EXPECT_EQ(t->findChild<QPushButton *>(nom) == nullptr, agit) << nom.toStdString();
        colonne_conforme();
    }
    // With all brackets erased, OK SUITE is disabled and the 20 rows are numbered 1 to 20 again.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(t->choix().list_ordre().at(19).numero, 20);
}

// The circles of a bracket of 12 take the cadrage click where it can stand.
TEST_F(FenetresClassement, cadrageIsPlacedAndClearedByClickingCircles)
{
    // 14 teams play three rounds, and a bracket A of 12 is chosen below.
    Tableau *t = ouvre_tableau_classement(nullptr, P, 2, {concours_classement::joue(P, cp::X_POINTS, 14, 3)}, 3, true);
    ASSERT_NE(t, nullptr);
    clic_ordre(t, 12);
    CanevasConcours *c = t->canevas(0);
    ASSERT_NE(c, nullptr);
    const QList<choix_tableaux_ABC::Paire> sans = paires({{6, 6}, {3, 3}, {2, 1}, {1, 1}});
    const QList<std::tuple<int, std::optional<int>, QList<choix_tableaux_ABC::Paire>>> clics{
        {0, 0, paires({{4, 4}, {4, 4}, {2, 2}, {1, 1}})},
        {0, {}, sans},
        {1, 1, paires({{6, 6}, {2, 2}, {2, 2}, {1, 1}})},
        {2, {}, sans},
    };
    for (const auto &[cercle, cadrage, rounds] : clics) {
        // Circle 0 places the cadrage on round 0 and a second click clears it. Circle 1 places it
        // on round 1, and circle 2 cannot hold one, so it clears it. The circle holding the
        // cadrage is orange and the others stay ivory.
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->centre_cercle(cercle));
        EXPECT_EQ(c->cadrage(), cadrage) << "circle " << cercle;
        EXPECT_EQ(c->rounds(), rounds) << "circle " << cercle;
        EXPECT_EQ(t->choix().list_i_cadrage()[0], cadrage);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c->couleur_cercle(i), cadrage == i ? "orange" : "ivory");
        EXPECT_FALSE(c->grab().isNull());
    }
    // A click beside the circles does nothing.
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->centre_cercle(1) + QPoint(0, 30));
    // The click 30 points below circle 1 placed nothing, where a click on that circle would have
    // placed a cadrage.
    EXPECT_FALSE(c->cadrage());
}

class SuiteElimination : public FenetresClassement
{
protected:
    void TearDown() override
    {
        // The replaced builder and next-screen registry are put back before the windows close.
        Tableau::installe_suite_elimination(nullptr);
        ecrans_suivants::restaure();
        FenetresClassement::TearDown();
    }

    // The points window on the competition, its round 0 decided; its entry
    // "Suite en ÉLIMINATION" opens the table, where A of 12 teams (cadrage
    // on its second round) and B of 3 are chosen.
    Tableau *choisit(const ligne_datac &A)
    {
        // This is the points window on the played games. It is kept in a QPointer so its deletion
        // can be seen.
        auto *f = new Parties_a_points(QString(), QString(), P, {A});
        f->commandement();
        origine = f;
        // The table opens as a child of the points window, in elimination mode, with that window
        // as w_origine.
        f->findChild<QAction *>("action_suite_elimination")->trigger();
        laisse_passer();
        auto *t = f->findChild<Tableau *>();
        EXPECT_NE(t, nullptr);
        if (!t)
            return nullptr;
        EXPECT_TRUE(t->arguments().elimination);
        EXPECT_EQ(t->arguments().w_origine, f);
        // This chooses A of 12 with a cadrage on its circle 1, then B of 3 from the remaining
        // rows.
        clic_ordre(t, 12);
        QTest::mouseClick(t->canevas(0), Qt::LeftButton, Qt::NoModifier, t->canevas(0)->centre_cercle(1));
        clic_ordre(t, 3);
        return t;
    }

    QPointer<Parties_a_points> origine;
};

// "OK SUITE" hands the choice to the builder; on success the points window
// that opened the table gives way to a new one on the brackets.
TEST_F(SuiteElimination, okSuiteReopensThePointsWindowOnTheBrackets)
{
    const ligne_datac A = concours_classement::joue(P, cp::X_POINTS, 20, 3);
    suite_elimination::Choix recu;
    tot_datac passees;
    // These are arbitrary lines and titles that the builder stub returns; they must turn up in the
    // request for the next screen.
    const tot_datac lignes{{}, {{datac(36, "B")}}};
    const QList<QStringList> titres{{"Tour n° 1"}, {"Tour n° 4"}};
    // The builder stub records the folder, the game lines and the choice it receives.
    Tableau::installe_suite_elimination([&](const QString &path, const tot_datac &tot, const suite_elimination::Choix &c) {
        EXPECT_EQ(path, P);
        passees = tot;
        recu = c;
        return suite_elimination::Resultat{lignes, titres};
    });
    std::optional<ecrans_suivants::Demande> ouverte;
    // The registration for the next points window records the request and returns an empty Ecran.
    ecrans_suivants::enregistre(ecrans_suivants::Cible::Parties_a_points, [&](const ecrans_suivants::Demande &d) {
        ouverte = d;
        return new Ecran();
    });
    QPointer<Tableau> t = choisit(A);
    ASSERT_FALSE(t.isNull());
    ASSERT_TRUE(t->bouton_OK_SUITE()->isEnabled());
    // The builder gets the game lines as the points window holds them.
    const tot_datac en_memoire = origine->etat().tot_list_datac_parties();
    // The lines are read before the click, since the click deletes the points window.
    QTest::mouseClick(t->bouton_OK_SUITE(), Qt::LeftButton);
    laisse_passer();

    EXPECT_EQ(passees, en_memoire);
    EXPECT_EQ(recu.tour_max, 1); // the round shown
    EXPECT_EQ(recu.list_nbA_nbB_nbC, (QList<std::optional<int>>{12, 3, std::nullopt}));
    EXPECT_EQ(recu.list_i_cadrage, (QList<std::optional<int>>{1, std::nullopt, std::nullopt}));
    EXPECT_EQ(recu.tot_list_nb_nb, (QList<QList<QPair<int, int>>>{paires({{6, 6}, {2, 2}, {2, 2}, {1, 1}}), paires({{2, 1}, {1, 1}})}));
    ASSERT_EQ(recu.dico_list_repere_Eq_fg.size(), 20);
    ASSERT_TRUE(ouverte);
    EXPECT_EQ(ouverte->path_concours, P);
    EXPECT_EQ(ouverte->tot_list_datac_parties, lignes);
    EXPECT_EQ(ouverte->tot_list_titres, titres);
    // Success closes both the table and the points window that opened it.
    EXPECT_TRUE(t.isNull());
    EXPECT_TRUE(origine.isNull());
}

// A failure of the builder is shown on the table, which stays open over the
// same points window, with the choice as it was and nothing opened.
TEST_F(SuiteElimination, okSuiteFailureIsShownAndChangesNothing)
{
    const ligne_datac A = concours_classement::joue(P, cp::X_POINTS, 20, 3);
    // The builder throws CarreauError, as it does on a failure.
    Tableau::installe_suite_elimination([](const QString &, const tot_datac &, const suite_elimination::Choix &) -> suite_elimination::Resultat {
        throw CarreauError(QStringLiteral("Le dossier A_elimin ne peut pas être écrit."));
    });
    bool ouverte = false;
    ecrans_suivants::enregistre(ecrans_suivants::Cible::Parties_a_points, [&](const ecrans_suivants::Demande &) {
        ouverte = true;
        return new Ecran();
    });
    QPointer<Tableau> t = choisit(A);
    ASSERT_FALSE(t.isNull());
    // The folder's entries are listed before the click, to show afterwards that nothing was
    // written or removed.
    const QStringList fichiers = QDir(P).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QTest::mouseClick(t->bouton_OK_SUITE(), Qt::LeftButton);
    laisse_passer();
    ASSERT_FALSE(t.isNull());
    EXPECT_FALSE(origine.isNull());
    EXPECT_FALSE(ouverte);
    auto *erreur = t->findChild<PanneauClic *>("message_erreur");
    ASSERT_NE(erreur, nullptr);
    QStringList textes;
    for (QLabel *l : erreur->findChildren<QLabel *>())
        textes.append(l->text());
    EXPECT_TRUE(textes.join('\n').contains("Le dossier A_elimin ne peut pas être écrit.")) << textes.join('\n').toStdString();
    // The choice stays as it was made, A of 12 with its cadrage on round 1, and OK SUITE can be
    // pressed again.
    EXPECT_EQ(t->choix().nb()[0], 12);
    EXPECT_EQ(t->choix().list_i_cadrage()[0], 1);
    EXPECT_TRUE(t->bouton_OK_SUITE()->isEnabled());
    EXPECT_EQ(QDir(P).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), fichiers);
}

} // namespace fichier_FenetresClassementTest
