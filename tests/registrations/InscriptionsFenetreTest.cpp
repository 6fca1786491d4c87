/*
 * These tests drive the registration window through the FenetreInscriptions fixture.
 * prepare_concours writes a competition, stocke_lignes seeds stored lines, and ouvre opens the
 * window in a given mode. tape, clic, double_clic, declenche, survole and laisse_passer then play
 * keys, clicks, menu actions, hovers and pending events. Each test then reads widgets by object
 * name, the stored lines, the side CBOR files or the SQLite draw store. The cases cover typing and
 * duplicate refusal, replacement, marks, strike-outs, late entries with and without a redraw,
 * read-only consultation, menus, hover hints, layout stability, forcing and the SUITE hand-over.
 */
#include "common/Confirmation.h"
#include "common/Couleurs.h"
#include "common/Messages.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"
#include "draw/fichiers_du_tirage.h"
#include "common/Pause.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "shell/creneaux.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/RacineTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QCborArray>
#include <QDir>
#include <QFile>
#include <QEnterEvent>
#include <QScrollBar>
#include <QMenu>
#include <QToolButton>
#include <QWheelEvent>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "registrations/fenetre_inscriptions.h"

namespace fichier_InscriptionsFenetreTest {

namespace {


// The names of team i as typed (prefixes included) and as registered.
QString tape_de(int i, int x)
{
    // For example, team 12's second name is "e12b".
    const QString nom = QStringLiteral("e%1%2").arg(i).arg(QChar(u'a' + x - 1));
    // Worked prefixes: 35 is a multiple of both 5 and 7, so team 35 types "!e35a" and "*e35b".
    // Team 18 types ":e18c".
    if (x == 1 && i % 5 == 0)
        return "!" + nom; // a shooter's mark means nothing under FÉMININ / MASCULIN: removed
    if (x == 2 && i % 7 == 0)
        return "*" + nom; // kept as typed in a team of chosen players
    if (x == 3 && i % 9 == 0)
        return ":" + nom;
    return nom;
}
QString inscrit_de(int i, int x)
{
    const QString nom = tape_de(i, x).toUpper();
    // The name is uppercased first, then a leading "!" or ":" is dropped while "*" stays. So
    // "!e35a" registers as "E35A" and "*e14b" as "*E14B".
    return nom.startsWith('!') || nom.startsWith(':') ? nom.mid(1) : nom;
}

// A first round of line A of `nb` games (teams 2g + 1 against 2g + 2) stored
// as drawn, read back as the games window gives it.
tot_datac stocke_un_tour(const QString &P, int nb)
{
    // Starts from an empty draw, so only round 0 is filled.
    tot_datac tirage = tot_datac_vide();
    tour_datac premier_tour;
    for (int g = 0; g < nb; ++g) {
        datac d = nouveau_datac();
        // Game g pits team 2g + 1 against 2g + 2; for example, g = 3 gives teams 7 and 8, with
        // order 3.
        d[champ::numEqA] = QString::number(2 * g + 1);
        d[champ::numEqB] = QString::number(2 * g + 2);
        d[champ::ordre] = QString::number(g);
        premier_tour.append(d);
    }
    tirage[0] = {premier_tour};
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).enregistre_tous_les_datac(tirage);
    // Records step 1 of the games as reached, so the window treats these lines as drawn.
    mode_etape::enregistre_etape_parties(P, {1});
    // The draw is read back from the store so that comparisons use its stored form, not the one
    // built here.
    return GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
}

// Takes the line by value and returns the struck-out copy: rank "=====", the four name fields as
// 25 "=", and TS and MP as "=".
QStringList radiee(QStringList l)
{
    l[0] = "=====";
    for (int x = 1; x <= 4; ++x)
        l[x] = QString(25, '=');
    l[champ_inscription::TS] = l[champ_inscription::MP] = "=";
    return l;
}

// 40 triplettes typed, a duplicate refused, a name replaced, marks, three
// strike-outs; then every mode opened again over what was stored.
TEST_F(FenetreInscriptions, QuaranteTriplettesPuisChaqueMode)
{
    // Triplettes are the default formation; seeds are turned on so the TS column exists.
    prepare_concours(P, {.tete_de_serie = "oui"});
    ouvre();
    ASSERT_TRUE(visible("WN"));
    EXPECT_EQ(w<QLabel>("label_titre_inscriptions_avec_concours_num")->text(), "INSCRIPTIONS CONCOURS N° 1");
    for (int i = 1; i <= 40; ++i) {
        // "e3b" is already registered as team 3's second name, so it is refused. Only the 20
        // finished teams are stored, the cursor goes back to name 1 and the box is emptied.
        if (i == 21) {
            tape("e3b");
            EXPECT_EQ(lignes_stockees(P).size(), 20);
            EXPECT_EQ(m_fenetre->etat().colonne_WN(), 1);
            EXPECT_TRUE(w<QLineEdit>("WN")->text().isEmpty());
        }
        for (int x = 1; x <= 3; ++x)
            tape(tape_de(i, x));
        // SUITE stays off with 5 complete teams and turns on at the sixth.
        if (i == 5) {
            EXPECT_FALSE(w<QPushButton>("ButtonOK_suite")->isEnabled());
        }
        if (i == 6) {
            EXPECT_TRUE(w<QPushButton>("ButtonOK_suite")->isEnabled());
        }
    }
    EXPECT_EQ(w<QLabel>("label_nb_inscriptions_valides")->text(), "40");
    EXPECT_EQ(cellule(10, 0)->text(), "41");

    // A line half typed, then abandoned by a double click on its number.
    tape("x1");
    tape("x2");
    // An unfinished team turns SUITE off again.
    EXPECT_FALSE(w<QPushButton>("ButtonOK_suite")->isEnabled());
    // A double click on the entry row's number drops the half-typed names.
    double_clic(cellule(10, 0));
    EXPECT_EQ(m_fenetre->etat().colonne_WN(), 1);
    EXPECT_EQ(cellule(10, 1)->text(), "");

    // Rows 0 to 9 show lines 31 to 40: a name replaced, fees and a seed marked.
    clic(cellule(0, 2));
    ASSERT_TRUE(visible("WModif"));
    EXPECT_EQ(w<QLineEdit>("WModif")->text(), "E31B");
    w<QLineEdit>("WModif")->clear();
    QTest::keyClicks(w<QLineEdit>("WModif"), "remplace");
    QTest::keyClick(w<QLineEdit>("WModif"), Qt::Key_Return);
    laisse_passer();
    EXPECT_FALSE(visible("WModif"));
    EXPECT_EQ(cellule(0, 2)->text(), "REMPLACE");
    for (int r = 0; r < 5; ++r)
        clic(cellule(r, champ_inscription::MP));
    clic(cellule(2, champ_inscription::TS));

    // Line 40 struck out alone.
    double_clic(cellule(9, 0));
    ASSERT_TRUE(visible("Frame_msg_supprimer_inscriptions"));
    clic(w("bouton_radier_OK"));
    EXPECT_EQ(cellule(9, 0)->text(), "=====");
    // Lines 1 to 2 struck out with the keyword.
    w<QScrollBar>("scroll_inscriptions")->setValue(0);
    laisse_passer();
    EXPECT_EQ(cellule(0, 1)->text(), "E1A");
    for (int delta : {-120, -120, 120}) {
        const QPointF point = cellule(3, 1)->geometry().center();
        QWheelEvent roulette(point, w("grille_inscriptions")->mapToGlobal(point), {}, {0, delta}, Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w("grille_inscriptions"), &roulette);
    }
    EXPECT_EQ(cellule(0, 1)->text(), "E2A");
    w<QScrollBar>("scroll_inscriptions")->setValue(0);
    double_clic(cellule(1, 0));
    ASSERT_TRUE(visible("Frame_msg_supprimer_inscriptions"));
    QTest::keyClicks(w<QLineEdit>("leurre_msg_supprimer_inscriptions"), "ziziduz ");
    EXPECT_EQ(w<QLabel>("msg_aide_supprimer")->text(), "SUPPRIMER 1 À 2");
    clic(w("bouton_radier_OK"));
    EXPECT_EQ(cellule(0, 0)->text(), "=====");
    // 40 teams minus the three struck out leaves 37.
    EXPECT_EQ(w<QLabel>("label_nb_inscriptions_valides")->text(), "37");

    declenche("action_fermer");
    // m_fenetre is a QPointer, so closing the window nulls it.
    EXPECT_TRUE(m_fenetre.isNull());

    // The store and the side files.
    QList<QStringList> attendues;
    QStringList joueurs;
    QCborMap equipes;
    for (int i = 1; i <= 40; ++i) {
        QStringList l = ligne_test(i, {inscrit_de(i, 1), inscrit_de(i, 2), inscrit_de(i, 3)});
        if (i == 31)
            l[2] = "REMPLACE";
        if (i >= 31 && i <= 35)
            l[champ_inscription::MP] = "X";
        if (i == 33)
            l[champ_inscription::TS] = "X";
        // The team dictionary keeps each team's names as registered, replacement included, even
        // for struck-out teams. Each entry is an array of the number, the three names and an empty
        // field.
        equipes[QString::number(i)] = QCborArray{QString::number(i), l[1], l[2], l[3], ""};
        // Struck-out teams add no players to the players' dictionary.
        if (i <= 2 || i == 40)
            l = radiee(l);
        else
            joueurs << l[1] << l[2] << l[3];
        attendues.append(l);
    }
    EXPECT_EQ(lignes_stockees(P), attendues);
    const QCborMap dico_joueurs = ValueFile::read(fichiers_inscriptions::chemin_dico_joueurs(P)).toMap();
    QStringList cles;
    for (auto it = dico_joueurs.cbegin(); it != dico_joueurs.cend(); ++it)
        cles.append(it.key().toString());
    // Both lists are sorted because the map's key order need not match typing order.
    cles.sort();
    joueurs.sort();
    EXPECT_EQ(cles, joueurs);
    EXPECT_EQ(ValueFile::read(fichiers_inscriptions::chemin_dico_Eq_tousjoueurs(P)).toMap(), equipes);

    // Normal mode again: the last lines, the marks, the next number.
    ouvre();
    EXPECT_EQ(w<QLabel>("label_nb_inscriptions_valides")->text(), "37");
    EXPECT_EQ(cellule(0, 0)->text(), "31");
    EXPECT_EQ(cellule(2, champ_inscription::TS)->text(), "X");
    EXPECT_EQ(cellule(4, champ_inscription::MP)->text(), "X");
    EXPECT_EQ(cellule(10, 0)->text(), "41");
    EXPECT_TRUE(w<QPushButton>("ButtonOK_suite")->isEnabled());
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w("ButtonOK_suite"), &entree);
    // The unpaid count is 37 valid teams minus the 5 marked MP, that is 32.
    EXPECT_EQ(w<QLabel>("msg_impayes")->text(), "Nb mises impayées: 32");
    EXPECT_EQ(m_fenetre->findChildren<QLabel *>("legende_edition").size(), 4);
    EXPECT_EQ(mode_etape::lecture_etape(P), "inscriptions");

    // Read only: the first lines, no entry box, RETOUR closes.
    ouvre(mode_etape::CONSULTATION);
    EXPECT_FALSE(visible("WN"));
    EXPECT_EQ(cellule(0, 0)->text(), "=====");
    EXPECT_EQ(cellule(2, 1)->text(), "E3A");
    EXPECT_EQ(w<QPushButton>("ButtonOK_suite")->text(), "RETOUR");
    EXPECT_EQ(w("fileMenu_quitter"), nullptr);
    // No editing hint in a window that edits nothing; the marks' legend stays.
    EXPECT_EQ(w("legende_edition"), nullptr);
    EXPECT_TRUE(visible("legendeP"));
    clic(w("ButtonOK_suite"));
    EXPECT_TRUE(m_fenetre.isNull());
    // Closing with RETOUR leaves the mode empty.
    EXPECT_EQ(mode_etape::lecture_mode(P), "");

    // A small draw of line A is stored; late entries of a pool structure with
    // two 3-team pools.
    const tot_datac stocke = stocke_un_tour(P, 20);

    // The last two arguments give two 3-team pools, so the late-entry quota is two teams, six
    // names.
    ouvre(mode_etape::APRES_COUP, "AVEC_poules", "3", stocke, 2);
    EXPECT_EQ(m_fenetre->tot_list_datac_parties(), stocke);
    EXPECT_EQ(w<QLabel>("label_msg_apres_coup")->text(), "MODE APRÈS COUP");
    EXPECT_TRUE(visible("avertissement_poules3"));
    EXPECT_EQ(w("fileMenu_tete_de_serie"), nullptr);
    clic(cellule(0, 1));
    EXPECT_FALSE(visible("WModif")); // drawn lines are locked
    // A drawn line cannot be struck out either.
    double_clic(cellule(1, 0));
    EXPECT_FALSE(visible("Frame_msg_supprimer_inscriptions"));
    for (const QString nom : {"t1", "t2", "t3", "u1", "u2", "u3"})
        tape(nom);
    EXPECT_FALSE(visible("WN")); // the quota is reached
    EXPECT_TRUE(w<QPushButton>("ButtonOK_suite")->isEnabled());
    EXPECT_EQ(w<QLabel>("label_msg_apres_coup")->text(), "Le cota des Inscriptions est atteint");
    // Late teams are not written to the lines file; they stay in the state's complementary list.
    EXPECT_EQ(lignes_stockees(P), attendues);
    QStringList questions;
    // Answers yes to every confirmation and records the question. Closing with pending late teams
    // must ask exactly once.
    Confirmation::installeReponse([&questions](const QString &q) {
        questions.append(q);
        return true;
    });
    declenche("action_fermer");
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(m_fenetre.isNull());

    ouvre(mode_etape::APRES_COUP, "AVEC_poules", "3", stocke, 2);
    // The two late teams survive the close and reopen, U1 shows on row 9, and the draw store is
    // untouched.
    EXPECT_EQ(m_fenetre->etat().listT_complementaire_apres_coup().size(), 2);
    EXPECT_EQ(cellule(9, 1)->text(), "U1");
    EXPECT_FALSE(visible("WN"));
    EXPECT_EQ(GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac(), stocke);
    declenche("action_fermer");

    // Late entries with a new draw: nothing locked, lines stored at once.
    ouvre(mode_etape::APRES_COUP_ET_RETIRAGE);
    EXPECT_EQ(w<QLabel>("label_msg_apres_coup")->text(), "MODE APRÈS COUP ET RETIRAGE");
    clic(cellule(0, 1));
    EXPECT_TRUE(visible("WModif"));
    // A double click on the edit box closes it without a change.
    double_clic(w("WModif"));
    for (const QString nom : {"v1", "v2", "v3"})
        tape(nom);
    attendues.append(ligne_test(41, {"V1", "V2", "V3"}));
    EXPECT_EQ(lignes_stockees(P), attendues);
    EXPECT_EQ(mode_etape::lecture_mode(P), "apres_coup_et_retirage");
}

TEST_F(FenetreInscriptions, MeleeTournanteMenusEtClubs)
{
    prepare_concours(P, {.composition = "Mêlées", .deroulement = "Mêlées tournantes"});
    QStringList a = ligne_test(1, {"A"}, "red");
    a[champ_inscription::club1] = "CLUB A";
    stocke_lignes(P, {a});
    // Fifteen slots with marks on 0, 2 and 3, so the competition menu lists numbers 1, 3 and 4.
    QStringList marques(15, QString(""));
    marques[0] = marques[2] = marques[3] = "X";
    creneaux::enregistre_list_valeur("CLASSIQUE", creneaux::LIST_CASE_A_COCHER, marques);
    ouvre();

    EXPECT_EQ(cellule(0, champ_inscription::TS), nullptr); // no seeded column in a mêlée
    EXPECT_EQ(w("fileMenu_tete_de_serie"), nullptr);
    // The "*" prefix is not shown in the cell; it turns the name red, and a red stored line
    // reopens in the edit box as "*A".
    tape("*b");
    EXPECT_EQ(cellule(1, 1)->text(), "B");
    EXPECT_EQ(cellule(1, 1)->palette().color(QPalette::WindowText), Couleurs::couleurX11("red"));
    clic(cellule(0, 1));
    EXPECT_EQ(w<QLineEdit>("WModif")->text(), "*A");
    double_clic(w("WModif"));
    EXPECT_FALSE(visible("WModif"));

    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Hovering a name shows its club until the clubs are made invisible.
    QCoreApplication::sendEvent(cellule(0, 1), &entree);
    EXPECT_TRUE(visible("lb_case_vision_club"));
    EXPECT_EQ(w<QLabel>("lb_case_vision_club")->text(), " CLUB A ");
    declenche("action_clubs_invisibles");
    QCoreApplication::sendEvent(cellule(0, 1), &entree);
    EXPECT_FALSE(visible("lb_case_vision_club"));

    // Choosing no bank writes "aucune" and changes the banner at once.
    declenche("action_banque_aucune");
    EXPECT_EQ(ValueFile::read(fichiers_inscriptions::chemin_banque_ref(P)).toString(), "aucune");
    EXPECT_EQ(w<QLabel>("text_ref_banque_pour_inscriptions")->text(), "AUCUNE BANQUE SÉLECTIONNÉE ");

    clic(w("fileMenu_precisions"));
    // A second click on the same menu does not add a second panel.
    clic(w("fileMenu_precisions"));
    EXPECT_EQ(m_fenetre->findChildren<PanneauClic *>("panneau_precisions").size(), 1);

    QStringList entrees;
    for (QAction *action : w<QToolButton>("fileMenu_concours")->menu()->actions())
        entrees.append(action->text());
    EXPECT_EQ(entrees, (QStringList{"CONCOURS n° 1", "CONCOURS n° 3", "CONCOURS n° 4", "NOUVEAU CONCOURS"}));
    // Starting a new competition closes this window and shows the top-level "gestion" window,
    // which the test closes.
    Paths::current().prepareProgramme();
    declenche("action_nouveau_concours");
    EXPECT_TRUE(m_fenetre.isNull());
    QWidget *menu = nullptr;
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        if (fenetre->objectName() == "gestion" && fenetre->isVisible())
            menu = fenetre;
    ASSERT_NE(menu, nullptr);
    menu->close();
    laisse_passer();
}

TEST_F(FenetreInscriptions, TeteDeSerieCacheSansEffacer)
{
    prepare_concours(P, {.formation = "Doublettes", .tete_de_serie = "oui"});
    QStringList l = ligne_test(1, {"A", "B"});
    l[champ_inscription::TS] = "X";
    stocke_lignes(P, {l});
    ouvre();
    EXPECT_TRUE(cellule(0, champ_inscription::TS)->isVisible());
    EXPECT_EQ(cellule(0, champ_inscription::TS)->text(), "X");
    // Turning seeds off hides the column and clears the legend, but the stored X stays.
    declenche("action_tete_de_serie_non");
    EXPECT_FALSE(cellule(0, champ_inscription::TS)->isVisible());
    EXPECT_EQ(w<QLabel>("legendeT")->text(), "");
    EXPECT_EQ(definitions_concours::lecture_definitions(P).value("tete de serie").toString(), "non");
    EXPECT_EQ(lignes_stockees(P).at(0).at(champ_inscription::TS), "X");
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Hovering the seed menu shows the current choice as a hint.
    QCoreApplication::sendEvent(w("fileMenu_tete_de_serie"), &entree);
    EXPECT_EQ(w<QLabel>("indice_menu")->text(), "NON");
    declenche("action_tete_de_serie_oui");
    EXPECT_TRUE(cellule(0, champ_inscription::TS)->isVisible());
    EXPECT_EQ(cellule(0, champ_inscription::TS)->text(), "X");
    // The hint follows the choice at once.
    EXPECT_EQ(w<QLabel>("indice_menu")->text(), "OUI");
}

TEST_F(FenetreInscriptions, SurvolDeSuiteNeDeplaceRien)
{
    prepare_concours(P, {.formation = "Doublettes"});
    QList<QStringList> lignes;
    for (int i = 1; i <= 12; ++i)
        lignes.append(ligne_test(i, {QStringLiteral("A%1").arg(i), QStringLiteral("B%1").arg(i)}));
    stocke_lignes(P, lignes);
    ouvre();
    laisse_passer();
    auto *suite = w<QPushButton>("ButtonOK_suite");
    ASSERT_TRUE(suite->isEnabled());
    // Maps a widget's rectangle into window coordinates, so any shift of a parent shows up too.
    const auto place = [this](const QString &nom) {
        QWidget *widget = w(nom);
        return QRect(widget->mapTo(m_fenetre, QPoint(0, 0)), widget->size());
    };
    const QRect grille = place("grille_inscriptions");
    const QRect bouton = place("ButtonOK_suite");
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Neither entering nor leaving SUITE may move the grid or the button.
    QCoreApplication::sendEvent(suite, &entree);
    laisse_passer();
    EXPECT_EQ(place("grille_inscriptions"), grille);
    EXPECT_EQ(place("ButtonOK_suite"), bouton);
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(suite, &sortie);
    laisse_passer();
    EXPECT_EQ(place("grille_inscriptions"), grille);
}

TEST_F(FenetreInscriptions, BarreDeDefilementRougeSurFondGris)
{
    prepare_concours(P, {.formation = "Doublettes"});
    QList<QStringList> lignes;
    for (int i = 1; i <= 40; ++i)
        lignes.append(ligne_test(i, {QStringLiteral("A%1").arg(i), QStringLiteral("B%1").arg(i)}));
    stocke_lignes(P, lignes);
    ouvre();
    auto *barre = w<QScrollBar>("scroll_inscriptions");
    ASSERT_NE(barre, nullptr);
    barre->setValue(0);
    // At value 0 the handle sits at the top: red 3 pixels from the top and the grey85 groove 3
    // pixels from the bottom.
    const QImage image = barre->grab().toImage();
    const int x = image.width() / 2;
    EXPECT_EQ(image.pixelColor(x, 3), Couleurs::couleurX11("red"));
    EXPECT_EQ(image.pixelColor(x, image.height() - 3), Couleurs::couleurX11("grey85"));
}

TEST_F(FenetreInscriptions, LegendeTeteDeSerieEntiereQuandOnLaChoisit)
{
    prepare_concours(P, {.formation = "Doublettes", .tete_de_serie = "non"});
    ouvre();
    EXPECT_EQ(w<QLabel>("legendeT")->text(), "");
    declenche("action_tete_de_serie_oui");
    const QLabel *legende = w<QLabel>("legendeT");
    EXPECT_EQ(legende->text(), " T = Tête de série");
    // The legend must be wide enough for its whole text once seeds are chosen.
    EXPECT_GE(legende->width(), legende->fontMetrics().horizontalAdvance(legende->text()));
}

} // namespace

namespace {

// Sends an enter event at (2, 2) or a leave event, then lets pending events run. The ASSERT only
// returns from this helper on a null widget.
void survole(QWidget *widget, bool entre)
{
    ASSERT_NE(widget, nullptr);
    if (entre) {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(widget, &e);
    } else {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &e);
    }
    laisse_passer();
}

} // namespace

// While the forcing table is open a double click on a rank strikes nothing
// out and the placed names stay; the "Forçage" hint tells the table's state;
// opening the table removes the unpaid hint beside SUITE.
TEST_F(FenetreInscriptions, ForcageOuvertLaRadiationNeFaitRien)
{
    prepare_concours(P, {.composition = "Mêlées"});
    QList<QStringList> lignes;
    for (int i = 1; i <= 12; ++i)
        lignes.append(ligne_test(i, {QStringLiteral("J%1").arg(i)}));
    stocke_lignes(P, lignes);
    ouvre();
    // The forcing hint exists only while hovered; on leave it is deleted, not just hidden.
    survole(w("fileMenu_FORCAGE"), true);
    ASSERT_NE(w<QLabel>("label_msg_forcage"), nullptr);
    EXPECT_EQ(w<QLabel>("label_msg_forcage")->text(),
              "Il faut sélectionner une Préférence\nQuadrettes ou Triplettes ou Doublettes");
    survole(w("fileMenu_FORCAGE"), false);
    EXPECT_EQ(w("label_msg_forcage"), nullptr);

    clic(w("case_melee_4_0")); // 6 doublettes
    // Hovering SUITE and leaving it shows the unpaid hint, which opening the forcing table must
    // then remove.
    survole(w("ButtonOK_suite"), true);
    survole(w("ButtonOK_suite"), false);
    ASSERT_TRUE(visible("msg_impayes"));
    declenche("action_forcage_oui");
    ASSERT_NE(m_fenetre->table_forcage(), nullptr);
    EXPECT_FALSE(visible("msg_impayes"));
    survole(w("fileMenu_FORCAGE"), true);
    EXPECT_EQ(w<QLabel>("label_msg_forcage")->text(), "Forçage ACTIF ");
    survole(w("fileMenu_FORCAGE"), false);

    // The first row's name and the second row's number are kept to check that neither changes.
    const QString nom = cellule(0, 1)->text();
    const QString numero = cellule(1, 0)->text();
    clic(cellule(0, 1));
    double_clic(cellule(1, 0));
    EXPECT_FALSE(visible("Frame_msg_supprimer_inscriptions"));
    ASSERT_NE(m_fenetre->table_forcage(), nullptr);
    // The clicked name goes into the forcing list, while the double-clicked rank stays registered
    // and numbered, and all 12 stay valid.
    EXPECT_EQ(m_fenetre->table_forcage()->list_forcage_inscriptions(), QStringList{nom});
    EXPECT_EQ(cellule(1, 0)->text(), numero);
    EXPECT_EQ(lignes_stockees(P).at(numero.toInt() - 1).at(champ_inscription::rang), numero);
    EXPECT_EQ(m_fenetre->etat().nb_inscriptions_valides(), 12);
}

// A rotating mêlée keeps its balancing in view once the balancing box is
// gone; the note "Minimum 11 joueurs " explains itself under the pointer.
TEST_F(FenetreInscriptions, MeleeTournanteRappelEquilibrageEtMinimum)
{
    prepare_concours(P, {.composition = "Mêlées", .deroulement = "Mêlées tournantes"});
    ouvre();
    auto *rappel = w<QLabel>("label_rappel_equilibrage");
    ASSERT_NE(rappel, nullptr);
    EXPECT_EQ(rappel->text(), "FÉMININ / MASCULIN");
    // The reminder follows the balancing option chosen.
    clic(w("texte_equilibrage_2"));
    EXPECT_EQ(rappel->text(), "TIREUR / MILIEU / POINTEUR");
    // The first typed name removes the balancing box, and the reminder keeps its text.
    tape("A");
    EXPECT_FALSE(visible("support_frame_equilibrage"));
    EXPECT_TRUE(rappel->isVisible());
    EXPECT_EQ(rappel->text(), "TIREUR / MILIEU / POINTEUR");
    // Nothing shown lies under the reminder.
    for (QWidget *x : m_fenetre->findChildren<QWidget *>())
        if (x != rappel && x->isVisible() && (qobject_cast<QLabel *>(x) || qobject_cast<QAbstractButton *>(x))
            && !x->property("text").toString().trimmed().isEmpty()) {
            EXPECT_FALSE(QRect(x->mapTo(m_fenetre, QPoint()), x->size()).intersects(rappel->geometry()))
                << qPrintable(x->objectName());
        }

    survole(w("label_nb_mini_MT"), true);
    auto *msg = w<QLabel>("msg_nb_mini_MT");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->text(), "Le nombre de parties proposés s'avère à priori \"élevé\"\n"
                           "Cependant il autorise un nombre maximun de parties\n"
                           "procurant ainsi plus de satisfactions malgré les \n"
                           "redondences d'adversaires. C'est vous qui voyez ...");
    // The explanation opens below its label, not over it.
    EXPECT_GE(msg->y(), w("label_nb_mini_MT")->geometry().bottom());
    survole(w("label_nb_mini_MT"), false);
    EXPECT_EQ(w("msg_nb_mini_MT"), nullptr);
}

// The grid's column spacing follows the competition and the seeds setting.
TEST_F(FenetreInscriptions, EspacementDesColonnesSelonTeteDeSerie)
{
    // recale_avec_repadx gives the spacing of the 8 grid columns, the last being the scroll bar.
    // Seeds shift where the spacing falls.
    EXPECT_EQ(recale_avec_repadx({.composition = "Mêlées"}, false), (QList<int>{1, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(recale_avec_repadx({.composition = "Choisies", .formation = "TRIPLETTES"}, true),
              (QList<int>{1, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(recale_avec_repadx({.composition = "Choisies", .formation = "Tête à tête"}, false),
              (QList<int>{1, 0, 0, 0, 0, 0, 1, 0}));

    prepare_concours(P, {.formation = "Doublettes", .tete_de_serie = "non"});
    stocke_lignes(P, {ligne_test(1, {"A", "B"})});
    ouvre();
    auto *grille = qobject_cast<QGridLayout *>(w("grille_inscriptions")->layout());
    ASSERT_NE(grille, nullptr);
    // Each column is wider than its cells by the spacing on both sides.
    const auto marges = [&] {
        QList<int> m;
        for (int c = 0; c < 7; ++c) {
            QLabel *cell = cellule(0, c);
            m.append(cell && !cell->isHidden() ? (grille->columnMinimumWidth(c) - cell->width()) / 2 : -1);
        }
        m.append((grille->columnMinimumWidth(7) - w("scroll_inscriptions")->width()) / 2);
        return m;
    };
    EXPECT_EQ(marges(), (QList<int>{1, 0, 1, -1, -1, -1, 0, 1}));
    declenche("action_tete_de_serie_oui");
    // With seeds on, column 5 appears and the spacings move one column right.
    EXPECT_EQ(marges(), (QList<int>{1, 0, 1, -1, -1, 0, 1, 0}));
}

// A refusal stays until the organizer acts, in every grid (simple and
// rotating mêlées, chosen doublettes): the events let through with every
// pause and timed message at a scale of 0 (each then at its end) leave it
// shown, its entry box showing what it holds, empty; the next key typed
// there takes it away and shows in the box, as a click does; in the edit
// box over a registered name, the cell shows the name it still holds.
TEST_F(FenetreInscriptions, UnRefusResteJusquALaToucheSuivanteDansChaqueGrille)
{
    const DefinitionTest grilles[] = {
        {.composition = "Mêlées", .formation = "Triplettes", .equilibrage = "SANS équilibrage"},
        {.composition = "Mêlées", .deroulement = "Mêlées tournantes", .equilibrage = "SANS équilibrage"},
        {.composition = "Choisies", .formation = "Doublettes"},
    };
    for (const DefinitionTest &d : grilles) {
        SCOPED_TRACE(qPrintable(d.composition + " " + d.formation + " " + d.deroulement));
        // The registrations file is removed so each grid starts empty.
        QFile::remove(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
        prepare_concours(P, d);
        ouvre();
        auto *wn = w<QLineEdit>("WN");
        tape("durand luc");
        tape("ZOLA PAUL");
        const bool melee = d.composition == "Mêlées";
        // "DURAND LUC" matches the first name once uppercased, so it is refused as already
        // registered at rank 1.
        tape("DURAND LUC");
        // Each pass lets the events through; since pauses run at a scale of 0, every timer reaches
        // its end within these passes.
        for (int k = 0; k < 5; ++k)
            laisse_passer();
        ASSERT_TRUE(visible("msg_deja_inscrit"));
        EXPECT_EQ(w<QLabel>("msg_deja_inscrit")->text(), "Déjà inscrit Rang 1 colonne Nom1");
        EXPECT_EQ(wn->text(), "");
        EXPECT_EQ(m_fenetre->etat().colonne_WN(), 1);
        // Return alone changes nothing: it stays.
        QTest::keyClick(wn, Qt::Key_Return);
        laisse_passer();
        EXPECT_TRUE(visible("msg_deja_inscrit"));
        QTest::keyClick(wn, Qt::Key_M);
        laisse_passer();
        EXPECT_FALSE(visible("msg_deja_inscrit"));
        EXPECT_EQ(wn->text(), "M");
        wn->clear();

        // Over a registered name: the edit box closes on the cell's own name.
        clic(cellule(melee ? 1 : 0, melee ? 1 : 2));
        auto *modif = w<QLineEdit>("WModif");
        ASSERT_TRUE(modif->isVisible());
        modif->selectAll();
        QTest::keyClicks(modif, "durand luc");
        QTest::keyClick(modif, Qt::Key_Return);
        for (int k = 0; k < 5; ++k)
            laisse_passer();
        ASSERT_TRUE(visible("msg_deja_inscrit"));
        EXPECT_FALSE(modif->isVisible());
        EXPECT_EQ(cellule(melee ? 1 : 0, melee ? 1 : 2)->text(), "ZOLA PAUL");
        // A click elsewhere in the window also dismisses the refusal.
        clic(w("label_titre_inscriptions_avec_concours_num"));
        EXPECT_FALSE(visible("msg_deja_inscrit"));
        // A mêlée stores one line per name, so 2 lines; doublettes store 1.
        EXPECT_EQ(lignes_stockees(P).size(), melee ? 2 : 1);
    }
}

// SUITE hands nothing over while something typed is not validated: with the
// late-entry quota reached, a late team's correction left in the edit box
// shows "Surveiller vos entrées", keeps the window and the name as it was.
// After the draw of a rotating mêlée SUITE has nothing to hand over and
// says nothing.
TEST_F(FenetreInscriptions, SuiteAvecUneCorrectionNonValideeNeTransmetRien)
{
    prepare_concours(P);
    QList<QStringList> lignes;
    for (int i = 1; i <= 12; ++i)
        lignes.append(ligne_test(i, {QStringLiteral("A%1").arg(i), QStringLiteral("B%1").arg(i), QStringLiteral("C%1").arg(i)}));
    stocke_lignes(P, lignes);
    // Twelve triplettes drawn as 6 games, with one 3-team pool, so one late team fills the quota.
    ouvre(mode_etape::APRES_COUP, "AVEC_poules", "3", stocke_un_tour(P, 6), 1);
    for (const QString nom : {"tard1", "tard2", "tard3"})
        tape(nom);
    ASSERT_TRUE(m_fenetre->etat().cota_apres_coup_poules_atteint());
    QLabel *tard2 = nullptr;
    // Searches the visible rows for the late team's second name.
    for (int r = 0; r < 10 && !tard2; ++r)
        if (cellule(r, 2) && cellule(r, 2)->text() == "TARD2")
            tard2 = cellule(r, 2);
    ASSERT_NE(tard2, nullptr);
    clic(tard2);
    auto *modif = w<QLineEdit>("WModif");
    ASSERT_TRUE(modif->isVisible());
    modif->selectAll();
    // The correction is typed but never validated with Return.
    QTest::keyClicks(modif, "corrige");

    // SUITE's hand-over is called directly, not through the button.
    m_fenetre->suite_etape_cible();
    EXPECT_NE(w<QLabel>("msg_surveiller_vos_entrees"), nullptr);
    laisse_passer();
    ASSERT_FALSE(m_fenetre.isNull());
    EXPECT_TRUE(m_fenetre->isVisible());
    EXPECT_EQ(m_fenetre->etat().listT_complementaire_apres_coup().value(0).value(2), "TARD2");
    // Nothing is handed over: the complementary file to record is not written.
    EXPECT_FALSE(QFile::exists(QDir(P).filePath(fichiers_du_tirage::COMPLEMENTAIRE_A_ENREGISTRER)));

    prepare_concours(P, {.composition = "Mêlées", .deroulement = "Mêlées tournantes"});
    ouvre(mode_etape::APRES_COUP);
    // A rotating mêlée in late mode has nothing to hand over, so no error message is raised.
    m_fenetre->suite_etape_cible();
    laisse_passer();
    ASSERT_FALSE(m_fenetre.isNull());
    EXPECT_TRUE(m_fenetre->isVisible());
    EXPECT_EQ(w("message_erreur"), nullptr);
}

// SUITE of a rotating mêlée draws its rounds, writes the formation PDF of
// each, not opened, and opens its games; without the competition's date no
// PDF is written and the games window that opens says why.
TEST_F(FenetreInscriptions, SuiteDUneMeleeTournanteEcritLesPdfDeSesParties)
{
    const QString pdf = paths().pdf() + "/Concours 1 du 02-09-2024/formation Partie%1.pdf";
    // The same flow runs first without a competition date, then with one.
    for (const bool datee : {false, true}) {
        SCOPED_TRACE(datee);
        prepare_concours(P, {.composition = "Mêlées", .deroulement = "Mêlées tournantes"},
                         mode_etape::INSCRIPTIONS);
        QList<QStringList> lignes;
        for (int i = 1; i <= 12; ++i)
            lignes.append(ligne_test(i, {QStringLiteral("J%1").arg(i)}));
        QFile::remove(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
        stocke_lignes(P, lignes);
        if (datee)
            creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_DATES,
                                             QStringList(15, QStringLiteral("02/09/2024")));
        ouvre();
        // Picks 6 doublettes before pressing SUITE.
        clic(w("case_MT_D_0_0")); // 6 doublettes
        clic(w("ButtonOK_suite"));
        QWidget *parties = nullptr;
        // The games window is found among the top-level windows by its class name.
        for (QWidget *fenetre : QApplication::topLevelWidgets())
            if (fenetre->inherits("Parties_a_points") && fenetre->isVisible())
                parties = fenetre;
        ASSERT_NE(parties, nullptr);
        QStringList message;
        // Collects the texts of the labels whose parent is the error message frame.
        for (QLabel *l : parties->findChildren<QLabel *>())
            if (l->parent() && l->parent()->objectName() == "message_erreur")
                message.append(l->text());
        // One PDF is expected for each round in the stored rotating-mêlée formation.
        const int nb_tours = int(lecture_formation_melees_MT(P).size());
        ASSERT_GT(nb_tours, 0);
        if (datee) {
            EXPECT_TRUE(message.isEmpty()) << message.join(' ').toStdString();
            for (int k = 1; k <= nb_tours; ++k)
                EXPECT_TRUE(QFile::exists(pdf.arg(k))) << k;
        } else {
            EXPECT_TRUE(message.join(' ').contains("La date du concours n° 1 est introuvable"))
                << message.join(' ').toStdString();
            EXPECT_FALSE(QFile::exists(pdf.arg(1)));
        }
        // The games window is a top-level widget that no parent owns, so the test deletes it.
        delete parties;
        laisse_passer();
    }
}

} // namespace fichier_InscriptionsFenetreTest
