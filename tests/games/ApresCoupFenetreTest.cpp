/*
 * Drives the "Après coup" menu of the games window on a drawn competition of chosen doublettes.
 * Each test draws and opens a competition, triggers a menu action and follows the windows that
 * take over: registrations, then the structure chooser (Graphique), then a new games window. The
 * shared checks read the SQLite game store back and compare it with the new window's memory, the
 * team numbers of the first round and the registration lines. Confirmations are answered yes for
 * the whole test, and every open window is closed before that answer hook is removed.
 */
#include "fenetre_parties_test.h"

#include "common/Confirmation.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "draw/Construction_datac_parties.h"
#include "draw/_CAS_MULTIPLES_avec_cadrage.h"
#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/choix_structure.h"
#include "draw/construit_datac.h"
#include "draw/fichiers_du_tirage.h"
#include "formation/_FORMATION_MELEES.h"
#include "formation/fichiers_formation.h"
#include "formation/inscriptions_test.h"
#include "games/_PARTIES.h"
#include "games/panneau_changement_nom.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QCborArray>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace fichier_ApresCoupFenetreTest {

namespace {

// The "Après coup" menu of the games window, driven through its entries from
// a drawn competition to the window that takes over and on to the new draw.
class ApresCoupFenetre : public EcranTemporaire
{
protected:
    // Each test starts in competition slot 1, with a fixed random seed so that draws repeat
    // between runs.
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
        Hasard::graine(32);
        // Every confirmation dialog is answered yes at once, so no modal question blocks the
        // driven windows.
        Confirmation::installeReponse([](const QString &) { return true; });
    }
    void TearDown() override
    {
        // Windows are closed while the yes answer is still installed, since closing may ask for
        // confirmation.
        ferme_les_ecrans();
        Confirmation::installeReponse(nullptr);
        EcranTemporaire::TearDown();
    }

    // n chosen doublettes registered and drawn, the games window open on them;
    // the definition holds the deroulement the structure chooser records for
    // the family drawn.
    Parties *tire_et_ouvre(int n, famille f, int cas, const QString &composition = QStringLiteral("Choisies"))
    {
        // The definition records the composition, the doublettes formation and the deroulement of
        // the family drawn.
        prepare_concours(P, {.composition = composition, .formation = "Doublettes", .deroulement = deroulement_de_famille(f)},
                         "parties");
        QList<QStringList> lignes;
        // Team t is registered as NOMt and AUTREt.
        for (int t = 1; t <= n; ++t)
            lignes << ligne_test(t, {QStringLiteral("NOM%1").arg(t), QStringLiteral("AUTRE%1").arg(t)});
        stocke_lignes(P, lignes);
        // The draw is built and stored before the games window opens, so the window reads it from
        // P.
        Construction_datac_parties(P, QString(), f, cas, construit_datac(f, n, cas), lignes).commandement();
        auto *parties = new Parties(QString(), QString(), P);
        parties->commandement();
        return parties;
    }

    template <typename T>
    static T *ouverte()
    {
        // Returns the first visible top-level window of type T; a hidden one is ignored and
        // nullptr means none is open.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<T *>(w); e && e->isVisible())
                return e;
        return nullptr;
    }

    static void declenche(QWidget *fenetre, const QString &action)
    {
        // A missing action fails the test and returns from this helper without triggering
        // anything.
        auto *a = fenetre->findChild<QAction *>(action);
        ASSERT_NE(a, nullptr) << qPrintable(action);
        a->trigger();
        laisse_passer();
    }

    static void clic(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        // Clicks at the widget's centre, then lets queued events run so that the windows the click
        // opens exist afterwards.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        laisse_passer();
    }

    // Doublettes typed in the registration window, then SUITE.
    static void inscrit_et_suite(Inscriptions *inscriptions, int nb)
    {
        // Each team is typed as two names in the WN entry, each confirmed with Return: TARD1 and
        // VIENT1 first, and so on.
        auto *wn = inscriptions->findChild<QLineEdit *>("WN");
        for (int t = 1; t <= nb; ++t)
            for (const QString &nom : {QStringLiteral("TARD%1").arg(t), QStringLiteral("VIENT%1").arg(t)}) {
                QTest::keyClicks(wn, nom);
                QTest::keyClick(wn, Qt::Key_Return);
                laisse_passer();
            }
        // SUITE hands the registrations on; the tests then expect the structure chooser.
        clic(inscriptions->findChild<QPushButton *>("ButtonOK_suite"));
    }

    // The teams of line A's first round, sorted; byes left out.
    static QList<int> equipes_premier_tour(const tot_datac &tot)
    {
        QList<int> equipes;
        // Both sides of each first-round game of line A are read; bye sides are left out and the
        // numbers are sorted for comparison.
        for (const datac &g : tot.at(0).at(0))
            for (int c : {champ::numEqA, champ::numEqB})
                if (g.at(c).trimmed() != IMPAIR)
                    equipes << g.at(c).toInt();
        std::sort(equipes.begin(), equipes.end());
        return equipes;
    }

    // For example de_1_a(3) gives {1, 2, 3}, the expected first-round teams when 3 are registered.
    static QList<int> de_1_a(int n)
    {
        QList<int> l;
        for (int t = 1; t <= n; ++t)
            l << t;
        return l;
    }

    // The games window that took over: its draw is the stored one and holds
    // every registered team once.
    void verifie_parties_sur_le_tirage(int nb)
    {
        Parties *nouvelle = ouverte<Parties>();
        ASSERT_NE(nouvelle, nullptr);
        const tot_datac stocke = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
        const tot_datac &memoire = nouvelle->etat().tot_list_datac_parties();
        // Compares only as many leading lines of the store as the window holds in memory.
        EXPECT_TRUE(memoire == stocke.mid(0, memoire.size()));
        // Each registered team from 1 to nb appears exactly once in line A's first round.
        EXPECT_EQ(equipes_premier_tour(stocke), de_1_a(nb));
        EXPECT_EQ(lignes_stockees(P).size(), nb);
        // Both the file of late lines waiting for a draw and the pending after-coup file must be
        // gone once the draw is stored.
        EXPECT_FALSE(QFile::exists(P + "/" + fichiers_du_tirage::COMPLEMENTAIRE_A_ENREGISTRER));
        EXPECT_FALSE(QFile::exists(fichiers_inscriptions::chemin_apres_coup_en_attente(P)));
    }

    // The games window that took over, played to its end through its grid:
    // every game decided, the final of each line included.
    void joue_jusqu_a_la_finale()
    {
        Parties *parties = ouverte<Parties>();
        ASSERT_NE(parties, nullptr);
        // Plays every game of the window through its grid; an empty result fails.
        EXPECT_FALSE(fenetre_parties_test::joue_jusqu_a_la_fin(parties).isEmpty());
        const tot_datac stocke = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
        const tot_datac &joue = parties->etat().tot_list_datac_parties();
        ASSERT_FALSE(joue.isEmpty());
        for (int cc = 0; cc < joue.size(); ++cc) {
            // After play, each line in memory must equal the stored line.
            EXPECT_TRUE(joue.at(cc) == stocke.at(cc)) << "ligne " << cc;
            for (const tour_datac &tour : joue.at(cc))
                for (const datac &partie : tour)
                    EXPECT_FALSE(concours_test::jouable(partie)) << "ligne " << cc;
            // The last round's first game carries side A's result, so each line's final was
            // decided.
            EXPECT_FALSE(joue.at(cc).last().first().at(champ::rA).isEmpty()) << "finale de la ligne " << cc;
        }
    }

    QString P;
};

} // namespace

TEST_F(ApresCoupFenetre, lateTeamsJoinADrawnCompetitionOf37Teams)
{
    // A draw without pools offers neither the bye incorporation nor the composition change.
    QPointer<Parties> parties = tire_et_ouvre(37, famille::SANS_poule, 1);
    EXPECT_EQ(parties->findChild<QAction *>("action_incorporation_IMPAIR"), nullptr);
    EXPECT_EQ(parties->findChild<QAction *>("action_modification_composition"), nullptr);
    // Late registration replaces the games window, which the QPointer shows as destroyed.
    declenche(parties, "action_retardataires");
    EXPECT_TRUE(parties.isNull());
    Inscriptions *inscriptions = ouverte<Inscriptions>();
    ASSERT_NE(inscriptions, nullptr);
    // The registration window is opened on line A of the stored draw.
    EXPECT_TRUE(inscriptions->tot_list_datac_parties().value(0)
                == GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac().value(0));

    inscrit_et_suite(inscriptions, 3);
    Graphique *g = ouverte<Graphique>();
    ASSERT_NE(g, nullptr);
    // The late lines wait for the draw in their file, in the order typed.
    const QList<QStringList> remis = fichiers_du_tirage::lecture_complementaire_a_enregistrer(P);
    // The three late doublettes are numbered 38 to 40, after the 37 drawn, in the order typed.
    ASSERT_EQ(remis.size(), 3);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(remis.at(t).mid(0, 3), (QStringList{QString::number(38 + t), QStringLiteral("TARD%1").arg(t + 1),
                                                      QStringLiteral("VIENT%1").arg(t + 1)}));
    // The chooser opens on the case of the existing draw, and clicking it again keeps it with a
    // refusal message.
    ASSERT_EQ(g->cas_selectionne(), 1);
    // The case of the existing draw stays: a click on it says so.
    g->clic_cas(1);
    EXPECT_EQ(g->cas_selectionne(), 1);
    const auto *refus = g->findChild<QLabel *>("refus_graphique");
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(refus->text(), "En mode APRÈS COUP le cas du tirage existant est conservé.");
    clic(g->findChild<QPushButton *>("GO_TIRAGE"));
    // 37 + 3 = 40 teams must be in the new draw.
    verifie_parties_sur_le_tirage(40);
    EXPECT_EQ(lignes_stockees(P).at(39).mid(0, 3), (QStringList{"40", "TARD3", "VIENT3"}));
}

TEST_F(ApresCoupFenetre, lateTeamsTakeThePlacesOfPoolByes)
{
    // 18 teams: three pools of four and two of three.
    QPointer<Parties> parties = tire_et_ouvre(18, famille::AVEC_poules, 1);
    // With pools the late-team action is absent; byes are filled instead.
    EXPECT_EQ(parties->findChild<QAction *>("action_retardataires"), nullptr);
    declenche(parties, "action_incorporation_IMPAIR");
    Inscriptions *inscriptions = ouverte<Inscriptions>();
    ASSERT_NE(inscriptions, nullptr);
    // Three pools of four and two of three make 3·4 + 2·3 = 18 teams, and the value 2 matches the
    // two pools of three.
    EXPECT_EQ(inscriptions->construction().cota_list_apres_coup, 2);

    inscrit_et_suite(inscriptions, 2);
    Graphique *g = ouverte<Graphique>();
    ASSERT_NE(g, nullptr);
    clic(g->findChild<QPushButton *>("GO_TIRAGE"));
    verifie_parties_sur_le_tirage(20);
    const tot_datac stocke = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    // After two late teams, no first-round game of line A still has a bye side.
    EXPECT_TRUE(std::none_of(stocke.at(0).at(0).cbegin(), stocke.at(0).at(0).cend(), est_IMPAIR));
    joue_jusqu_a_la_finale();
}

// Pools and rattrapage of 16 chosen doublettes take one late team, merged
// (« Retardataires ») or in a new draw from the registrations: SUITE opens
// the structure chooser, the draw holds the 17 teams and the competition
// plays to its finals.
TEST_F(ApresCoupFenetre, lateTeamsOfPoolsAndRattrapageGoThroughTheChooserToTheFinals)
{
    struct Cas
    {
        const char *nom;
        int cas;
        const char *action;
    };
    // Each row names the scenario, the pool case drawn and the after-coup action triggered.
    const QList<Cas> table{{"poules, nouveau tirage", 1, "action_nouveau_tirage"},
                           {"rattrapage, retardataires", 7, "action_retardataires"},
                           {"rattrapage, nouveau tirage", 7, "action_nouveau_tirage"}};
    // Slot 1 was prepared by SetUp; the pre-increment gives each row a fresh slot, 2, 3 and 4.
    int creneau = 1;
    for (const Cas &c : table) {
        SCOPED_TRACE(c.nom);
        // Closes the previous row's windows before a new competition is drawn.
        ferme_les_ecrans();
        P = paths().concours(QStringLiteral("CLASSIQUE"), ++creneau);
        QDir().mkpath(P);
        // Case c.cas must exist for 16 teams with pools, or the row cannot run.
        ASSERT_TRUE(structure_du_cas(famille::AVEC_poules, c.cas, 16).has_value());
        QPointer<Parties> parties = tire_et_ouvre(16, famille::AVEC_poules, c.cas);
        declenche(parties, c.action);
        EXPECT_TRUE(parties.isNull());
        Inscriptions *inscriptions = ouverte<Inscriptions>();
        ASSERT_NE(inscriptions, nullptr);

        inscrit_et_suite(inscriptions, 1);
        Graphique *g = ouverte<Graphique>();
        ASSERT_NE(g, nullptr);
        // The registration window must be gone once the chooser is open.
        EXPECT_EQ(ouverte<Inscriptions>(), nullptr);
        // The family and case are chosen only if the chooser did not preselect them; montre_cas
        // comes before clic_cas.
        if (g->famille_choisie() != famille::AVEC_poules)
            g->choix_famille(famille::AVEC_poules);
        if (g->cas_selectionne() != c.cas) {
            g->montre_cas(c.cas);
            g->clic_cas(c.cas);
        }
        ASSERT_EQ(g->cas_selectionne(), c.cas);
        clic(g->findChild<QPushButton *>("GO_TIRAGE"));
        // 16 + 1 = 17 teams in the new draw.
        verifie_parties_sur_le_tirage(17);
        EXPECT_EQ(lignes_stockees(P).at(16).mid(0, 3), (QStringList{"17", "TARD1", "VIENT1"}));
        // The stored deroulement must still be the one for pools after the new draw.
        EXPECT_EQ(definitions_concours::texte(definitions_concours::lecture_definitions(P),
                                              definitions_concours::cle::deroulement),
                  deroulement_de_famille(famille::AVEC_poules));
        joue_jusqu_a_la_finale();
    }
}

TEST_F(ApresCoupFenetre, aNewDrawFromTheRegistrationsRemovesThePrizeSheet)
{
    QPointer<Parties> parties = tire_et_ouvre(37, famille::SANS_poule, 1);
    // A prize split and gains are written beforehand so that the new draw's removal of them can be
    // seen.
    ValueFile::write(P + "/POINTAGE_INDEM.pickle", QCborMap{{QStringLiteral("Entry_Part_Equipes"), QStringLiteral("5")}});
    ValueFile::write(P + "/tot_list_gains.pickle", QCborArray{QCborArray{"5", "10"}});
    declenche(parties, "action_nouveau_tirage");
    EXPECT_TRUE(parties.isNull());
    Inscriptions *inscriptions = ouverte<Inscriptions>();
    ASSERT_NE(inscriptions, nullptr);
    // The new-draw action puts the registrations in the after-coup-and-redraw mode.
    EXPECT_EQ(inscriptions->etat().mode(), mode_etape::APRES_COUP_ET_RETIRAGE);

    inscrit_et_suite(inscriptions, 1);
    Graphique *g = ouverte<Graphique>();
    ASSERT_NE(g, nullptr);
    // Case 2 is picked instead of the original case 1, so cas_origine below must become "2".
    g->montre_cas(2);
    g->clic_cas(2);
    ASSERT_EQ(g->cas_selectionne(), 2);
    clic(g->findChild<QPushButton *>("GO_TIRAGE"));
    // 37 + 1 = 38 teams in the new draw.
    verifie_parties_sur_le_tirage(38);
    EXPECT_FALSE(QFile::exists(P + "/POINTAGE_INDEM.pickle"));
    // The games window creates the gains file again, without any split.
    EXPECT_EQ(ValueFile::read(P + "/tot_list_gains.pickle").toArray().at(0), QCborValue(nullptr));
    EXPECT_EQ(definitions_concours::texte(definitions_concours::lecture_definitions(P),
                                          definitions_concours::cle::cas_origine),
              "2");
}

TEST_F(ApresCoupFenetre, aNameChangeStartsWithTheBankChosen)
{
    // A draw of chosen doublettes has no composition change action.
    Parties *parties = tire_et_ouvre(16, famille::SANS_poule, 1);
    EXPECT_EQ(parties->findChild<QAction *>("action_modification_composition"), nullptr);
    // The federal name-change action opens the panel already set to the federal bank.
    declenche(parties, "action_change_nom_federale");
    ASSERT_NE(parties->panneau_change_nom(), nullptr);
    EXPECT_EQ(parties->panneau_change_nom()->banque(), "federale");
    // The help action shows a widget named aide_change_nom.
    declenche(parties, "action_change_nom_aide");
    EXPECT_NE(parties->findChild<QWidget *>("aide_change_nom"), nullptr);
}

TEST_F(ApresCoupFenetre, aMeleeCompositionChangeReachesTheFormation)
{
    // The mêlée's teams are stored before the draw, so the composition window has a formation to
    // show.
    enregistre_formation_melee_simple(P, doublettes(8));
    QPointer<Parties> melee = tire_et_ouvre(8, famille::SANS_poule, 1, QStringLiteral("Mêlées"));
    // A mêlée offers no local name change but does offer the composition change.
    EXPECT_EQ(melee->findChild<QAction *>("action_change_nom_locale"), nullptr);
    declenche(melee, "action_modification_composition");
    Formations_affichee *composition = ouverte<Formations_affichee>();
    ASSERT_NE(composition, nullptr);
    // The games window is either destroyed or hidden once the composition window takes over.
    EXPECT_TRUE(melee.isNull() || !melee->isVisible());
}

} // namespace fichier_ApresCoupFenetreTest
