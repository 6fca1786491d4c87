#include "common/Confirmation.h"
#include "points/result_Calcul_RESULTATS_UNIVERSEL.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "rankings/Tableau_RESULTATS_MT.h"
#include "rankings/result_Creation_TABLEAU_RESULTATS_CARTES_MARATHON.h"
#include "points_window/clavier_points.h"
#include "points_window/concours_points.h"
#include "points_window/fichiers_points.h"
#include "points_window/grille_points.h"
#include "points_window/menus_points.h"
#include "support/EcranTemporaire.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QMenu>
#include <QAction>

namespace fichier_ResultatsFenetreTest {

using namespace concours_points;

namespace {

// Per team: ranking points and score difference (card games: the score).
using Totaux = QMap<int, QList<int>>;

class ResultatsFenetre : public EcranTemporaire
{
protected:
    void TearDown() override
    {
        Confirmation::installeReponse(nullptr);
        ferme_les_ecrans();
        EcranTemporaire::TearDown();
    }

    Parties_a_points *ouvre(const QString &deroulement, int nb)
    {
        P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 1);
        const Tirage t = tire(P, deroulement, nb);
        auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
        f->commandement();
        laisse_passer();
        return f;
    }

    // Game y of the round shown brought into the grid; its grid row.
    static int montre(Parties_a_points *f, int y)
    {
        QScrollBar *barre = f->grille()->barre();
        if (barre->isVisible() && (y < f->offset() || y >= f->offset() + f->grille()->nb_lignes()))
            barre->setValue(std::min(y, barre->maximum()));
        laisse_passer();
        return y - f->offset() + 1;
    }

    static void clic(QWidget *w, Qt::MouseButton bouton = Qt::LeftButton)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, bouton, {}, w->rect().center());
        laisse_passer();
    }

    static void clic_partie(Parties_a_points *f, int y, int colonne)
    {
        clic(f->grille()->cellule(montre(f, y), colonne));
    }

    // A number keyed on the points keypad: its key, or typed on the keyboard.
    static void tape(Parties_a_points *f, int n, bool clavier)
    {
        if (!clavier) {
            clic(f->scorescope()->touche(n));
            return;
        }
        // A number that more digits could still make larger waits for Return.
        const bool attend = n != 0 && n * 10 <= f->saisie().touche_max();
        QTest::keyClicks(f, QString::number(n));
        if (attend)
            QTest::keyClick(f, Qt::Key_Return);
        laisse_passer();
    }

    // A total keyed on the card keypad, by its keys or on the keyboard.
    static void tape_cartes(Parties_a_points *f, int n, bool clavier)
    {
        if (clavier) {
            QTest::keyClicks(f, QString::number(n));
            QTest::keyClick(f, Qt::Key_Return);
        } else {
            for (const QChar c : QString::number(n))
                clic(f->scorescope_cartes()->chiffre(c.digitValue()));
            clic(f->scorescope_cartes()->bouton(QStringLiteral("VALIDER")));
        }
        laisse_passer();
    }

    void memoire_egale_stockage(const Parties_a_points *f) const
    {
        EXPECT_TRUE(stockes(P).at(0) == f->etat().tot_list_datac_parties().at(0));
    }

    static void tour_suivant(Parties_a_points *f)
    {
        clic(f->findChild<QPushButton *>(QStringLiteral("button_aval")));
    }

    static int numero(const datac &p, int cote) { return p.at(champ::numEqA + cote).trimmed().toInt(); }

    static void ajoute(Totaux &t, int equipe, QList<int> valeurs)
    {
        QList<int> &v = t[equipe];
        v.resize(valeurs.size());
        for (int i = 0; i < valeurs.size(); ++i)
            v[i] += valeurs[i];
    }

    // The ranking the readers give: totals per team, and the teams in rank order.
    static std::pair<Totaux, QList<int>> classement(const Parties_a_points *f, const QString &deroulement,
                                                    const QString &methode)
    {
        const ligne_datac &A = f->etat().tot_list_datac_parties().at(0);
        Totaux t;
        QList<int> ordre;
        for (const auto &l : result_Calcul_RESULTATS_UNIVERSEL::classement(A, int(A.size()), deroulement, 2, methode)) {
            t[l.numEq] = l.totaux;
            ordre.append(l.numEq);
        }
        return {t, ordre};
    }

    // The rank order of independently computed totals: best first, ties by
    // higher team number.
    static QList<int> ordre(const Totaux &t)
    {
        QList<int> equipes = t.keys();
        std::sort(equipes.begin(), equipes.end(), [&](int a, int b) {
            return t[a] != t[b] ? t[a] > t[b] : a > b;
        });
        return equipes;
    }

    QString P;
};

} // namespace

// Games to a score to reach (13, with a bye): every game keyed by a click on
// the winner and the loser's score, on the keypad or the keyboard.
TEST_F(ResultatsFenetre, aCompetitionToAScoreToReachPlayedToTheEnd)
{
    Parties_a_points *f = ouvre(X_POINTS, 7);
    Totaux attendu;
    const int nb_tours = f->etat().nb_tours(0);
    for (int t = 0; t < nb_tours; ++t) {
        if (t > 0)
            tour_suivant(f);
        ASSERT_EQ(f->num_tour_courant(), t);
        const tour_datac parties = f->etat().tour(0, t);
        for (int y = 0; y < parties.size(); ++y) {
            const datac &p = parties.at(y);
            if (est_IMPAIR(p)) {
                // Decided by the draw: a click opens nothing.
                clic_partie(f, y, 2);
                EXPECT_EQ(f->etatscorescope(), "invisible");
                ajoute(attendu, numero(p, 0), {1, p[champ::pointA].toInt() - p[champ::pointB].toInt()});
                continue;
            }
            const bool gagnant_A = (t + y) % 2 == 0;
            const int perdant = (3 * t + 5 * y) % 13;
            clic_partie(f, y, gagnant_A ? 2 : 5);
            ASSERT_EQ(f->etatscorescope(), "visible");
            EXPECT_EQ(f->scorescope()->titre()->text(), "Score PERDANT");
            EXPECT_TRUE(f->scorescope()->touche(12)->isEnabled());
            EXPECT_FALSE(f->scorescope()->touche(13)->isEnabled());
            tape(f, perdant, y % 2 == 1);
            EXPECT_EQ(f->etatscorescope(), "invisible");
            const datac &r = f->etat().tour(0, t).at(y);
            EXPECT_EQ(QStringList({r[champ::rA], r[champ::pointA], r[champ::rB], r[champ::pointB], r[champ::scoreMAX]}),
                      gagnant_A ? QStringList({"G", "13", "P", QString::number(perdant), "13"})
                                : QStringList({"P", QString::number(perdant), "G", "13", "13"}));
            memoire_egale_stockage(f);
            ajoute(attendu, numero(p, gagnant_A ? 0 : champ::B), {1, 13 - perdant});
            ajoute(attendu, numero(p, gagnant_A ? champ::B : 0), {0, perdant - 13});
            // A decided game opens nothing more.
            clic_partie(f, y, 5);
            EXPECT_EQ(f->etatscorescope(), "invisible");
        }
        EXPECT_EQ(f->Nombre_de_resultats_attendus(), 0);
    }
    const auto [lu, rangs] = classement(f, X_POINTS, fichiers_points::METHODE_X_POINTS);
    EXPECT_EQ(lu, attendu);
    EXPECT_EQ(rangs, ordre(attendu));

    // "Résultats" hands over to the ranking table, which shows that ranking.
    f->findChild<QAction *>("action_resultats")->trigger();
    laisse_passer();
    auto *tableau = f->findChild<Tableau *>();
    ASSERT_NE(tableau, nullptr);
    QList<int> montres;
    for (const auto &l : tableau->contenu().list_pour_affichage)
        montres.append(l.numEq);
    EXPECT_EQ(montres, rangs);
}

// An open entry is closed by a click on another game; scores not counted
// make a click an immediate win.
TEST_F(ResultatsFenetre, anOpenEntryClosesOnAnotherGameAndUncountedScoresWinAtOnce)
{
    Parties_a_points *f = ouvre(X_POINTS, 6);
    clic_partie(f, 0, 5);
    EXPECT_EQ(f->grille()->cellule(1, 6)->text(), "13");
    EXPECT_EQ(f->grille()->cellule(1, 3)->text(), "?");
    clic_partie(f, 1, 2);
    EXPECT_EQ(f->etatscorescope(), "invisible");
    EXPECT_EQ(f->grille()->cellule(1, 3)->text(), "");
    clic_partie(f, 1, 2);
    EXPECT_EQ(f->etatscorescope(), "visible");
    QTest::keyClick(f, Qt::Key_Escape);
    laisse_passer();
    EXPECT_EQ(f->etatscorescope(), "invisible");
    EXPECT_TRUE(stockes(P).at(0) == f->etat().tot_list_datac_parties().at(0));

    fichiers_points::enregistre_points_en_compte(P, false);
    ferme_les_ecrans();
    f = new Parties_a_points(QString(), QString(), P);
    f->commandement();
    laisse_passer();
    clic_partie(f, 0, 3);
    const datac &p = f->etat().tour(0, 0).at(0);
    EXPECT_EQ(QStringList({p[champ::rA], p[champ::pointA], p[champ::rB], p[champ::pointB]}),
              QStringList({"G", "", "P", ""}));
    EXPECT_EQ(f->etatscorescope(), "invisible");
    memoire_egale_stockage(f);
}

// A rotating mêlée is keyed like a game to a score to reach.
TEST_F(ResultatsFenetre, aRotatingMeleePlayedToTheEnd)
{
    Parties_a_points *f = ouvre(MT, 6);
    for (int t = 0; t < f->etat().nb_tours(0); ++t) {
        if (t > 0)
            tour_suivant(f);
        for (int y = 0; y < f->etat().tour(0, t).size(); ++y) {
            if (est_IMPAIR(f->etat().tour(0, t).at(y)))
                continue;
            clic_partie(f, y, 3);
            tape(f, (t + y) % 13, true);
            const datac &r = f->etat().tour(0, t).at(y);
            EXPECT_EQ(r[champ::rA], "G");
            EXPECT_EQ(r[champ::pointB], QString::number((t + y) % 13));
        }
        EXPECT_EQ(f->Nombre_de_resultats_attendus(), 0);
        memoire_egale_stockage(f);
    }
    f->findChild<QAction *>("action_resultats")->trigger();
    laisse_passer();
    EXPECT_NE(f->findChild<Resultats *>(), nullptr);
    // A new request opens another ranking; the earlier one stays open.
    f->findChild<QAction *>("action_resultats")->trigger();
    laisse_passer();
    const QList<Resultats *> ouverts = f->findChildren<Resultats *>();
    ASSERT_EQ(ouverts.size(), 2);
    for (const Resultats *r : ouverts)
        EXPECT_TRUE(r->isVisible());
}

// A Marathon: both scores keyed, one drawn game, one forfeit in round 2.
TEST_F(ResultatsFenetre, aMarathonWithADrawAndAForfeitPlayedToTheEnd)
{
    Parties_a_points *f = ouvre(MARATHON, 7);
    Totaux attendu;
    QString forfait;
    const int nb_tours = f->etat().nb_tours(0);
    ASSERT_GE(nb_tours, 3);
    for (int t = 0; t < nb_tours; ++t) {
        if (t > 0)
            tour_suivant(f);
        const tour_datac parties = f->etat().tour(0, t);
        for (int y = 0; y < parties.size(); ++y) {
            const datac p = f->etat().tour(0, t).at(y);
            const int a = numero(p, 0), b = numero(p, champ::B);
            if (est_IMPAIR(p)) {
                if (QString::number(a) != forfait)
                    ajoute(attendu, a, {2, p[champ::pointA].toInt()});
                continue;
            }
            if (!p[champ::rA].isEmpty()) {
                // A later game of the team that forfeited, decided at once.
                ASSERT_TRUE(QString::number(a) == forfait || QString::number(b) == forfait);
                ajoute(attendu, QString::number(a) == forfait ? b : a, {3, 13});
                continue;
            }
            if (t == 1 && forfait.isEmpty()) {
                // Side A keyed first, then side B forfeits from its keypad.
                clic_partie(f, y, 2);
                tape(f, 4, false);
                ASSERT_FALSE(f->saisie().clavier_A());
                // FORFAIT asks first, naming the team; refused, nothing changes.
                QString question;
                Confirmation::installeReponse([&](const QString &q) {
                    question = q;
                    return false;
                });
                clic(f->scorescope()->bouton_forfait());
                EXPECT_TRUE(question.contains(QStringLiteral("FORFAIT de l'équipe n° %1").arg(b))) << qPrintable(question);
                EXPECT_TRUE(f->etat().tour(0, t).at(y)[champ::rA].isEmpty());
                EXPECT_TRUE(f->etat().abandons(t).isEmpty());
                EXPECT_EQ(f->etatscorescope(), "visible");
                Confirmation::installeReponse([](const QString &) { return true; });
                clic(f->scorescope()->bouton_forfait());
                Confirmation::installeReponse(nullptr);
                forfait = QString::number(b);
                const datac &r = f->etat().tour(0, t).at(y);
                EXPECT_EQ(QStringList({r[champ::rA], r[champ::pointA], r[champ::ptA], r[champ::rB], r[champ::pointB]}),
                          QStringList({"G", "13", "5", "P", "0"}));
                ajoute(attendu, a, {3, 13});
                memoire_egale_stockage(f);
                continue;
            }
            const bool nul = t == 0 && y == 0;
            const int sa = nul ? 9 : (t + 2 * y) % 14;
            const int sb = nul ? 9 : (sa == 13 ? (5 * y) % 13 : (sa + 3 + t) % 13);
            clic_partie(f, y, y % 2 ? 5 : 2);
            ASSERT_EQ(f->etatscorescope(), "visible");
            EXPECT_EQ(f->scorescope()->titre()->text(), "Score");
            // The side clicked first, then the other.
            const bool premier_A = y % 2 == 0;
            tape(f, premier_A ? sa : sb, t % 2 == 1);
            EXPECT_TRUE(f->etat().tour(0, t).at(y)[champ::pointA].isEmpty());
            EXPECT_TRUE(f->etat().tour(0, t).at(y)[champ::pointB].isEmpty());
            tape(f, premier_A ? sb : sa, t % 2 == 0);
            const datac &r = f->etat().tour(0, t).at(y);
            EXPECT_EQ(r[champ::pointA], QString::number(sa));
            EXPECT_EQ(r[champ::pointB], QString::number(sb));
            if (nul) {
                EXPECT_EQ(QStringList({r[champ::rA], r[champ::rB]}), QStringList({"E", "E"}));
            }
            memoire_egale_stockage(f);
            const auto points = [](int x, int o) { return x == o ? 1 : x == 13 ? 3 : o == 13 ? 0 : x > o ? 2 : 0; };
            ajoute(attendu, a, {points(sa, sb), sa - sb});
            ajoute(attendu, b, {points(sb, sa), sb - sa});
        }
    }
    ASSERT_FALSE(forfait.isEmpty());
    EXPECT_EQ(f->etat().tot_list_numEquipe_abandon().at(0), QStringList());
    for (int t = 1; t < nb_tours; ++t)
        EXPECT_EQ(f->etat().tot_list_numEquipe_abandon().at(t), QStringList({forfait}));
    // The team that forfeited leaves the ranking; the others are ranked on the keyed scores.
    auto [lu, rangs] = classement(f, MARATHON, fichiers_points::METHODE_TEMPS_LIMITE);
    lu.remove(forfait.toInt());
    attendu.remove(forfait.toInt());
    rangs.removeAll(forfait.toInt());
    EXPECT_EQ(lu, attendu);
    EXPECT_EQ(rangs, ordre(attendu));
}

// Card games: each total validated, the higher wins; a bye credit from round 2 on.
TEST_F(ResultatsFenetre, cardGamesWithAByeCreditPlayedToTheEnd)
{
    Parties_a_points *f = ouvre(CARTES, 7);
    ASSERT_TRUE(f->scorescope_cartes());
    Totaux attendu;
    const int nb_tours = f->etat().nb_tours(0);
    for (int t = 0; t < nb_tours; ++t) {
        if (t > 0)
            tour_suivant(f);
        if (t == 1) {
            const int bye = int(f->etat().tour(0, t).size()) - 1;
            clic_partie(f, bye, 3);
            ASSERT_EQ(f->etatscorescope(), "visible");
            // An empty VALIDER keeps the credit.
            clic(f->scorescope_cartes()->bouton(QStringLiteral("VALIDER")));
            EXPECT_EQ(f->etat().tour(0, t).at(bye)[champ::pointA], "700");
            tape_cartes(f, 650, true);
            memoire_egale_stockage(f);
        }
        for (int y = 0; y < f->etat().tour(0, t).size(); ++y) {
            const datac p = f->etat().tour(0, t).at(y);
            if (est_IMPAIR(p)) {
                ajoute(attendu, numero(p, 0), {t == 0 ? 700 : 650});
                continue;
            }
            const int sa = 400 + 37 * y + 11 * t, sb = y == 0 ? 500 : 900 - 23 * y;
            clic_partie(f, y, y % 2 ? 5 : 2);
            ASSERT_EQ(f->etatscorescope(), "visible");
            if (y == 0) {
                // Equal totals record nothing; the keypad waits under the same side.
                tape_cartes(f, 500, false);
                tape_cartes(f, 500, false);
                EXPECT_TRUE(f->etat().tour(0, t).at(y)[champ::rA].isEmpty());
                // ... and say why.
                QStringList messages;
                for (const QWidget *m : f->findChildren<QWidget *>("message_erreur"))
                    for (const QLabel *l : m->findChildren<QLabel *>())
                        messages.append(l->text());
                EXPECT_TRUE(messages.contains("Les deux équipes ont le même total (500) : il faut un gagnant."))
                    << qPrintable(messages.join('|'));
                EXPECT_EQ(f->etatscorescope(), "visible");
                EXPECT_FALSE(f->saisie().clavier_A());
                clic(f->scorescope_cartes()->bouton(QStringLiteral("ANNULER")));
                // Opened again, the 500 shown for side B still counts; a
                // right click on a digit validates side A's total.
                clic_partie(f, y, 2);
                QTest::keyClicks(f, QString::number(sa));
                clic(f->scorescope_cartes()->chiffre(1), Qt::RightButton);
            } else {
                const bool premier_A = f->saisie().clavier_A();
                tape_cartes(f, premier_A ? sa : sb, y % 3 == 0);
                tape_cartes(f, premier_A ? sb : sa, y % 3 == 1);
            }
            const datac &r = f->etat().tour(0, t).at(y);
            EXPECT_EQ(QStringList({r[champ::rA], r[champ::pointA], r[champ::rB], r[champ::pointB]}),
                      QStringList({sa > sb ? "G" : "P", QString::number(sa), sa > sb ? "P" : "G", QString::number(sb)}));
            EXPECT_FALSE(r[champ::jeu].isEmpty());
            memoire_egale_stockage(f);
            ajoute(attendu, numero(p, 0), {sa});
            ajoute(attendu, numero(p, champ::B), {sb});
        }
        EXPECT_EQ(f->Nombre_de_resultats_attendus(), 0);
    }
    const auto [lu, rangs] = classement(f, CARTES, fichiers_points::METHODE_GGPP);
    EXPECT_EQ(lu, attendu);
    EXPECT_EQ(rangs, ordre(attendu));
}

// A double click and " Annuler " take a result back: the stored line is
// undecided again and the game can be keyed anew; " NO " changes nothing.
TEST_F(ResultatsFenetre, aCancelledResultIsUndecidedAgainInTheStore)
{
    Parties_a_points *f = ouvre(CARTES, 7);
    const datac avant = f->etat().tour(0, 0).at(1);
    clic_partie(f, 1, 5);
    tape_cartes(f, 640, false);
    tape_cartes(f, 720, true);
    ASSERT_EQ(f->etat().tour(0, 0).at(1)[champ::rB], "P");
    QLabel *cellule = f->grille()->cellule(montre(f, 1), 6);
    QTest::mouseDClick(cellule, Qt::LeftButton, {}, cellule->rect().center());
    laisse_passer();
    ASSERT_TRUE(f->bdial_annule_resultat());
    clic(f->bdial_annule_resultat()->findChild<QPushButton *>("bn_NO"));
    EXPECT_FALSE(f->bdial_annule_resultat());
    EXPECT_EQ(f->etat().tour(0, 0).at(1)[champ::rB], "P");
    QTest::mouseDClick(cellule, Qt::LeftButton, {}, cellule->rect().center());
    laisse_passer();
    clic(f->bdial_annule_resultat()->findChild<QPushButton *>("bn_Annuler"));
    EXPECT_FALSE(f->bdial_annule_resultat());
    const datac &apres = f->etat().tour(0, 0).at(1);
    for (int champ : {champ::rA, champ::pointA, champ::rB, champ::pointB})
        EXPECT_EQ(apres[champ], avant[champ]);
    memoire_egale_stockage(f);
    EXPECT_EQ(f->grille()->cellule(montre(f, 1), 3)->text(), "");
    // A bye game offers no cancel.
    const int bye = int(f->etat().tour(0, 0).size()) - 1;
    ASSERT_TRUE(est_IMPAIR(f->etat().tour(0, 0).at(bye)));
    QLabel *b = f->grille()->cellule(montre(f, bye), 2);
    QTest::mouseDClick(b, Qt::LeftButton, {}, b->rect().center());
    laisse_passer();
    EXPECT_FALSE(f->bdial_annule_resultat());
}

// The window's bar is the bar of its kind, and a display switch chosen there
// is found again when the competition is reopened.
TEST_F(ResultatsFenetre, menuBarByKindAndASwitchThatSurvivesAReopen)
{
    for (const QString &genre : {X_POINTS, MARATHON, CARTES, MT}) {
        SCOPED_TRACE(qPrintable(genre));
        Parties_a_points *f = ouvre(genre, 7);
        // The buttons in their order on the bar, left to right.
        QStringList vus, attendus;
        QLayout *rangee = f->barre_menus()->layout();
        for (int i = 0; i < rangee->count(); ++i)
            if (auto *b = qobject_cast<QToolButton *>(rangee->itemAt(i)->widget()))
                vus.append(b->text());
        for (const menus_points::Bouton &b :
             menus_points::barre(f->etat().genre(), f->etat().composition(), f->etat().en_phase_elimination())) {
            attendus.append(b.texte);
            auto *bouton = f->barre_menus()->findChild<QToolButton *>(b.nom);
            ASSERT_NE(bouton, nullptr);
            // An entry of a cascade as "<cascade> > <entry>".
            QStringList entrees, prevues;
            for (QAction *a : bouton->menu()->actions()) {
                if (!a->menu())
                    entrees.append(a->text());
                for (QAction *s : a->menu() ? a->menu()->actions() : QList<QAction *>())
                    entrees.append(a->text() + " > " + s->text());
            }
            for (const menus_points::Entree &e : b.entrees)
                prevues.append(e.cascade.isEmpty() ? e.texte : e.cascade + " > " + e.texte);
            EXPECT_EQ(entrees, prevues) << qPrintable(b.texte);
        }
        EXPECT_EQ(vus, attendus);
        EXPECT_EQ(vus.value(0), "Après coup");
        ferme_les_ecrans();
    }

    Parties_a_points *f = ouvre(X_POINTS, 7);
    EXPECT_FALSE(f->grille()->cellule(1, 7)->isVisibleTo(f));
    f->barre_menus()->findChild<QAction *>("action_jeux_OUI")->trigger();
    f->barre_menus()->findChild<QAction *>("action_un_nom_seul")->trigger();
    laisse_passer();
    EXPECT_TRUE(f->grille()->cellule(1, 7)->isVisibleTo(f));
    ferme_les_ecrans();
    f = new Parties_a_points(QString(), QString(), P);
    f->commandement();
    laisse_passer();
    EXPECT_TRUE(f->grille()->cellule(1, 7)->isVisibleTo(f));
    EXPECT_EQ(f->grille()->cellule(1, 7)->text(), f->etat().tour(0, 0).at(0)[champ::jeu]);
    EXPECT_EQ(f->grille()->cellule(1, 2)->text(), " " + f->etat().tour(0, 0).at(0)[champ::nom1A].trimmed());
    // A result in: "OUI" is refused and explained, "NON" holds, and stays refused.
    clic_partie(f, 0, 2);
    tape(f, 5, false);
    f->barre_menus()->findChild<QAction *>("action_jeux_NON")->trigger();
    f->barre_menus()->findChild<QAction *>("action_jeux_OUI")->trigger();
    laisse_passer();
    EXPECT_FALSE(f->grille()->cellule(1, 7)->isVisibleTo(f));
    EXPECT_FALSE(f->etat().jeux_numerotes());
}

// The pointer on a team shows its players under its name, from the score
// cell as from the name; a Marathon with clubs shown adds the clubs.
TEST_F(ResultatsFenetre, hoveringATeamShowsItsPlayers)
{
    P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 1);
    const Tirage t = tire(P, MARATHON, 7);
    QFile clubs(P + "/lineTXT_Eq_Clubs.txt");
    ASSERT_TRUE(clubs.open(QIODevice::WriteOnly));
    for (int e = 1; e <= 7; ++e)
        clubs.write(QStringLiteral("%1,  CLUB%1, AUTRE%1\n").arg(e).toUtf8());
    clubs.close();
    auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
    f->commandement();
    laisse_passer();
    f->barre_menus()->findChild<QAction *>("action_avec_clubs")->trigger();
    const datac &p = f->etat().tour(0, 0).at(0);
    QEvent entree(QEvent::Enter);
    QCoreApplication::sendEvent(f->grille()->cellule(1, 5), &entree);
    ASSERT_TRUE(f->composition_Eq()->isVisible());
    EXPECT_EQ(f->composition_Eq()->text(), p[champ::noms1a4B]);
    const QPoint place = f->composition_Eq()->pos();
    EXPECT_TRUE(f->composition_Clubs()->isVisible());
    EXPECT_EQ(f->composition_Clubs()->text(), QStringLiteral(" CLUB%1, AUTRE%1").arg(p[champ::numEqB].trimmed()));
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(f->grille()->cellule(1, 5), &sortie);
    EXPECT_FALSE(f->composition_Eq()->isVisible());
    QCoreApplication::sendEvent(f->grille()->cellule(1, 6), &entree);
    EXPECT_EQ(f->composition_Eq()->pos(), place);
    // The bye's missing opponent shows nothing.
    const int bye = int(f->etat().tour(0, 0).size()) - 1;
    const int ligne = montre(f, bye);
    QCoreApplication::sendEvent(f->grille()->cellule(ligne, 5), &entree);
    EXPECT_FALSE(f->composition_Eq()->isVisible());
}

// A loser's score of two digits typed on the keyboard: the first digit shows
// in the score cell at once, in place of the "?" that waits for it; Return
// records the score.
TEST_F(ResultatsFenetre, aFirstDigitTypedShowsInTheScoreCell)
{
    Parties_a_points *f = ouvre(X_POINTS, 8);
    ASSERT_FALSE(est_IMPAIR(f->etat().tour(0, 0).at(0)));
    ASSERT_GE(f->saisie().touche_max(), 10);
    const int ligne = montre(f, 0);
    clic(f->grille()->cellule(ligne, 2));
    EXPECT_EQ(f->grille()->cellule(ligne, 6)->text().trimmed(), QStringLiteral("?"));
    QTest::keyClick(f, Qt::Key_1);
    laisse_passer();
    EXPECT_EQ(f->grille()->cellule(ligne, 6)->text().trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(f->etat().tour(0, 0).at(0).at(champ::rA).isEmpty()) << "nothing stored before Return";
    QTest::keyClick(f, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(f->etat().tour(0, 0).at(0).at(champ::pointB).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f->etat().tour(0, 0).at(0).at(champ::rA), QStringLiteral("G"));
}

// The winner's 13 typed where the loser's score is asked: no key holds it, so
// the cell shows it and Return records nothing; a score typed after it counts.
TEST_F(ResultatsFenetre, aTypedNumberBeyondTheKeysRecordsNothing)
{
    Parties_a_points *f = ouvre(X_POINTS, 8);
    ASSERT_EQ(f->saisie().touche_max(), 12);
    const int ligne = montre(f, 0);
    clic(f->grille()->cellule(ligne, 2));
    QTest::keyClicks(f, QStringLiteral("13"));
    QTest::keyClick(f, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(f->grille()->cellule(ligne, 6)->text().trimmed(), QStringLiteral("13"));
    EXPECT_TRUE(f->etat().tour(0, 0).at(0).at(champ::rA).isEmpty());
    EXPECT_TRUE(f->etat().tour(0, 0).at(0).at(champ::pointB).trimmed().isEmpty());
    memoire_egale_stockage(f);
    QTest::keyClick(f, Qt::Key_7);
    laisse_passer();
    EXPECT_EQ(f->etat().tour(0, 0).at(0).at(champ::pointB).trimmed(), QStringLiteral("7"));
    EXPECT_EQ(f->etat().tour(0, 0).at(0).at(champ::rA), QStringLiteral("G"));
}

// Card games of 16 teams, equal totals keyed on the game of row 2: the
// refusal stands over rows of other games until that entry changes. A digit
// keyed takes it away, CLEAR too, and a total stored leaves the rows it
// stood over to the click: a click on such a row (row 7 on a 1024×768
// screen) opens that row's entry.
TEST_F(ResultatsFenetre, theEqualTotalsRefusalGoesOnceItsEntryChanges)
{
    Parties_a_points *f = ouvre(CARTES, 16);
    ASSERT_GE(f->grille()->nb_lignes(), 7);
    const auto refus = [f]() -> QWidget * {
        for (QWidget *m : f->findChildren<QWidget *>("message_erreur"))
            if (m->isVisible())
                return m;
        return nullptr;
    };
    // The card keypad's keys, clicked: a digit or a key by its name.
    const auto touches = [f](const QStringList &noms) {
        for (const QString &nom : noms)
            clic(nom.size() == 1 ? f->scorescope_cartes()->chiffre(nom.toInt()) : f->scorescope_cartes()->bouton(nom));
    };
    clic_partie(f, 1, 2);
    tape_cartes(f, 900, false);
    for (const QString &change : {QStringLiteral("CLEAR"), QStringLiteral("1")}) {
        SCOPED_TRACE(qPrintable(change));
        tape_cartes(f, 900, false);
        ASSERT_NE(refus(), nullptr);
        touches({change});
        EXPECT_EQ(refus(), nullptr);
        touches({"CLEAR"});
    }
    tape_cartes(f, 900, false);
    const QWidget *montre = refus();
    ASSERT_NE(montre, nullptr);
    // A row of another game the refusal stands over, and the part of it hidden.
    int ligne = 0;
    QRect sous_le_refus;
    for (int l = 1; l <= f->grille()->nb_lignes() && !ligne; ++l)
        for (int colonne : {2, 5}) {
            const QLabel *nom = f->grille()->cellule(l, colonne);
            const QRect cache = montre->geometry() & QRect(nom->mapTo(f, QPoint(0, 0)), nom->size());
            if (l != 2 && !ligne && cache.width() > 4 && cache.height() > 4) {
                ligne = l;
                sous_le_refus = cache;
            }
        }
    ASSERT_NE(ligne, 0) << "refusal at " << montre->y() << "-" << montre->geometry().bottom();
    touches({"CLEAR", "1", "0", "0", "0", "VALIDER"});
    const datac &p = f->etat().tour(0, 0).at(1);
    EXPECT_EQ(QStringList({p[champ::pointA], p[champ::pointB], p[champ::rB]}), QStringList({"900", "1000", "G"}));
    memoire_egale_stockage(f);
    EXPECT_EQ(refus(), nullptr);
    // A click where that row lay under the refusal, given by the window to
    // whatever lies there now.
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, sous_le_refus.center());
    laisse_passer();
    ASSERT_TRUE(f->saisie().entree());
    EXPECT_EQ(f->saisie().entree()->y, f->offset() + ligne - 1);
    EXPECT_EQ(f->etatscorescope(), "visible");
}

} // namespace fichier_ResultatsFenetreTest
