// Mêlées from typed registrations through the sizing panels, SUITE and the
// formation window to the structure draw or the games-to-points window.
#include "banks/incompatibles.h"
#include "common/Confirmation.h"
#include "common/Couleurs.h"
#include "common/Hasard.h"
#include "common/Ouvreur.h"
#include "draw/_CAS_MULTIPLES_avec_cadrage.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "formation/_FORMATION_MELEES.h"
#include "formation/fenetre_formation_test.h"
#include "formation/fichiers_formation.h"
#include "formation/inscriptions_test.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "games/_PARTIES.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/creneaux.h"
#include "shell/ecrans_suivants.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/fichiers_datac.h"
#include "support/Clignotement.h"
#include "support/EcranTemporaire.h"
#include "support/LecturePdf.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace fichier_FormationFenetreTest {

namespace {

// Fixture that gives each test the folder of "CLASSIQUE" competition 1 with one real date, records
// file openings instead of performing them, answers every confirmation yes and fixes the random
// seed.
class FenetreFormation : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        // The base setup runs first; P is built from paths() afterwards.
        EcranTemporaire::SetUp();
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
        // Fifteen date slots; only the first is real, and the PDF folder "Concours 1 du
        // 02-09-2024" checked later comes from it.
        QStringList dates(15, QStringLiteral(". . /. . /. . . ."));
        dates[0] = QStringLiteral("02/09/2024");
        creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_DATES, dates);
        // Opened files are only recorded, so tests check m_ouverts for which PDFs would open.
        Ouvreur::installeEnregistreur([this](const QString &f) { m_ouverts.append(f); });
        // Every question is answered yes unless a test installs its own answer.
        Confirmation::installeReponse([](const QString &) { return true; });
        // Seed 7 makes the draws repeatable from run to run.
        Hasard::graine(7);
    }
    void TearDown() override
    {
        // Screens close while the yes answer is still installed, so questions asked on closing do
        // not block.
        ferme_les_ecrans();
        // Drops any target factory a test registered.
        ecrans_suivants::restaure();
        Confirmation::installeReponse(nullptr);
        Ouvreur::installeEnregistreur(nullptr);
        EcranTemporaire::TearDown();
    }

    // Types n players: every fifth a woman ("*"), every seventh a pointer (":").
    static void inscrit(Inscriptions *f, int n)
    {
        // Names are typed into the WN field one at a time, each confirmed by Return.
        auto *wn = f->findChild<QLineEdit *>("WN");
        for (int i = 1; i <= n; ++i) {
            // The %5 test comes first, so 35 gets "*", not ":"; e.g. 10 gets "*" and 14 gets ":".
            const QString prefixe = i % 5 == 0 ? "*" : i % 7 == 0 ? ":" : "";
            // Names are zero-padded to two digits (joueur05), matching the JOUEUR%1 checks of
            // chaque_joueur_une_fois.
            QTest::keyClicks(wn, prefixe + QStringLiteral("joueur%1").arg(i, 2, 10, QChar('0')));
            QTest::keyClick(wn, Qt::Key_Return);
        }
        // Lets pending events run so the counts and panels update before the caller reads them.
        laisse_passer();
    }

    // The structure chooser shown: CAS 1 of family 1 selected, then GO TIRAGE.
    static void tire_cas_1()
    {
        auto *g = ecran<Graphique>();
        ASSERT_NE(g, nullptr);
        // The case is shown before it is clicked.
        g->montre_cas(1);
        g->clic_cas(1);
        clic(g->findChild<QPushButton *>("GO_TIRAGE"));
    }
    // The games window is not opened: what the draw hands it is kept in `parties`.
    static void retient_parties(ecrans_suivants::Demande &parties)
    {
        // Copies the request into the caller's variable and returns an empty screen; the capture
        // is by reference, so the variable must outlive the registration until restaure.
        ecrans_suivants::enregistre(ecrans_suivants::Cible::Parties, [&parties](const ecrans_suivants::Demande &dm) {
            parties = dm;
            return new Ecran();
        });
    }
    // A late-entry registration window: the players joueur<premier> to
    // joueur<dernier> typed, then SUITE, which must be enabled; the formation
    // window it opens.
    static Formations_affichee *suite_avec_retardataires(Inscriptions *tard, int premier, int dernier)
    {
        // The window is prepared before typing, as for a fresh registration window.
        tard->commandement();
        auto *wn = tard->findChild<QLineEdit *>("WN");
        for (int i = premier; i <= dernier; ++i) {
            // Not zero-padded here, which matches the padded form only for numbers of 10 and more.
            QTest::keyClicks(wn, QStringLiteral("joueur%1").arg(i));
            QTest::keyClick(wn, Qt::Key_Return);
        }
        laisse_passer();
        auto *suite = tard->findChild<QPushButton *>("ButtonOK_suite");
        // EXPECT, not ASSERT, so the helper still returns; the caller asserts on the window it
        // gets.
        EXPECT_TRUE(suite->isEnabled());
        clic(suite);
        return ecran<Formations_affichee>();
    }

    // The row of the simple mêlée panel that makes `premier` teams of its
    // first kind and `second` of the other for n players; -1 when none does.
    static int rangee_melee(int n, int premier, int second)
    {
        // Six rows are scanned, and the first row matching both counts wins.
        for (int r = 0; r < 6; ++r)
            if (choix_melees::rangees_melees_simples(n)[r].premier == premier
                && choix_melees::rangees_melees_simples(n)[r].second == second)
                return r;
        return -1;
    }
    // The registration window of a simple mêlée in elimination, without
    // balancing, opened on P.
    Inscriptions *ouvre_melee_simple()
    {
        DefinitionTest d;
        d.composition = definitions_concours::MELEES;
        d.deroulement = definitions_concours::NEANT;
        d.equilibrage = "SANS équilibrage";
        // The definition is written before the window opens on P, so the window reads it.
        prepare_concours(P, d);
        auto *ins = new Inscriptions(QString(), P);
        ins->commandement();
        return ins;
    }
    // A simple mêlée of n typed players drawn from row `rangee` of its panel,
    // through the formation window and CAS 1 of the structure chooser.
    void tire_melee_simple(int n, int rangee)
    {
        Inscriptions *ins = ouvre_melee_simple();
        inscrit(ins, n);
        // Column 1 of the chosen row selects that split of teams.
        clic(ins->findChild<QLabel *>(QStringLiteral("case_melee_%1_1").arg(rangee)));
        clic(ins->findChild<QPushButton *>("ButtonOK_suite"));
        // SUITE of the formation window opens the structure chooser that tire_cas_1 expects.
        clic(ecran<Formations_affichee>()->findChild<QPushButton *>("bouton_suite"));
        tire_cas_1();
    }

    QString P;
    QStringList m_ouverts;
};

// Each name of `equipes` once, all of `attendus` there.
void chaque_joueur_une_fois(const formation &equipes, int n)
{
    // Collects every name of every team; the total must equal n.
    QStringList noms;
    for (const lineFormation &e : equipes)
        noms += noms_de_lineFormation(e);
    EXPECT_EQ(noms.size(), n);
    // With the total equal to n, each of the n padded names appearing exactly once leaves no room
    // for any other name.
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(noms.count(QStringLiteral("JOUEUR%1").arg(i, 2, 10, QChar('0'))), 1) << i;
}

} // namespace

TEST_F(FenetreFormation, MeleeSimpleDe37JoueursJusquAuTirageDeLaStructure)
{
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    d.deroulement = definitions_concours::NEANT;
    // Gender balancing, with registration markers giving every fifth player as a woman.
    d.equilibrage = "FÉMININ / MASCULIN";
    prepare_concours(P, d);
    // JOUEUR10 and JOUEUR11 must never share a team, checked on each team below.
    enregistre_list_noms_incompatibles({{"JOUEUR10", "JOUEUR11"}});
    ecrans_suivants::Demande parties;
    retient_parties(parties);

    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    auto *suite = ins->findChild<QPushButton *>("ButtonOK_suite");
    inscrit(ins, 37);
    EXPECT_EQ(ins->findChild<QLabel *>("lb_nb_joueurs_gestion_melees")->text(), "37");
    // SUITE stays off until a split of teams is picked.
    EXPECT_FALSE(suite->isEnabled());
    // Row 3: 11 triplettes and 2 doublettes.
    EXPECT_EQ(ins->findChild<QLabel *>("case_melee_3_0")->text(), "11");
    clic(ins->findChild<QLabel *>("case_melee_3_1"));
    EXPECT_TRUE(suite->isEnabled());
    EXPECT_EQ(ins->findChild<QLabel *>("tit_selection_equilibre")->text(), "11  Triplettes  et  2  Doublettes");
    // The balancing is locked once players are registered.
    clic(ins->findChild<QWidget *>("texte_equilibrage_3"));
    EXPECT_EQ(definitions_concours::texte(definitions_concours::lecture_definitions(P), "equilibrage_melees"),
              "FÉMININ / MASCULIN");

    // Forcing: a triplette of three names of the grid and a doublette of two.
    auto *forcage = ins->findChild<QToolButton *>("fileMenu_FORCAGE");
    ASSERT_TRUE(forcage && forcage->isEnabled());
    declenche(ins, "action_forcage_oui");
    ASSERT_NE(ins->table_forcage(), nullptr);
    // SUITE is off while forcing is in progress.
    EXPECT_FALSE(suite->isEnabled());
    QStringList forces;
    // The first five names of the grid are forced: three for the first team and two for the
    // second.
    for (int r = 0; r < 5; ++r) {
        auto *c = ins->findChild<QLabel *>(QStringLiteral("case_%1_1").arg(r));
        // The registration marker is stripped so the names compare with the team names.
        forces.append(c->text().remove(QRegularExpression("^[*:!]")));
        clic(c);
    }
    // Makes the second forced team a doublette, so it holds forces[3] and forces[4].
    clic(ins->findChild<QLabel *>("case_forcage_1_2")); // the second team is a doublette
    auto *valide = ins->findChild<QPushButton *>("Button_valide_forcage");
    ASSERT_TRUE(valide->isEnabled());
    clic(valide);

    auto *f = ecran<Formations_affichee>();
    ASSERT_NE(f, nullptr);
    // The registration window closes once the formation window opens.
    EXPECT_TRUE(!ecran<Inscriptions>());
    const formation equipes = f->equipes_affichees();
    // 11 triplettes and 2 doublettes give 13 teams.
    ASSERT_EQ(equipes.size(), 13);
    chaque_joueur_une_fois(equipes, 37);
    bool triplette = false, doublette = false;
    for (const lineFormation &e : equipes) {
        const QStringList noms = noms_de_lineFormation(e);
        triplette |= noms == forces.mid(0, 3);
        doublette |= noms == forces.mid(3, 2);
        EXPECT_FALSE(noms.contains("JOUEUR10") && noms.contains("JOUEUR11"));
    }
    EXPECT_TRUE(triplette);
    EXPECT_TRUE(doublette);
    EXPECT_EQ(f->NB_COLONNES_NOM(), 4);

    // The grid scrolls by the wheel over 13 rows: 13 teams fit.
    EXPECT_EQ(f->findChild<QLabel *>("case_12_0")->text(), "13");

    // SUITE: the PDF written (not opened), the structure chooser opened.
    clic(f->findChild<QPushButton *>("bouton_suite"));
    // Nothing opened: the PDF is only written on SUITE.
    EXPECT_TRUE(m_ouverts.isEmpty());
    const QString pdf = paths().pdf() + "/Concours 1 du 02-09-2024/formation.pdf";
    ASSERT_TRUE(QFile::exists(pdf));
    // Every player's name and the title must be in the PDF text.
    const QString texte = pagesPdf(pdf).join("\n");
    for (const lineFormation &e : equipes)
        for (const QString &n : noms_de_lineFormation(e))
            EXPECT_TRUE(texte.contains(n)) << qPrintable(n);
    EXPECT_TRUE(texte.contains("FORMATION DES ÉQUIPES"));
    // The stored formation equals the teams shown.
    EXPECT_EQ(lecture_formation_melee_simple(P), equipes);

    tire_cas_1();
    ASSERT_FALSE(parties.tot_list_datac_parties.isEmpty());
    QStringList numeros;
    for (const datac &partie : parties.tot_list_datac_parties[0][0])
        for (int cote : {0, champ::B})
            if (!partie.value(cote).trimmed().isEmpty() && partie.value(cote).trimmed() != IMPAIR)
                numeros.append(partie.value(cote).trimmed());
    // Both lists are sorted as strings, so "10" sorts before "2" on each side alike.
    numeros.sort();
    QStringList attendus;
    for (int i = 1; i <= 13; ++i)
        attendus.append(QString::number(i));
    attendus.sort();
    // Every team 1 to 13 plays exactly once in round 0.
    EXPECT_EQ(numeros, attendus);
}

TEST_F(FenetreFormation, MeleeTournanteDe26JoueursVersLaFenetreDesPartiesAPoints)
{
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    d.deroulement = "Mêlées tournantes";
    d.equilibrage = "SANS équilibrage";
    prepare_concours(P, d);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    auto *suite = ins->findChild<QPushButton *>("ButtonOK_suite");
    inscrit(ins, 26);
    EXPECT_FALSE(suite->isEnabled());
    // Picking a rotating-mêlée option sets choix_MT and enables SUITE.
    clic(ins->findChild<QLabel *>("case_MT_T_0_1"));
    ASSERT_TRUE(ins->choix_MT().has_value());
    EXPECT_TRUE(suite->isEnabled());
    EXPECT_FALSE(ins->findChild<QLabel *>("label_renseigne_QTD")->text().isEmpty());

    // SUITE stores the rounds and hands them over to the games-to-points
    // window as one line.
    ecrans_suivants::Demande demande;
    // The points window is not opened; its request is captured for the checks.
    ecrans_suivants::enregistre(ecrans_suivants::Cible::Parties_a_points, [&](const ecrans_suivants::Demande &dm) {
        demande = dm;
        return new Ecran();
    });
    clic(suite);
    const formations_MT tours = lecture_formation_melees_MT(P);
    ASSERT_FALSE(tours.isEmpty());
    // In every stored round each of the 26 players is in exactly one team.
    for (const formation &tour : tours)
        chaque_joueur_une_fois(tour, 26);
    const tot_datac lu = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    // The database holds one stored round per formation round.
    EXPECT_EQ(lu[0].size(), tours.size());
    EXPECT_FALSE(ecran<Inscriptions>());
    // All rounds arrive as a single line.
    ASSERT_EQ(demande.tot_list_datac_parties.size(), 1);
    EXPECT_EQ(demande.tot_list_datac_parties[0].size(), lecture_formation_melees_MT(P).size());
    EXPECT_EQ(demande.tot_list_titres.size(), 3);
    EXPECT_EQ(demande.tot_list_titres[0].size(), 16);
}

// Without a stand-in, the rounds open in the program's own points window.
TEST_F(FenetreFormation, MeleeTournanteOuverteDansLaFenetreDesPartiesAPoints)
{
    // No target is registered in this test, so SUITE opens the program's own points window.
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    d.deroulement = "Mêlées tournantes";
    d.equilibrage = "SANS équilibrage";
    prepare_concours(P, d);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    inscrit(ins, 26);
    clic(ins->findChild<QLabel *>("case_MT_T_0_1"));
    clic(ins->findChild<QPushButton *>("ButtonOK_suite"));
    EXPECT_FALSE(ecran<Inscriptions>());
    ASSERT_TRUE(ecran<Parties_a_points>());
}

TEST_F(FenetreFormation, ConsultationRechercheEtRetour)
{
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    prepare_concours(P, d);
    QCborMap def = definitions_concours::lecture_definitions(P);
    // Four name columns, so names sit in columns 1 to 3 of the grid.
    def[definitions_concours::cle::NB_COLONNES_tableau_melees] = 4;
    definitions_concours::enregistre_definitions(P, def);
    formation equipes;
    for (int i = 1; i <= 20; ++i) {
        lineFormation e = nouvelle_lineFormation(i);
        e[1] = QStringLiteral("NOM%1").arg(i, 2, 10, QChar('0'));
        // Only team 16 has an accented surname, the one the search must find.
        e[2] = i == 16 ? QStringLiteral("Dupré") : QStringLiteral("B%1").arg(i);
        e[3] = QStringLiteral("C%1").arg(i);
        equipes.append(e);
    }
    enregistre_formation_melee_simple(P, equipes);
    // The "apres_coup" mode makes SUITE read RETOUR and hides the Banque menu.
    mode_etape::enregistre_mode(P, QStringLiteral("apres_coup"));

    auto *f = formation_en_consultation(P);
    EXPECT_EQ(f->findChild<QPushButton *>("bouton_suite")->text(), "RETOUR");
    EXPECT_EQ(f->findChild<QWidget *>("menu_Banque"), nullptr);
    EXPECT_EQ(f->equipes_affichees().size(), 20);
    EXPECT_EQ(f->findChild<QLabel *>("case_0_1")->text(), "NOM01");

    // Search: without regard to case or accents, the grid scrolls to the team.
    f->Button3_self();
    auto *entree = f->findChild<QLineEdit *>("entry_recherche_nom");
    // Typed without the accent and in lower case.
    QTest::keyClicks(entree, "dupre");
    laisse_passer();
    auto *liste = f->findChild<QListWidget *>("liste_recherche_nom");
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), "Dupré");
    // The found name flashes ivory on black, then looks as it did.
    auto *trouvee = f->findChild<QLabel *>("case_12_2");
    const Clignotement vu = observe_clignotement(trouvee, [f] { f->choisit_nom(0); });
    EXPECT_EQ(f->premier(), 3);
    EXPECT_EQ(trouvee->text(), "Dupré");
    EXPECT_TRUE(vu.vu_en("ivory", "black"));
    // Redrawing the grid at the same position must give the same image as after the flash.
    f->derouler_grille_formations(3); // drawn afresh: the cell's own look
    EXPECT_EQ(vu.apres, trouvee->grab().toImage());
    // Less than a third of the cell is black once the flash is over.
    EXPECT_LT(compte_pixels(vu.apres, "black"), vu.apres.width() * vu.apres.height() / 3);

    // Imprimer: the PDF opened in the viewer.
    declenche(f, "action_imprimer_pdf");
    // Exactly one file is opened, the formation PDF.
    ASSERT_EQ(m_ouverts.size(), 1);
    EXPECT_TRUE(m_ouverts[0].endsWith("Concours 1 du 02-09-2024/formation.pdf"));

    clic(f->findChild<QPushButton *>("bouton_suite"));
    // RETOUR clears the mode and closes the window.
    EXPECT_EQ(mode_etape::lecture_mode(P), "");
    EXPECT_FALSE(ecran<Formations_affichee>());
}

TEST_F(FenetreFormation, MeleeAPointsPuisRetardataires)
{
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    d.deroulement = "Parties en X points atteints";
    d.equilibrage = "SANS équilibrage";
    prepare_concours(P, d);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    inscrit(ins, 26);
    // 6 triplettes and 4 doublettes: 18 + 8 = 26 players, 10 teams.
    clic(ins->findChild<QLabel *>("case_melee_2_0")); // 6 triplettes, 4 doublettes
    clic(ins->findChild<QPushButton *>("ButtonOK_suite"));
    auto *f = ecran<Formations_affichee>();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->equipes_affichees().size(), 10);

    // SUITE draws every round from the teams, stores them and opens the
    // games-to-points window.
    clic(f->findChild<QPushButton *>("bouton_suite"));
    EXPECT_FALSE(ecran<Formations_affichee>());
    EXPECT_TRUE(ecran<Parties_a_points>());
    const tot_datac lu = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    ASSERT_FALSE(lu[0].isEmpty());
    // Round 0 of 10 teams has 5 games.
    EXPECT_EQ(lu[0][0].size(), 5);
    EXPECT_EQ(mode_etape::lecture_mode(P), "");
    ferme_les_ecrans();

    // Six late players: four take the free third places of the doublettes,
    // in every drawn round; two make a new doublette merged into the rounds;
    // their own registration lines are recorded once.
    auto *g = suite_avec_retardataires(new Inscriptions(QString(), P, "apres_coup"), 27, 32);
    ASSERT_NE(g, nullptr);
    // Four late players fill the third places of the four doublettes and two form a new team, so
    // 10 + 1 = 11.
    ASSERT_EQ(g->equipes_affichees().size(), 11);
    chaque_joueur_une_fois(g->equipes_affichees(), 32);
    clic(g->findChild<QPushButton *>("bouton_suite"));
    EXPECT_EQ(lignes_stockees(P).size(), 32);
    EXPECT_EQ(lecture_formation_melee_simple(P).size(), 11);
    const tot_datac fusion = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    // Round 0 now has 6 games.
    EXPECT_EQ(fusion[0][0].size(), 6);
    for (const tour_datac &tour : fusion[0])
        for (int i = 27; i <= 32; ++i) {
            int n = 0;
            for (const datac &partie : tour)
                for (int cote : {0, champ::B})
                    for (const QString &nom : partie.value(cote + champ::noms1a4A).split(QLatin1Char(',')))
                        n += nom.trimmed() == QStringLiteral("JOUEUR%1").arg(i);
            EXPECT_EQ(n, 1) << i;
        }
    EXPECT_TRUE(fichiers_inscriptions::lecture_apres_coup_en_attente(P).isEmpty());
}

TEST_F(FenetreFormation, RetardatairesDUneMeleeSimpleTireeVersLeTirage)
{
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    d.deroulement = definitions_concours::NEANT;
    prepare_concours(P, d);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    inscrit(ins, 24);
    // 8 triplettes: 24 players, 8 teams.
    clic(ins->findChild<QLabel *>("case_melee_2_0")); // 8 triplettes
    clic(ins->findChild<QPushButton *>("ButtonOK_suite"));
    clic(ecran<Formations_affichee>()->findChild<QPushButton *>("bouton_suite"));
    ASSERT_NE(ecran<Graphique>(), nullptr);
    ferme_les_ecrans();

    // Late registration of competition "1", without pools.
    auto *tard = new Inscriptions(QString(), P, "apres_coup", "SANS_poule", "1");
    tard->commandement();
    auto *wn = tard->findChild<QLineEdit *>("WN");
    for (int i = 25; i <= 27; ++i) {
        QTest::keyClicks(wn, QStringLiteral("joueur%1").arg(i));
        QTest::keyClick(wn, Qt::Key_Return);
    }
    laisse_passer();
    clic(tard->findChild<QPushButton *>("ButtonOK_suite"));
    auto *f = ecran<Formations_affichee>();
    ASSERT_NE(f, nullptr);
    // The three late players make a ninth team, numbered "9".
    ASSERT_EQ(f->equipes_affichees().size(), 9);
    EXPECT_EQ(f->equipes_affichees().last().value(0), "9");
    chaque_joueur_une_fois(f->equipes_affichees(), 27);
    clic(f->findChild<QPushButton *>("bouton_suite"));
    ASSERT_NE(ecran<Graphique>(), nullptr);
    EXPECT_EQ(lignes_stockees(P).size(), 27);
    EXPECT_EQ(lecture_formation_melee_simple(P).size(), 9);
    EXPECT_TRUE(fichiers_inscriptions::lecture_apres_coup_en_attente(P).isEmpty());
}

// A drawn mêlée of 17 players (5 triplettes and a doublette) takes one, two
// and three late players: each is seated, the free place of the doublette
// first, in "violet" on the grid and with its own colour on file.
TEST_F(FenetreFormation, RetardatairesPlacesDansLaPlaceLibreOuEnNouvelleEquipe)
{
    // The row giving 5 triplettes and 1 doublette for 17 players.
    const int rangee = rangee_melee(17, 5, 1);
    ASSERT_GE(rangee, 0);
    struct Cas
    {
        int tardifs;
        bool place_libre;  // the doublette gets its third name
        int nb_nouvelles;  // new teams formed
    };
    // One late player takes the doublette's free place; two form a new doublette; three fill the
    // free place and then form a new doublette.
    const QList<Cas> table{{1, true, 0}, {2, false, 1}, {3, true, 1}};
    // Each case uses a new competition slot (2, 3, 4), so no case reads files left by another.
    int slot = 1;
    for (const Cas &c : table) {
        SCOPED_TRACE(c.tardifs);
        P = paths().concours(QStringLiteral("CLASSIQUE"), ++slot);
        QDir().mkpath(P);
        QStringList dates(15, QStringLiteral("02/09/2024"));
        creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_DATES, dates);
        ecrans_suivants::Demande parties;
        retient_parties(parties);
        tire_melee_simple(17, rangee);
        ASSERT_FALSE(parties.tot_list_datac_parties.isEmpty());
        ferme_les_ecrans();
        const formation tiree = lecture_formation_melee_simple(P);
        // The doublette is the team with an empty third name; the last one found is kept.
        int doublette = -1;
        for (int i = 0; i < tiree.size(); ++i)
            if (tiree[i].value(3).isEmpty())
                doublette = i;
        ASSERT_GE(doublette, 0);
        const QString numero = tiree[doublette].value(0);

        auto *f = suite_avec_retardataires(
            new Inscriptions(QString(), P, "apres_coup", "SANS_poule", "1", parties.tot_list_datac_parties), 18,
            17 + c.tardifs);
        ASSERT_NE(f, nullptr);
        const formation vue = f->equipes_affichees();
        // Six drawn teams plus the new ones.
        ASSERT_EQ(vue.size(), 6 + c.nb_nouvelles);
        chaque_joueur_une_fois(vue, 17 + c.tardifs);
        const QString nom3 = vue[doublette].value(3);
        EXPECT_EQ(!nom3.isEmpty(), c.place_libre);
        if (c.place_libre) {
            // Violet on screen, but on file (checked below) the team keeps grey30.
            EXPECT_EQ(vue[doublette].value(9), "violet");
            // Shown in violet on the grid.
            bool violet = false;
            for (QLabel *l : f->findChildren<QLabel *>())
                violet |= l->text() == nom3 && l->palette().color(QPalette::WindowText) == Couleurs::couleurX11("violet");
            EXPECT_TRUE(violet);
            // Already on file: its game, its registration, its own colour.
            QStringList noms;
            const tot_datac lues = fichiers_datac::lecture_lettres(P);
            // The seated player is already in the stored games: the sides carrying the doublette's
            // number name all three players, with a space before and after.
            for (const datac &partie : lues[0][0])
                for (int cote : {0, champ::B})
                    if (partie.value(cote).trimmed() == numero)
                        noms.append(partie.value(cote + champ::noms1a4A));
            ASSERT_EQ(noms.size(), 1);
            EXPECT_EQ(noms[0], " " + noms_de_lineFormation(vue[doublette]).join(", ") + " ");
            EXPECT_EQ(lecture_formation_melee_simple(P)[doublette].value(9), "grey30");
            // 18 registration lines are stored before SUITE.
            EXPECT_EQ(lignes_stockees(P).size(), 18);
        }
        // New teams are numbered after the six drawn ones: index 6 is "7".
        for (int i = 6; i < vue.size(); ++i)
            EXPECT_EQ(vue[i].value(0), QString::number(i + 1));

        clic(f->findChild<QPushButton *>("bouton_suite"));
        ASSERT_NE(ecran<Graphique>(), nullptr);
        EXPECT_EQ(lignes_stockees(P).size(), 17 + c.tardifs);
        EXPECT_EQ(lecture_formation_melee_simple(P).size(), 6 + c.nb_nouvelles);
        chaque_joueur_une_fois(lecture_formation_melee_simple(P), 17 + c.tardifs);
        EXPECT_TRUE(fichiers_inscriptions::lecture_apres_coup_en_attente(P).isEmpty());
        ferme_les_ecrans();
        // Drops the factory that captured this pass's local `parties` before the next pass.
        ecrans_suivants::restaure();
    }
}

TEST_F(FenetreFormation, MeleeTournanteTourParTour)
{
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    d.deroulement = "Mêlées tournantes";
    prepare_concours(P, d);
    QCborMap def = definitions_concours::lecture_definitions(P);
    def[definitions_concours::cle::NB_COLONNES_tableau_melees] = 4;
    definitions_concours::enregistre_definitions(P, def);
    formations_MT tours;
    for (int k = 1; k <= 3; ++k) {
        formation tour;
        // Rounds of 4, 2 and 4 teams.
        for (int i = 1; i <= (k == 2 ? 2 : 4); ++i) {
            lineFormation e = nouvelle_lineFormation(i);
            e[1] = QStringLiteral("T%1E%2").arg(k).arg(i);
            tour.append(e);
        }
        tours.append(tour);
    }
    enregistre_formation_melees_MT(P, tours);
    auto *f = formation_en_consultation(P);
    auto *precedent = f->findChild<QPushButton *>("bouton_precedent");
    auto *suivant = f->findChild<QPushButton *>("bouton_suivant");
    EXPECT_FALSE(precedent->isEnabled());
    EXPECT_EQ(f->findChild<QLabel *>("case_3_1")->text(), "T1E4");
    clic(suivant);
    EXPECT_EQ(f->findChild<QLabel *>("titre_tour")->text(), "Partie n° 2");
    EXPECT_EQ(f->findChild<QLabel *>("case_0_1")->text(), "T2E1");
    // Row 3 is emptied when the second round, which has only two teams, is shown.
    EXPECT_EQ(f->findChild<QLabel *>("case_3_1")->text(), ""); // the grid is emptied between rounds
    clic(suivant);
    // On the third and last round SUITVANT is off and PRÉCÉDENT is on.
    EXPECT_FALSE(suivant->isEnabled());
    EXPECT_TRUE(precedent->isEnabled());
    // Imprimer writes every round and opens the one shown.
    declenche(f, "action_imprimer_pdf");
    ASSERT_EQ(m_ouverts.size(), 1);
    // Every round is written; only the round shown is opened.
    EXPECT_TRUE(m_ouverts[0].endsWith("formation Partie3.pdf"));
    EXPECT_TRUE(QFile::exists(paths().pdf() + "/Concours 1 du 02-09-2024/formation Partie1.pdf"));
}

TEST_F(FenetreFormation, UnNomDePlusDemandeUnNouveauChoix)
{
    DefinitionTest d;
    d.composition = definitions_concours::MELEES;
    prepare_concours(P, d);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    // Before any registration the balancing is free, with its help page.
    clic(ins->findChild<QWidget *>("texte_equilibrage_2"));
    EXPECT_EQ(definitions_concours::texte(definitions_concours::lecture_definitions(P), "equilibrage_melees"),
              "TIREUR / MILIEU / POINTEUR");
    clic(ins->findChild<QWidget *>("bouton_aide_equilibrage"));
    bool aide = false;
    for (QTextEdit *t : ins->findChildren<QTextEdit *>())
        aide |= t->isVisible() && t->toPlainText().startsWith("AIDE CHOIX Équilibrage");
    EXPECT_TRUE(aide);

    inscrit(ins, 12);
    auto *suite = ins->findChild<QPushButton *>("ButtonOK_suite");
    // 4 triplettes make fewer than 6 teams, so SUITE stays off.
    clic(ins->findChild<QLabel *>("case_melee_2_0")); // 4 triplettes: fewer than 6 teams
    EXPECT_FALSE(suite->isEnabled());
    clic(ins->findChild<QLabel *>("case_melee_4_0")); // 6 doublettes
    EXPECT_TRUE(suite->isEnabled());
    // The stored selection reads 2 after row 4 is clicked.
    EXPECT_EQ(fichiers_inscriptions::lecture_cas_meleesTP_selectionne(P), std::optional<int>(2));
    auto *wn = ins->findChild<QLineEdit *>("WN");
    // One more name invalidates the choice: 13 players, no split shown and SUITE off.
    QTest::keyClicks(wn, "retard");
    QTest::keyClick(wn, Qt::Key_Return);
    laisse_passer();
    EXPECT_FALSE(suite->isEnabled());
    EXPECT_EQ(ins->findChild<QLabel *>("lb_nb_joueurs_gestion_melees")->text(), "13");
    EXPECT_TRUE(ins->findChild<QLabel *>("tit_selection_equilibre")->text().isEmpty());
}

// A late player of a drawn simple mêlée, typed, left pending (the window
// closed) and carried on after a restart: seated in a doublette's free
// place, he is in that team's game lines, named as the draw names a team.
TEST_F(FenetreFormation, RetardataireEnAttenteRepriseApresRedemarrage)
{
    // Five doublettes and a triplette: the doublettes have a free place.
    const int rangee = rangee_melee(13, 5, 1);
    ASSERT_GE(rangee, 0);
    ASSERT_TRUE(choix_melees::rangees_melees_simples(13)[rangee].libelle1.startsWith("Doublette"));
    tire_melee_simple(13, rangee);
    Parties *parties = ecran<Parties>();
    ASSERT_NE(parties, nullptr);

    // « Retardataires »: one player typed, then the window closed, the
    // organizer answering yes to « Fermer quand même ? ».
    declenche(parties, "action_retardataires");
    Inscriptions *tard = ecran<Inscriptions>();
    ASSERT_NE(tard, nullptr);
    auto *wn = tard->findChild<QLineEdit *>("WN");
    QTest::keyClicks(wn, "noel nogues");
    QTest::keyClick(wn, Qt::Key_Return);
    laisse_passer();
    // Closing with a name pending is confirmed by the fixture's yes answer and leaves one pending
    // line.
    declenche(tard, "action_fermer");
    ASSERT_EQ(ecran<Inscriptions>(), nullptr);
    EXPECT_EQ(fichiers_inscriptions::lecture_apres_coup_en_attente(P).size(), 1);
    ferme_les_ecrans();

    // Started again: GO reopens the late registrations with him pending.
    (new Gestion())->suite_GO_pour_suite_concours(1);
    Inscriptions *reprise = ecran<Inscriptions>();
    ASSERT_NE(reprise, nullptr);
    ASSERT_TRUE(reprise->etat().apres_coup());
    // Resumed without the games in memory.
    ASSERT_TRUE(reprise->tot_list_datac_parties().isEmpty());
    clic(reprise->findChild<QPushButton *>("ButtonOK_suite"));
    auto *f = ecran<Formations_affichee>();
    ASSERT_NE(f, nullptr);
    int equipe = -1;
    for (int i = 0; i < f->equipes_affichees().size(); ++i)
        if (noms_de_lineFormation(f->equipes_affichees()[i]).contains("NOEL NOGUES"))
            equipe = i;
    ASSERT_GE(equipe, 0);
    const lineFormation e = f->equipes_affichees()[equipe];
    // Seated as the third name of a doublette, shown in violet.
    ASSERT_EQ(noms_de_lineFormation(e).size(), 3);
    EXPECT_EQ(e.value(9), "violet");
    const QString attendu = " " + noms_de_lineFormation(e).join(", ") + " ";
    const QString numero = e.value(champ_formation::numero);
    clic(f->findChild<QPushButton *>("bouton_suite"));
    auto *g = ecran<Graphique>();
    ASSERT_NE(g, nullptr);
    clic(g->findChild<QPushButton *>("GO_TIRAGE"));
    Parties *apres = ecran<Parties>();
    ASSERT_NE(apres, nullptr);

    // His team's first-round game names him, on screen and on file.
    for (const tot_datac &tot : {apres->etat().tot_list_datac_parties(),
                                 GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac()}) {
        QStringList noms;
        for (const datac &partie : tot.at(0).at(0))
            for (int cote : {0, champ::B})
                if (partie.value(cote + champ::numEqA).trimmed() == numero)
                    noms.append(partie.value(cote + champ::noms1a4A));
        EXPECT_EQ(noms, QStringList{attendu}) << qPrintable(noms.join(" | "));
    }
    // 13 drawn players plus the late one.
    EXPECT_EQ(lignes_stockees(P).size(), 14);
    EXPECT_EQ(noms_de_lineFormation(lecture_formation_melee_simple(P).at(equipe)), noms_de_lineFormation(e));
    EXPECT_TRUE(fichiers_inscriptions::lecture_apres_coup_en_attente(P).isEmpty());
}

// A forced draw whose teams the organizer refuses (pairs of incompatible
// players left together) writes nothing: the definition and the stored
// teams stay byte for byte; accepted, the teams are written.
TEST_F(FenetreFormation, TirageForceRefuseNEcritRien)
{
    // All 66 pairs of the 12 players are incompatible, so every team breaks a pair and the
    // question is asked.
    QList<paire_incompatibles> paires;
    for (int i = 1; i <= 12; ++i)
        for (int j = i + 1; j <= 12; ++j)
            paires.append({QStringLiteral("JOUEUR%1").arg(i), QStringLiteral("JOUEUR%1").arg(j)});
    enregistre_list_noms_incompatibles(paires);
    // The teams of an earlier draw.
    enregistre_formation_melee_simple(P, doublettes(6, "ANCIEN"));

    Inscriptions *ins = ouvre_melee_simple();
    auto *wn = ins->findChild<QLineEdit *>("WN");
    for (int i = 1; i <= 12; ++i) {
        QTest::keyClicks(wn, QStringLiteral("joueur%1").arg(i));
        QTest::keyClick(wn, Qt::Key_Return);
    }
    laisse_passer();
    clic(ins->findChild<QLabel *>("case_melee_4_0")); // 6 doublettes
    declenche(ins, "action_forcage_oui");
    ASSERT_NE(ins->table_forcage(), nullptr);
    // Two names are forced.
    for (int r = 0; r < 2; ++r)
        clic(ins->findChild<QLabel *>(QStringLiteral("case_%1_1").arg(r)));
    auto *valide = ins->findChild<QPushButton *>("Button_valide_forcage");
    ASSERT_TRUE(valide->isEnabled());

    // The bytes of a file in P, or empty when it cannot be opened.
    const auto octets = [this](const QString &nom) {
        QFile f(QDir(P).filePath(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QStringList fichiers{"definitions.pickle", "list_formation_melee_simple.pickle"};
    QList<QByteArray> avant;
    for (const QString &nom : fichiers)
        avant.append(octets(nom));
    // Both files must exist before the click, so an unchanged comparison means something.
    ASSERT_FALSE(avant.contains(QByteArray()));

    QStringList questions;
    // Refuses the teams and records the question.
    Confirmation::installeReponse([&questions](const QString &q) {
        questions.append(q);
        return false;
    });
    clic(valide);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("Continuer avec ces équipes ?"));
    EXPECT_EQ(ecran<Formations_affichee>(), nullptr);
    // The registration window stays open, with no formation window.
    EXPECT_EQ(ecran<Inscriptions>(), ins);
    for (int k = 0; k < fichiers.size(); ++k)
        EXPECT_EQ(octets(fichiers[k]), avant[k]) << qPrintable(fichiers[k]);

    // Accepted: the teams shown are the ones stored.
    Confirmation::installeReponse([](const QString &) { return true; });
    clic(valide);
    auto *f = ecran<Formations_affichee>();
    ASSERT_NE(f, nullptr);
    // Once accepted, the stored teams are those shown, and the formation definition reads
    // "Doublettes".
    EXPECT_EQ(lecture_formation_melee_simple(P), f->equipes_affichees());
    EXPECT_EQ(definitions_concours::texte(definitions_concours::lecture_definitions(P), "formation"), "Doublettes");
}

} // namespace fichier_FormationFenetreTest
