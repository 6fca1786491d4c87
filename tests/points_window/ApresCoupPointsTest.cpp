// The "Après coup" entries of the games-to-points window: late teams merged
// through the registration window, and the new draw behind its confirmation.

#include "formation/_FORMATION_MELEES.h"
#include "formation/composition_test.h"
#include "formation/fichiers_formation.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/concours_points.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/fabrique_datac.h"
#include "stores/mode_etape.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace fichier_ApresCoupPointsTest {

using namespace concours_points;

namespace {

// Fixture for the points window tests. TearDown closes the screens before the base class tears
// down its setup.
class ApresCoupPoints : public EcranTemporaire
{
protected:
    void TearDown() override
    {
        ferme_les_ecrans();
        EcranTemporaire::TearDown();
    }

    // The visible screen of type T, or nullptr.
    template <typename T>
    static T *visible()
    {
        // Pending events are handled first, so a window that was just shown or closed is seen in
        // its current state.
        laisse_passer();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<T *>(w); e && e->isVisible())
                return e;
        return nullptr;
    }

    Parties_a_points *ouvre(const QString &P, const QString &deroulement, int nb)
    {
        // Draws nb teams with tire, stores their registration lines and opens the window on that
        // draw. t keeps the draw so tests can compare the stored rounds with it later.
        t = tire(P, deroulement, nb);
        stocke_lignes(P, equipes(nb));
        auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
        f->commandement();
        return f;
    }

    static void suite(Inscriptions *inscriptions)
    {
        ASSERT_NE(inscriptions, nullptr);
        // Clicks the continue button of the registration window, then handles events so the window
        // it opens becomes visible; the ASSERT_NE returns only from this helper.
        QTest::mouseClick(inscriptions->findChild<QPushButton *>("ButtonOK_suite"), Qt::LeftButton);
        laisse_passer();
    }

    Tirage t;
};

} // namespace

TEST_F(ApresCoupPoints, lateTeamsReopenTheWindowOnTheMergedDrawWithTheGamesItKeeps)
{
    const QString P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 1);
    // Seven teams give three games and a won bye in round 0, and teams 8 and 9 are then registered
    // late, waiting to be merged.
    Parties_a_points *f = ouvre(P, X_POINTS, 7);
    const tour_datac avant = f->etat().tour(0, 0);
    ASSERT_TRUE(est_IMPAIR(avant.last()));
    ASSERT_EQ(avant.last()[champ::rA], "G");
    fichiers_inscriptions::enregistre_apres_coup_en_attente(P, equipes(2, 8));

    // A result already in round 2 would be lost by the new pairings: refused, said.
    const auto resultat_tour_2 = [f](const QString &rA) {
        f->etat().change([&](tot_datac &tot) {
            tot[0][1][0][champ::rA] = rA;
            return fichiers_datac::dico_cc_tour_t{{{0, 1}, {0}}};
        });
    };
    resultat_tour_2("G");
    f->findChild<QAction *>("action_retardataires")->trigger();
    EXPECT_EQ(visible<Parties_a_points>(), f);
    EXPECT_TRUE(f->findChild<QWidget *>("message_erreur"));
    EXPECT_EQ(mode_etape::lecture_mode(P), "");
    // Clearing the result lets the next trigger go through.
    resultat_tour_2("");

    f->findChild<QAction *>("action_retardataires")->trigger();
    // Accepting the action closes the window and records APRES_COUP as the step mode, while the
    // stored draw stays as drawn.
    EXPECT_EQ(visible<Parties_a_points>(), nullptr);
    EXPECT_EQ(mode_etape::lecture_mode(P), mode_etape::APRES_COUP);
    EXPECT_TRUE(stockes(P)[0] == t.tot[0]) << "nothing is written before the merge";
    suite(visible<Inscriptions>());

    // After the merge the window reopens with the mode cleared and the same round count, and round
    // 0 grows from four lines to five.
    f = visible<Parties_a_points>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mode_etape::lecture_mode(P), "");
    EXPECT_EQ(f->etat().nb_tours(0), int(t.tot[0].size()));
    const tour_datac &apres = f->etat().tour(0, 0);
    ASSERT_EQ(apres.size(), 5);
    // The games drawn before keep their teams and lanes, the late teams play
    // each other after them, and the bye, still won, comes last.
    for (int y = 0; y < 3; ++y)
        for (int c : {int(champ::numEqA), int(champ::numEqB), int(champ::jeu)})
            EXPECT_EQ(apres[y][c], avant[y][c]) << y << " " << c;
    // The added game pairs the two late teams.
    EXPECT_EQ(QSet<QString>({apres[3][champ::numEqA].trimmed(), apres[3][champ::numEqB].trimmed()}),
              QSet<QString>({"8", "9"}));
    EXPECT_TRUE(est_IMPAIR(apres.last()));
    // The bye keeps its team, its win and its points.
    for (int c : {int(champ::numEqA), int(champ::rA), int(champ::pointA)})
        EXPECT_EQ(apres.last()[c], avant.last()[c]) << c;
    EXPECT_TRUE(stockes(P)[0] == f->etat().tot_list_datac_parties()[0]);
}

TEST_F(ApresCoupPoints, theNewDrawStartsOnlyFromItsConfirmationAndForgetsTheForfeits)
{
    const QString P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 2);
    // Six teams in a Marathon, with team 3 forfeiting in round index 1. The snapshot of the folder
    // tree lets the test prove that opening the menu writes nothing.
    Parties_a_points *f = ouvre(P, MARATHON, 6);
    QList<QStringList> abandons(f->etat().nb_tours(0));
    abandons[1] = QStringList{"3"};
    f->etat().enregistre_tot_list_numEquipe_abandon(abandons);
    ASSERT_EQ(f->etat().abandons(1), QStringList{"3"});
    const QMap<QString, QByteArray> dossier = contenu_arbre(P);

    // Opening the cascade alone changes nothing.
    auto *cascade = f->findChild<QMenu *>("menu_nouveau_tirage");
    ASSERT_NE(cascade, nullptr);
    cascade->popup(f->rect().center());
    laisse_passer();
    cascade->close();
    EXPECT_EQ(visible<Parties_a_points>(), f);
    EXPECT_EQ(contenu_arbre(P), dossier);

    // One more team registered meanwhile; then the confirmation.
    stocke_lignes(P, equipes(1, 7));
    f->findChild<QAction *>("action_nouveau_tirage")->trigger();
    EXPECT_EQ(visible<Parties_a_points>(), nullptr);
    // The confirmation closes the window and sets the APRES_COUP_ET_RETIRAGE mode, and the stored
    // draw stays untouched until the registration window continues.
    EXPECT_EQ(mode_etape::lecture_mode(P), mode_etape::APRES_COUP_ET_RETIRAGE);
    EXPECT_TRUE(stockes(P)[0] == t.tot[0]) << "the draw stays until the new one is made";
    suite(visible<Inscriptions>());

    f = visible<Parties_a_points>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mode_etape::lecture_mode(P), "");
    EXPECT_EQ(f->etat().tour(0, 0).size(), 4); // 7 teams: 3 games and the bye
    // The new draw has no forfeit in any round.
    for (int r = 0; r < f->etat().nb_tours(0); ++r)
        EXPECT_TRUE(f->etat().abandons(r).isEmpty()) << r;
}

TEST_F(ApresCoupPoints, aRotatingMeleeHandsItsDoubletteToTheFormationWindowOnlyWithItsTeams)
{
    const QString P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 3);
    composition_test::melee_tournante_tiree(P); // 14 players a round
    const auto ouvre_mt = [&P] {
        auto *f = new Parties_a_points(QString(), QString(), P);
        f->commandement();
        return f;
    };
    Parties_a_points *f = ouvre_mt();
    // With a rotating mêlée the single-name and late-teams actions are absent, while the new-draw
    // action remains.
    EXPECT_EQ(f->findChild<QAction *>("action_ajout_un_nom"), nullptr) << "14 players: no single name";
    EXPECT_EQ(f->findChild<QAction *>("action_retardataires"), nullptr);
    ASSERT_NE(f->findChild<QAction *>("action_nouveau_tirage"), nullptr);
    // command_apres_coup_formation opens the formation window in mode "apres_coup" and closes the
    // points window.
    f->command_apres_coup_formation();
    auto *formation = visible<Formations_affichee>();
    ASSERT_NE(formation, nullptr);
    EXPECT_EQ(formation->mode(), "apres_coup");
    EXPECT_EQ(visible<Parties_a_points>(), nullptr);
    ferme_les_ecrans();

    // Without the rounds' teams nothing is built and the window stays.
    ASSERT_TRUE(QFile::remove(chemin_formation_melees_MT(P)));
    // A fresh window is needed because the previous one closed when the formation window opened.
    f = ouvre_mt();
    f->command_apres_coup_formation();
    EXPECT_EQ(visible<Parties_a_points>(), f);
    EXPECT_EQ(visible<Formations_affichee>(), nullptr);
    EXPECT_TRUE(f->findChild<QWidget *>("message_erreur"));
}

} // namespace fichier_ApresCoupPointsTest
