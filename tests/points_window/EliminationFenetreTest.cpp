/*
 * Drives the Parties_a_points window, opened through the Gestion menu, over competitions continued
 * into up to three knock-out brackets. Helpers move the window to a given round and game, click a
 * side to record a win, or double-click and confirm the cancel dialog. After each step, coherent
 * compares the in-memory brackets with the store, checks every bag of open slots against its
 * round's pending games, and requires a distinct game number for each pending game with both
 * teams. Draws are seeded so that a run repeats.
 */
#include "common/Hasard.h"
#include "games/tirage_saquet.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/adversaires_points.h"
#include "points_window/concours_elimination.h"
#include "points_window/elimination_points.h"
#include "points_window/grille_points.h"
#include "points_window/jeux_points.h"
#include "points_window/resultats_points.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "support/EcranTemporaire.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <set>

namespace fichier_EliminationFenetreTest {

using namespace concours_elimination;
namespace ep = elimination_points;

namespace {

// A game of the brackets: bracket, round, index.
struct Partie
{
    int b, t, y;
};

class EliminationFenetre : public EcranTemporaire
{
protected:
    // Every draw from the seeded ordinary generator: the same play at every run.
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        Hasard::scripteFort([](int n) { return Hasard::indiceOrdinaire(n); });
    }

    void TearDown() override
    {
        // Removing the script keeps later tests off this generator, and windows are closed before
        // the base class's own TearDown runs.
        Hasard::scripteFort(nullptr);
        ferme_les_ecrans();
        EcranTemporaire::TearDown();
    }

    static QString concours(int N) { return Paths::current().concours(QStringLiteral("CLASSIQUE"), N); }

    // Continues competition N as the menu would and lets the events run. Returns the first visible
    // Parties_a_points among the top-level widgets, or nullptr when none opened.
    static Parties_a_points *par_le_menu(int N)
    {
        auto *g = new Gestion();
        g->suite_GO_pour_suite_concours(N);
        laisse_passer();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<Parties_a_points *>(w); p && p->isVisible())
                return p;
        return nullptr;
    }

    // Shows round t of bracket b with game y in the grid; returns its grid row.
    static int montre(Parties_a_points *f, const Partie &p)
    {
        f->change_lettre(p.b);
        // Rounds are changed one step at a time, forward or back, until the current round is t.
        while (f->num_tour_courant() < p.t)
            f->affiche_partie_avale();
        while (f->num_tour_courant() > p.t)
            f->affiche_partie_amont();
        f->derouler_grille_parties(p.y);
        // Row 1 shows the game at the scroll offset, so with offset 4, game 5 is on row 2; the two
        // checks flag a game left off the grid.
        const int ligne = p.y - f->offset() + 1;
        EXPECT_GE(ligne, 1);
        EXPECT_LE(ligne, f->grille()->nb_lignes());
        return ligne;
    }

    static void clic(Parties_a_points *f, const Partie &p, bool cote_A)
    {
        const int ligne = montre(f, p);
        // Column 2 holds side A and column 5 holds side B.
        f->clic_case(ligne, cote_A ? 2 : 5);
    }

    // A double click, then " Annuler " when the dialog opens; whether it opened.
    static bool annule(Parties_a_points *f, const Partie &p)
    {
        const int ligne = montre(f, p);
        f->Double_Button_case(ligne, 2);
        // No dialog after the double click means the window refused the cancel.
        if (!f->bdial_annule_resultat())
            return false;
        auto *bouton = f->bdial_annule_resultat()->findChild<QPushButton *>(QStringLiteral("bn_Annuler"));
        QTest::mouseClick(bouton, Qt::LeftButton);
        laisse_passer();
        return true;
    }

    // Requires tour_max_elimination to hold a value; knock_out and coherent use it as bracket 0's
    // first knock-out round.
    static int tme(const Parties_a_points *f) { return *f->etat().tour_max_elimination(); }

    // Lists every game of brackets 0 to 2 from their first knock-out round: bracket 0 skips the
    // rounds before tme, and the others start at round 0.
    static QList<Partie> knock_out(const tot_datac &tot, int tme)
    {
        QList<Partie> l;
        for (int b = 0; b < 3 && b < tot.size(); ++b)
            for (int t = b == 0 ? tme : 0; t < tot.at(b).size(); ++t)
                for (int y = 0; y < tot.at(b).at(t).size(); ++y)
                    l.append({b, t, y});
        return l;
    }

    // What must hold after every click: the store holds what the window
    // shows, each bag holds exactly the open slots its round's pending games
    // will draw, and every pending game with both teams has a lane of its own.
    static ::testing::AssertionResult coherent(const Parties_a_points *f)
    {
        const QString P = f->etat().path_concours();
        const tot_datac &tot = f->etat().tot_list_datac_parties();
        const tot_datac stocke = concours_points::stockes(P);
        // value(b) gives an empty list for a missing bracket, so a bracket absent from both sides
        // compares equal.
        for (int b = 0; b < 3; ++b)
            if (stocke.value(b) != tot.value(b))
                return ::testing::AssertionFailure() << "bracket " << b << " differs from the store";
        const int m = tme(f);
        std::set<int> jeux;
        for (int b = 0; b < 3; ++b) {
            if (tot.value(b).isEmpty())
                continue;
            const int alfa = b == 0 ? m : 0;
            const std::optional<ep::saquets_tableau> sac = ep::lecture_saquet_pionsCC(P, b);
            // There is one bag per knock-out round except the last, so alfa 2 with 6 rounds gives
            // 3 bags; a missing or unreadable bag file also fails here.
            if (!sac || sac->size() != tot.at(b).size() - alfa - 1)
                return ::testing::AssertionFailure() << "bag " << b << " of the wrong length";
            std::set<std::tuple<int, int, int>> vus;
            for (int x = 0; x < sac->size(); ++x) {
                int attendus = 0;
                for (const datac &p : tot.at(b).at(alfa + x))
                    attendus += !est_IMPAIR(p) && p.at(champ::rA).isEmpty() ? 1 : 0;
                if (sac->at(x).size() != attendus)
                    return ::testing::AssertionFailure() << "bag " << b << "/" << x << " holds " << sac->at(x).size()
                                                         << " slots for " << attendus << " pending games";
                for (const route &r : sac->at(x)) {
                    const datac &dest = tot.at(r.ligne).at(r.tour).at(r.pion / 2);
                    // Slot pion points at game pion / 2 of its round, on side A when even and side
                    // B when odd, so pion 5 is side B of game 2. Each slot must be unique, in the
                    // same bracket, in a later round than the bag's, and still without a team.
                    if (!vus.insert({r.pion, r.ligne, r.tour}).second || r.ligne != b || r.tour <= alfa + x
                        || !dest.at(champ::numEqA + (r.pion % 2 ? champ::B : 0)).isEmpty())
                        return ::testing::AssertionFailure() << "slot " << r.pion << "," << r.ligne << "," << r.tour
                                                             << " is not open";
                }
            }
            // The set of game numbers is shared by all brackets, so two pending games anywhere
            // with the same number fail.
            for (int t = alfa; t < tot.at(b).size(); ++t)
                for (const datac &p : tot.at(b).at(t))
                    if (jeux_points::en_attente_avec_equipes(p)) {
                        const std::optional<int> j = jeux_points::jeu_de(p);
                        if (!j || !jeux.insert(*j).second)
                            return ::testing::AssertionFailure() << "pending game of " << b << "/" << t
                                                                 << " without a lane of its own: "
                                                                 << qPrintable(p.join('|'));
                    }
        }
        return ::testing::AssertionSuccess();
    }
};

// Competitions continued into one, two and three brackets, with and without
// byes and cadrages, played to their finals through the window's clicks,
// with cancels and replays on the way.
TEST_F(EliminationFenetre, bracketsArePlayedToTheirFinalsWithCancelsAndAReopenShowsTheSame)
{
    const struct
    {
        int nb, tour_max;
        QList<Tableau> tableaux;
    } cas[] = {
        {17, 2, {{17, {}}}},
        {17, 3, {{9, 0}, {8, {}}}},
        {64, 3, {{32, {}}, {20, 1}, {12, 0}}},
        {200, 4, {{100, 1}, {45, {}}, {37, 0}}},
    };
    // N gives each case its own competition number, and refus counts refused cancels over all
    // cases.
    int N = 0, refus = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nb);
        const QString P = concours(++N);
        continue_en_elimination(P, {c.nb, c.tour_max, c.tableaux});
        Parties_a_points *f = par_le_menu(N);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->etat().erreur_elimination().isEmpty());
        ASSERT_TRUE(coherent(f));
        // Seeding with the team count makes each case's choices repeat from run to run.
        Hasard::graine(uint64_t(c.nb));
        int clics = 0, annulations = 0;
        for (;;) {
            const tot_datac &tot = f->etat().tot_list_datac_parties();
            QList<Partie> ouvertes, decidees;
            for (const Partie &p : knock_out(tot, tme(f))) {
                const datac &g = tot.at(p.b).at(p.t).at(p.y);
                if (resultats_points::partie_ouvrable(g))
                    ouvertes.append(p);
                else if (!est_IMPAIR(g) && !g.at(champ::rA).isEmpty())
                    decidees.append(p);
            }
            // The loop ends once no game of any bracket can be opened, and the checks below
            // require every knock-out game to be decided.
            if (ouvertes.isEmpty())
                break;
            // Every sixth click (5, 11, 17...) tries to cancel a decided game, at most nb / 4
            // times: 4 for 17 teams, 50 for 200.
            if (clics % 6 == 5 && annulations < c.nb / 4) {
                const Partie p = Hasard::choix(decidees);
                // The window must open the dialog exactly when ep::annulable allows the cancel,
                // and an allowed cancel must clear the result.
                const bool permis = ep::annulable(tot, p.b, p.t, p.y, tme(f));
                ASSERT_EQ(annule(f, p), permis);
                ASSERT_TRUE(f->etat().tour(p.b, p.t).at(p.y).at(champ::rA).isEmpty() || !permis);
                permis ? ++annulations : ++refus;
            } else {
                const Partie p = Hasard::choix(ouvertes);
                clic(f, p, Hasard::indiceOrdinaire(2) == 0);
                ASSERT_FALSE(f->etat().tour(p.b, p.t).at(p.y).at(champ::rA).isEmpty());
            }
            ++clics;
            ASSERT_TRUE(coherent(f)) << "after click " << clics;
        }
        EXPECT_GT(annulations, 0);

        // Every knock-out game decided; one champion per bracket, its final's winner.
        const tot_datac fin = f->etat().tot_list_datac_parties();
        for (int b = 0; b < c.tableaux.size(); ++b) {
            QSet<QString> equipes, battues;
            for (const Partie &p : knock_out(fin, tme(f)))
                if (p.b == b) {
                    const datac &g = fin.at(b).at(p.t).at(p.y);
                    ASSERT_FALSE(g.at(champ::rA).isEmpty());
                    // Bye games count only side A. A team marked P lost somewhere, so the one team
                    // never beaten must be the winner of the last round's first game.
                    for (int d : {0, int(champ::B)})
                        if (!est_IMPAIR(g) || d == 0) {
                            equipes.insert(g.at(champ::numEqA + d));
                            if (g.at(champ::rA + d) == QStringLiteral("P"))
                                battues.insert(g.at(champ::numEqA + d));
                        }
                }
            // Every one of the bracket's nb teams must appear in its games.
            EXPECT_EQ(equipes.size(), c.tableaux.at(b).nb);
            const QSet<QString> champions = equipes - battues;
            ASSERT_EQ(champions.size(), 1);
            const datac &finale = fin.at(b).last().first();
            EXPECT_EQ(finale.at(finale.at(champ::rA) == "G" ? champ::numEqA : champ::numEqB), *champions.begin());
        }
        // Closed and reopened through the menu, the window must read the same brackets back from
        // the store.
        f->close();
        laisse_passer();
        Parties_a_points *g = par_le_menu(N);
        ASSERT_NE(g, nullptr);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(g->etat().tot_list_datac_parties().value(b), fin.value(b));
        g->close();
        laisse_passer();
    }
    EXPECT_GT(refus, 0);
}

// A winner drawn onto the bye slot of the next round plays it at once; its
// cancel undoes the bye too, and is refused while its next game is played.
TEST_F(EliminationFenetre, aByeReachedIsPlayedThroughAndItsCancelUndoesIt)
{
    const QString P = concours(1);
    // 6 teams: 3 games, then 3 teams (a bye), then the final.
    continue_en_elimination(P, {12, 2, {{6, {}}}});
    Parties_a_points *f = par_le_menu(1);
    ASSERT_NE(f, nullptr);
    const int m = tme(f);
    // T is the bye's slot: pion 2 is side A of game 1 in round m + 1, the game at index 1 checked
    // below.
    const route T{2, 0, m + 1};
    // Check-off marks stay behind.
    f->etat().change([&](tot_datac &tot) {
        for (datac &g : tot[0][m])
            g[champ::payeA] = g[champ::payeB] = QStringLiteral("X");
        // All three games of round m are listed as changed so that the marks are stored; a team
        // sent on must not carry its X into the bye or the final.
        return fichiers_datac::dico_cc_tour_t{{{0, m}, {0, 1, 2}}};
    });
    // One of the three winners lands on the bye slot, at the latest the last.
    for (int y = 0; y < 3; ++y)
        clic(f, {0, m, y}, y % 2 == 0);
    ASSERT_TRUE(coherent(f));
    const tot_datac tot = f->etat().tot_list_datac_parties();
    int y_bye = -1;
    for (int y = 0; y < 3; ++y) {
        const datac &g = tot.at(0).at(m).at(y);
        // The game whose winner's route (pionG, y_G, x_G) equals T is the one that reached the
        // bye.
        if (route{g.at(champ::pionG).toInt(), g.at(champ::y_G).toInt(), g.at(champ::x_G).toInt()} == T)
            y_bye = y;
    }
    ASSERT_GE(y_bye, 0);
    const datac &g = tot.at(0).at(m).at(y_bye);
    const QString eq = g.at(g.at(champ::rA) == "G" ? champ::numEqA : champ::numEqB);
    const datac &bye = tot.at(0).at(m + 1).at(1);
    EXPECT_EQ(bye.at(champ::numEqA), eq);
    EXPECT_EQ(bye.at(champ::payeA), "");
    EXPECT_EQ(bye.at(champ::rA), "G");
    EXPECT_EQ(bye.at(champ::rB), "P");
    // The bye is played through at once: its winner is already on side A of the final, in round m
    // + 2.
    EXPECT_EQ(tot.at(0).at(m + 2).at(0).at(champ::numEqA), eq);
    EXPECT_EQ(tot.at(0).at(m + 2).at(0).at(champ::payeA), "");
    // Its winner's next opponent: the bye, played through on side A.
    const bool cote_A = g.at(champ::rA) == "G";
    const int rangee = montre(f, {0, m, y_bye});
    // Entering the winner's cell shows its next opponent, and the label text differs by side, with
    // the A side in parentheses.
    f->Enter_case(rangee, cote_A ? 2 : 5);
    QLabel *adversaire = f->adversaires()->adversaire(cote_A);
    EXPECT_TRUE(adversaire->isVisible());
    EXPECT_EQ(adversaire->text(), cote_A ? "(IMPAIR) " : "IMPAIR");
    EXPECT_TRUE(f->adversaires()->complement(cote_A)->text().startsWith("A- "));
    // The pointer on the menu bar hides it.
    QEvent entree(QEvent::Enter);
    QCoreApplication::sendEvent(f->barre_menus(), &entree);
    EXPECT_FALSE(adversaire->isVisible());
    // It can still be taken back: the hand.
    EXPECT_EQ(f->grille()->cellule(rangee, cote_A ? 2 : 5)->cursor().shape(), Qt::PointingHandCursor);

    // The final played: the cancel is refused; the final cancelled: it is allowed.
    clic(f, {0, m + 1, 0}, true);
    clic(f, {0, m + 2, 0}, true);
    ASSERT_FALSE(f->etat().tour(0, m + 2).at(0).at(champ::rA).isEmpty());
    // With the final decided, neither the game that reached the bye nor the bye itself can be
    // cancelled; once the final is cancelled, the first game can be.
    EXPECT_FALSE(annule(f, {0, m, y_bye}));
    EXPECT_FALSE(annule(f, {0, m + 1, 1}));
    ASSERT_TRUE(annule(f, {0, m + 2, 0}));
    ASSERT_TRUE(annule(f, {0, m, y_bye}));
    const tot_datac &apres = f->etat().tot_list_datac_parties();
    EXPECT_EQ(apres.at(0).at(m + 1).at(1).at(champ::rA), "");
    EXPECT_EQ(apres.at(0).at(m + 1).at(1).at(champ::numEqA), "");
    EXPECT_EQ(apres.at(0).at(m + 2).at(0).at(champ::numEqA), "");
    EXPECT_EQ(apres.at(0).at(m + 2).at(0).at(champ::jeu), "");
    // Cancelling undoes the chain: the bye loses its team and result, the final loses its team and
    // game number, and the winner's route is cleared.
    EXPECT_EQ(apres.at(0).at(m).at(y_bye).at(champ::pionG), "");
    // The game keeps its lane, unless a game now pending took it meanwhile.
    const QString jeu = tot.at(0).at(m).at(y_bye).at(champ::jeu);
    bool pris = false;
    for (const Partie &p : knock_out(apres, m))
        pris = pris || (p.t != m && jeux_points::en_attente_avec_equipes(apres.at(0).at(p.t).at(p.y))
                        && apres.at(0).at(p.t).at(p.y).at(champ::jeu) == jeu);
    // pris is set when a pending game of another knock-out round holds the old number.
    EXPECT_EQ(apres.at(0).at(m).at(y_bye).at(champ::jeu) == jeu, !pris);
    // T is back as the only slot of bracket 0's first bag.
    EXPECT_EQ(ep::lecture_saquet_pionsCC(P, 0)->at(0), QList<route>{T});
    EXPECT_TRUE(coherent(f));
    // Played again, it draws the slot given back.
    clic(f, {0, m, y_bye}, false);
    // With T the only slot in that bag, side B's win must land on the bye again, and the bye is
    // won once more.
    EXPECT_EQ(f->etat().tour(0, m + 1).at(1).at(champ::rA), "G");
    EXPECT_TRUE(coherent(f));
}

} // namespace

} // namespace fichier_EliminationFenetreTest
