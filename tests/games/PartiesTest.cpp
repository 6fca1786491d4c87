/*
 * Drives the real games window through its widgets on a competition drawn and stored in a
 * temporary folder: clicks on grid cells, navigation buttons, tabs, menu actions and printouts.
 * Each test opens the window through ouvre, which stores a draw and builds the window from the
 * same lists, then compares what the labels show, what the window's state holds and what the
 * SQLite store reads back. The fixture seeds the random source and scripts the strong source to
 * answer 0; teardown closes the screens and undoes the printer source, opener and scripted source.
 */
#include "concours_test.h"

#include "common/Hasard.h"
#include "common/Messages.h"
#include "common/Ouvreur.h"
#include "common/ValueFile.h"
#include "games/_PARTIES.h"
#include "games/grille_parties.h"
#include "games/onglets_parties.h"
#include "games/saquets_pionG.h"
#include "printing/Document.h"
#include "shell/creneaux.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"
#include "support/EcranTemporaire.h"
#include "support/LecturePdf.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace fichier_PartiesTest {

using concours_test::genre;

namespace {

class PartiesTest : public EcranTemporaire
{
protected:
    // Seed 3 and a strong source answering 0 make the draw the same on every run; P is created
    // before ouvre stores into it.
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        Hasard::graine(3);
        Hasard::scripteFort([](int) { return 0; });
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
    }
    void TearDown() override
    {
        ferme_les_ecrans();
        Document::remplace_source({});
        Ouvreur::installeEnregistreur([](const QString &) {});
        Hasard::scripteFort(nullptr);
        EcranTemporaire::TearDown();
    }

    // The draw is stored under P before the window is built from the same lists, so store and
    // window start equal; commandement runs before any widget is looked up.
    Parties *ouvre(const concours_test::demande &d)
    {
        const tirage_des_parties c = concours_test::enregistre(P, d);
        m_fenetre = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
        m_fenetre->commandement();
        return m_fenetre;
    }
    // A missing name gives null, which the menu tests use to show that an entry is not offered.
    template <typename T = QWidget>
    T *w(const QString &nom) const
    {
        return m_fenetre->findChild<T *>(nom);
    }
    // Row 1 is the first game shown and rows follow the scroll offset; the tests use column 2 for
    // team A, 4 for the middle cell, 5 for team B and 7 for the lane.
    QLabel *cellule(int ligne, int colonne) const { return m_fenetre->grille()->cellule(ligne, colonne); }
    void clic(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void action(const QString &nom) { w<QAction>(nom)->trigger(); }
    // Reads the SQLite store back, keeping its first nb_feuilles lines, so it can be compared with
    // the window's state.
    tot_datac stocke() const
    {
        return GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac().mid(0, m_fenetre->etat().nb_feuilles());
    }
    // No printer answers; the printouts that ask for one are counted.
    void sans_imprimante()
    {
        // Each printout that asks for a printer gets none and bumps imprimantes, so a direct print
        // fails with a message while the count proves a printer was asked for.
        Document::remplace_source([this](const OptionsDocument &) {
            ++imprimantes;
            return std::unique_ptr<QPrinter>();
        });
    }
    const tour_datac &tour(int cc, int t) const { return m_fenetre->etat().tot_list_datac_parties().at(cc).at(t); }

    QString P;
    QPointer<Parties> m_fenetre;
    int imprimantes = 0;
};

} // namespace

TEST_F(PartiesTest, aClickOnATeamRecordsItsWinAndTheStoreFollows)
{
    // 16 teams on two lines: line A's first round has 8 games, hence 8 results awaited.
    ouvre({genre::SANS_poule, 16, 2, {}});
    EXPECT_EQ(w<QLabel>("titre_concours")->text(), "Concours n° 1");
    EXPECT_EQ(w<QLabel>("lb_num_lettre")->text(), "A");
    EXPECT_EQ(w<QLabel>("lb_partie_num")->text(), "Partie n° 1");
    EXPECT_EQ(w<QLabel>("nb_resultats_attendus")->text(), "Nombre de résultats attendus: 8");
    EXPECT_FALSE(w<QPushButton>("button_amont")->isEnabled());
    EXPECT_TRUE(w<QToolButton>("menu_Apres_coup")->isEnabled());
    EXPECT_EQ(cellule(1, 2)->text(), tour(0, 0)[0][champ::ref_au_tirageA]);

    // Columns 4 and 5 of row 1 both belong to game 0; only a team cell takes a win, and column 5
    // gives it to team B.
    clic(cellule(1, 4));
    EXPECT_TRUE(tour(0, 0)[0][champ::rA].isEmpty()) << "the middle cell records nothing";
    clic(cellule(1, 5));
    EXPECT_EQ(tour(0, 0)[0][champ::rB], "G");
    EXPECT_EQ(stocke(), m_fenetre->etat().tot_list_datac_parties());
    EXPECT_EQ(cellule(1, 5)->property("fond").toString(), "#ADFF2F");
    EXPECT_EQ(cellule(1, 2)->property("fond").toString(), "grey90");
    EXPECT_TRUE(cellule(1, 2)->font().strikeOut() == false) << "its loser goes on to line B";
    EXPECT_EQ(w<QLabel>("nb_resultats_attendus")->text(), "Nombre de résultats attendus: 7");
    // With a result now in line A's first round, late changes are shut off.
    EXPECT_FALSE(w<QToolButton>("menu_Apres_coup")->isEnabled());

    clic(cellule(1, 2));
    EXPECT_EQ(tour(0, 0)[0][champ::rB], "G") << "a decided game takes no second result";
}

// A name is shown as it is stored, never read as rich text: no label of the
// window takes "<b>" for bold.
TEST_F(PartiesTest, namesAreShownAsPlainText)
{
    tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    // Markup and a script tag: read as rich text they would turn bold or vanish, so equal text
    // shows the cell displays them as typed.
    const QString hostile = QStringLiteral(" <b>GRAS</b><script>x</script>");
    c.tot_list_datac_parties[0][0][0][champ::ref_au_tirageA] = hostile;
    m_fenetre = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    m_fenetre->commandement();
    EXPECT_EQ(cellule(1, 2)->text(), hostile);
    const QList<QLabel *> labels = m_fenetre->findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    // Every label found, shown or hidden, must be plain text, not only the team cells.
    for (const QLabel *label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName() + " " + label->text());
    // A label made after the window is shown, as a message is.
    QPointer<QLabel> message = message_transitoire(m_fenetre, hostile, "red", "ivory", QFont(), QPoint(), 1000);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
}

TEST_F(PartiesTest, roundsAndLinesAreShownOneAtATime)
{
    ouvre({genre::SANS_poule, 16, 2, {}});
    // Round 2 of 16 teams holds 4 games, none with teams yet.
    clic(w<QPushButton>("button_aval"));
    EXPECT_EQ(w<QLabel>("lb_partie_num")->text(), "Partie n° 2");
    EXPECT_TRUE(w<QPushButton>("button_amont")->isEnabled());
    EXPECT_EQ(w<QLabel>("nb_resultats_attendus")->text(), "Nombre de résultats attendus: 4");
    EXPECT_TRUE(cellule(1, 2)->text().trimmed().isEmpty()) << "teams not arrived yet";
    EXPECT_FALSE(w<QToolButton>("menu_Apres_coup")->isEnabled());

    auto *onglets = w<OngletsParties>("canvas_onglet");
    // Clicks 30 pixels to the right of x_onglet(1) to switch to line B.
    QTest::mouseClick(onglets, Qt::LeftButton, {}, QPoint(onglets->x_onglet(1) + 30, 20));
    EXPECT_EQ(m_fenetre->concours_courant_lettre(), 1);
    EXPECT_EQ(w<QLabel>("lb_num_lettre")->text(), "B");
    EXPECT_EQ(m_fenetre->num_tour_courant(), 0);
    EXPECT_EQ(m_fenetre->grille()->nb_lignes(), 4) << "line B's largest round";
    QTest::mouseClick(onglets, Qt::LeftButton, {}, QPoint(onglets->x_onglet(0) + 30, 20));
    EXPECT_EQ(m_fenetre->num_tour_courant(), 1) << "line A's round is remembered";

    // 16 teams give rounds of 8, 4, 2 and 1 games, so stepping forward stops at round index 3.
    while (w<QPushButton>("button_aval")->isEnabled())
        clic(w<QPushButton>("button_aval"));
    EXPECT_EQ(m_fenetre->num_tour_courant(), 3) << "the final";
    clic(w<QPushButton>("button_amont"));
    EXPECT_EQ(m_fenetre->num_tour_courant(), 2);
}

TEST_F(PartiesTest, aLongRoundScrollsByTheBarAndTheWheel)
{
    // 30 games in the first round: more than the grid's ten rows.
    constexpr int PARTIES = 30;
    ouvre({genre::SANS_poule, 2 * PARTIES, 1, {}});
    QScrollBar *S = m_fenetre->grille()->barre();
    // Ten rows, whatever room the screen has.
    const int rangees = m_fenetre->grille()->nb_lignes();
    ASSERT_EQ(rangees, 10);
    EXPECT_TRUE(S->isVisible());
    // The bar's range covers 30 − 10 = 20 starting offsets.
    EXPECT_EQ(S->maximum(), PARTIES - rangees);
    // One notch down (−120) scrolls by one game, so row 1 now shows game 1.
    QWheelEvent roue(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cellule(3, 2), &roue);
    EXPECT_EQ(m_fenetre->offset(), 1);
    EXPECT_EQ(cellule(1, 2)->text(), tour(0, 0)[1][champ::ref_au_tirageA]);
    S->setValue(PARTIES - rangees);
    EXPECT_EQ(cellule(rangees, 2)->text(), tour(0, 0)[PARTIES - 1][champ::ref_au_tirageA]);
    // At offset 20 row 10 is game 29, so the click must land on game 29, not on game 9.
    clic(cellule(rangees, 5));
    EXPECT_EQ(tour(0, 0)[PARTIES - 1][champ::rB], "G") << "the row of a scrolled grid is its game";
    clic(w<QPushButton>("button_aval"));
    // Round 2 has 15 games, more than 10 rows, so the bar stays visible.
    EXPECT_EQ(S->isVisible(), PARTIES / 2 > rangees) << "the next round scrolls only when it does not fit";
}

TEST_F(PartiesTest, aClickThatCannotBeStoredShowsTheStoredGamesAndSaysSo)
{
    ouvre({genre::SANS_poule, 16, 1, {}});
    const tot_datac avant = stocke();
    // The game lines cannot be written: nothing of the click stays.
    const QString fichier_A = P + "/A/A.sql";
    // Moving A.sql away makes the write of the game lines fail; it is put back before reading, so
    // stocke sees the store as it was.
    ASSERT_TRUE(QFile::rename(fichier_A, fichier_A + ".ailleurs"));
    clic(cellule(2, 2));
    ASSERT_TRUE(QFile::rename(fichier_A + ".ailleurs", fichier_A));
    EXPECT_EQ(stocke(), avant);
    EXPECT_EQ(m_fenetre->etat().tot_list_datac_parties(), avant);
    // Row 2 is game 1; its cell keeps the ivory of a game without a result.
    EXPECT_EQ(cellule(2, 2)->property("fond").toString(), "ivory");
    auto *message = m_fenetre->findChild<PanneauClic *>("message_erreur");
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->isVisible());
}

TEST_F(PartiesTest, aResultWhoseLanesFileCannotBeWrittenStaysAndSaysSo)
{
    ouvre({genre::SANS_poule, 16, 1, {}});
    const QString saquet_jeux = P + "/saquet_jeux.pickle";
    // A folder in place of saquet_jeux.pickle makes that one file unwritable while the store of
    // game lines still works.
    QFile::remove(saquet_jeux);
    QDir().mkpath(saquet_jeux + "/x");

    clic(cellule(2, 2));
    // The result stays in both the state and the store; only the lanes file failed, and the
    // message says so.
    EXPECT_EQ(stocke(), m_fenetre->etat().tot_list_datac_parties());
    EXPECT_FALSE(m_fenetre->etat().tot_list_datac_parties()[0][0][1][champ::rA].isEmpty());
    auto *message = m_fenetre->findChild<PanneauClic *>("message_erreur");
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->isVisible());
}

TEST_F(PartiesTest, labelsAndLanesFromTheMenuBar)
{
    ouvre({genre::SANS_poule, 16, 1, {}});
    // One name only: the label becomes a space and the first player's name, on screen and in the
    // stored games alike.
    action("action_un_nom_seul");
    EXPECT_EQ(cellule(1, 2)->text(), " " + tour(0, 0)[0][champ::nom1A]);
    EXPECT_EQ(stocke()[0][0][0][champ::ref_au_tirageA], " " + tour(0, 0)[0][champ::nom1A]);
    EXPECT_EQ(m_fenetre->etat().ref_au_tirage(), "Un nom seul");

    ASSERT_TRUE(m_fenetre->etat().jeux_numerotes());
    EXPECT_TRUE(cellule(1, 7)->isVisible());
    EXPECT_EQ(cellule(1, 7)->text(), "1");
    // Hiding the lanes hides column 7 and writes the choice into the definitions stored under P.
    action("action_jeux_NON");
    EXPECT_FALSE(cellule(1, 7)->isVisible());
    EXPECT_FALSE(definitions_concours::jeux_numerotes(definitions_concours::lecture_definitions(P)));
    action("action_jeux_OUI");
    EXPECT_TRUE(cellule(1, 7)->isVisible());

    EXPECT_EQ(m_fenetre->affichage_clubs(), "NON");
    action("action_avec_clubs");
    EXPECT_EQ(m_fenetre->affichage_clubs(), "OUI");
}

TEST_F(PartiesTest, theMainMenuReopensTheCompetitionAsItIsStored)
{
    creneaux::enregistre_list_valeur("CLASSIQUE", creneaux::LIST_CASE_A_COCHER,
                                     {"X", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
    ouvre({genre::AVEC_poules, 14, 2, {}});
    // Three wins for team A, on games 0, 2 and 4, so the reopened window has results to match.
    for (int ligne : {1, 3, 5})
        clic(cellule(ligne, 2));
    const tot_datac joue = m_fenetre->etat().tot_list_datac_parties();

    action("action_concours_1");
    // Lets queued events run so the old window closes and the new one opens before the checks.
    laisse_passer();
    EXPECT_TRUE(m_fenetre.isNull());
    Parties *rouverte = nullptr;
    // The reopened window is found among visible top-level widgets, since the test holds no
    // pointer to it.
    for (QWidget *f : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<Parties *>(f); p && p->isVisible())
            rouverte = p;
    ASSERT_TRUE(rouverte);
    EXPECT_EQ(rouverte->etat().tot_list_datac_parties(), joue);
    EXPECT_EQ(rouverte->concours_courant_lettre(), 0);
    EXPECT_EQ(rouverte->num_tour_courant(), 0);
}

TEST_F(PartiesTest, theBankAndTheRegistrationsOpenOverTheGames)
{
    ouvre({genre::SANS_poule, 8, 1, {}});
    // True when a visible top-level widget inherits the named class, so a window opened by an
    // action is found without a pointer to it.
    const auto ouvert = [](const char *classe) {
        for (QWidget *f : QApplication::topLevelWidgets())
            if (f->inherits(classe) && f->isVisible())
                return true;
        return false;
    };
    action("action_ouvrir_banque");
    EXPECT_TRUE(ouvert("Tableur"));
    action("action_consultation_inscriptions");
    EXPECT_TRUE(ouvert("Inscriptions"));
    EXPECT_TRUE(m_fenetre->isVisible());
    EXPECT_FALSE(m_fenetre->findChild<PanneauClic *>("message_erreur"));
}

TEST_F(PartiesTest, theShownRoundIsPrintedAsAPdfOrOnThePrinter)
{
    // The stored date, its slashes turned into dashes, names the PDF folder checked below.
    creneaux::enregistre_list_valeur("CLASSIQUE", creneaux::LIST_DATES, {"05/07/2025"});
    QStringList ouverts;
    // Every path the window asks to open is recorded instead of opened, so the opening of the PDF
    // can be checked.
    Ouvreur::installeEnregistreur([&ouverts](const QString &path) { ouverts.append(path); });
    sans_imprimante();
    ouvre({genre::SANS_poule, 16, 2, {}});
    EXPECT_FALSE(w<QAction>("action_rapport_quart_finale")) << "simulated registrations: no umpire's summary";
    // Line B, round index 1, so the file is named B partie n° 2.
    m_fenetre->change_ligne(1);
    clic(w<QPushButton>("button_aval"));
    ASSERT_EQ(m_fenetre->num_tour_courant(), 1);

    action("action_imprimer_pdf");
    const QString pdf = paths().pdf() + QStringLiteral("/Concours 1 du 05-07-2025/B partie n° 2.pdf");
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(ouverts, QStringList{pdf});
    const QStringList pages = pagesPdf(pdf);
    ASSERT_FALSE(pages.isEmpty());
    // The first page carries line B's letter followed by that round's title.
    EXPECT_TRUE(pages[0].contains("B " + m_fenetre->etat().titre(1, 1)));
    EXPECT_FALSE(m_fenetre->findChild<PanneauClic *>("message_erreur"));

    action("action_imprimer_direct");
    // Direct printing asks the source once; with no printer it shows the error panel.
    EXPECT_EQ(imprimantes, 1);
    auto *message = m_fenetre->findChild<PanneauClic *>("message_erreur");
    ASSERT_TRUE(message) << "no printer is said";
    EXPECT_TRUE(message->isVisible());
}

TEST_F(PartiesTest, theUmpiresSummaryWaitsForTheFinal)
{
    sans_imprimante();
    // Marks the registrations as typed rather than simulated, which is what offers the umpire's
    // summary.
    ValueFile::write(P + "/inscriptions_non_simulee.pickle", QCborValue(true));
    ouvre({genre::SANS_poule, 8, 1, {}});
    action("action_rapport_quart_finale");
    auto *message = m_fenetre->findChild<QLabel *>("message_resultats_a_valider");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral(" TOUS LES RÉSULTATS DOIVENT ÊTRE VALIDÉS "));
    // 8 teams on one line and nothing played yet, so the summary only shows its warning, 37 pixels
    // down, and asks for no printer.
    EXPECT_EQ(message->y(), 37);
    EXPECT_EQ(imprimantes, 0);
    EXPECT_FALSE(m_fenetre->findChild<PanneauClic *>("message_erreur"));
    // After queued events run, the warning has removed itself.
    laisse_passer();
    EXPECT_FALSE(m_fenetre->findChild<QLabel *>("message_resultats_a_valider")) << "the message goes by itself";
}

// "Imprimer" offers the PDF and direct printouts, and the umpire's summary
// only for typed registrations, in a pool competition too. Neither the pool
// scorecards nor the licence hand-back panel is offered by a menu.
TEST_F(PartiesTest, printMenuOffersItsEntriesOnly)
{
    struct Cas
    {
        concours_test::demande d;
        bool tapees;
        QStringList entrees;
    };
    const QStringList base{QStringLiteral("IMPRIMER depuis un fichier PDF "), QStringLiteral("IMPRIMER direct ")};
    // The summary entry, after a separator, appears only with typed registrations; untyped, both
    // the one-line and the pool competition offer just the two printouts.
    const QList<Cas> cas{
        {{genre::SANS_poule, 8, 1, {}}, false, base},
        {{genre::SANS_poule, 8, 1, {}}, true, base + QStringList{"-", QStringLiteral("RAPPORT depuis 1/4 de FINALE")}},
        {{genre::AVEC_poules, 14, 2, {}},
         false,
         base},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.tapees);
        // The flag file is removed for each case so one case's typed registrations do not carry
        // into the next.
        QFile::remove(P + "/inscriptions_non_simulee.pickle");
        if (c.tapees)
            ValueFile::write(P + "/inscriptions_non_simulee.pickle", QCborValue(true));
        Parties *f = ouvre(c.d);
        auto *bouton = f->findChild<QToolButton *>(QStringLiteral("menu_Imprimer"));
        ASSERT_TRUE(bouton && bouton->menu());
        QStringList entrees;
        for (const QAction *a : bouton->menu()->actions())
            entrees.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(entrees, c.entrees);
        EXPECT_FALSE(f->findChild<QAction *>(QStringLiteral("action_remise_licences")));
        EXPECT_FALSE(f->findChild<QAction *>(QStringLiteral("action_cartons_poules")));
        // Each window is deleted and events run before the next draw is stored under the same P.
        delete f;
        laisse_passer();
    }
}

} // namespace fichier_PartiesTest
