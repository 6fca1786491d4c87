#include "concours_test.h"

#include "common/Hasard.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "games/_PARTIES.h"
#include "games/grille_parties.h"
#include "games/panneau_changement_nom.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/clavier_points.h"
#include "points_window/concours_elimination.h"
#include "points_window/concours_points.h"
#include "points_window/grille_points.h"
#include "points_window/panneau_premier_jeu.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/EcranTemporaire.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

namespace fichier_BoitesAuClicTest {

using concours_test::genre;

namespace {

// The competitions the boxes are opened on, one of each kind, drawn once.
enum class Famille { Elimination, Poules, Rattrapage, Points, KnockOut };

// One box of a games window, and one of its buttons.
struct Cas
{
    const char *nom;
    Famille famille;
    // Brings the box up on the window; returns the box (nullptr: not opened).
    std::function<QWidget *(FenetreParties *)> ouvre;
    QString bouton;
    // What the click must have done, from the stores before and after it;
    // none: the stores are unchanged.
    std::function<void(FenetreParties *, const tot_datac &avant, const tot_datac &apres)> attendu;
    bool reste = false; // the box stays (a refusal)
    // The cell the pointer is to stand on once the box is gone; none: the
    // first team cell that nothing covers.
    std::function<QLabel *(FenetreParties *)> sous = {};
};

class BoitesAuClic : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        Hasard::graine(9401);
        Hasard::scripteFort([](int n) { return Hasard::indiceOrdinaire(n); });
    }
    void TearDown() override
    {
        ferme_les_ecrans();
        Hasard::scripteFort(nullptr);
        EcranTemporaire::TearDown();
    }

    static QString P(Famille f) { return Paths::current().concours(QStringLiteral("CLASSIQUE"), int(f) + 1); }

    static FenetreParties *ouvre(Famille f)
    {
        const QString p = P(f);
        QDir().mkpath(p);
        FenetreParties *fenetre = nullptr;
        switch (f) {
        case Famille::Elimination:
            concours_test::enregistre(p, {genre::SANS_poule, 16, 1, {}});
            break;
        case Famille::Poules:
            concours_test::enregistre(p, {genre::AVEC_poules, 22, 5, {}});
            break;
        case Famille::Rattrapage:
            concours_test::enregistre(p, {genre::RATTRAPAGE, 12, 1, {}});
            break;
        case Famille::Points: {
            const concours_points::Tirage t = concours_points::tire(p, concours_points::X_POINTS, 9);
            fenetre = new Parties_a_points(QString(), QString(), p, t.tot, t.titres);
            break;
        }
        case Famille::KnockOut:
            // 12 teams, two points rounds, then 6 in knock-out: 3 games, 3 teams (a bye), the final.
            concours_elimination::continue_en_elimination(p, {12, 2, {{6, {}}}});
            fenetre = new Parties_a_points(QString(), QString(), p);
            break;
        }
        if (!fenetre)
            fenetre = new Parties(QString(), QString(), p);
        fenetre->commandement();
        laisse_passer();
        return fenetre;
    }

    static tot_datac stocke(Famille f)
    {
        return f == Famille::Points || f == Famille::KnockOut
                   ? concours_points::stockes(P(f))
                   : GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P(f)).lecture_tous_les_datac();
    }
};

Parties *jeux(FenetreParties *f) { return qobject_cast<Parties *>(f); }
Parties_a_points *points(FenetreParties *f) { return qobject_cast<Parties_a_points *>(f); }

// The team cell of row `ligne`, column `colonne` of the window's grid.
QLabel *cellule(FenetreParties *f, int ligne, int colonne)
{
    if (Parties *p = jeux(f))
        return p->grille()->cellule(ligne, colonne);
    return points(f)->grille()->cellule(ligne, colonne);
}

// The first team cell of the grid that nothing covers.
QLabel *cellule_libre(FenetreParties *f)
{
    for (int ligne = 1;; ++ligne)
        for (int colonne : {2, 5}) {
            QLabel *c = cellule(f, ligne, colonne);
            if (!c || QApplication::widgetAt(c->mapToGlobal(c->rect().center())) == c)
                return c;
        }
}

// A button of a box clicked as a person clicks it, over the grid: the box
// moved, if need be, so that the button stands on a team cell; the pointer
// onto the button, then a press and a release there. Once the box is gone the
// pointer stands on that cell, whose hover runs while the box closes.
void clic_au_dessus_de_la_grille(QWidget *boite, QWidget *bouton, const QLabel *sous)
{
    const QPoint ecart = sous->mapToGlobal(sous->rect().center()) - bouton->mapToGlobal(bouton->rect().center());
    boite->move(boite->pos() + ecart);
    const QPoint ou = bouton->mapToGlobal(bouton->rect().center());
    QCursor::setPos(ou);
    laisse_passer();
    ASSERT_EQ(QApplication::widgetAt(ou), bouton) << "the button is on top where it is clicked";
    QTest::mouseClick(bouton, Qt::LeftButton, {}, bouton->rect().center());
    laisse_passer();
}

// Game y of line A's round `tour` decided by a click on side A, through the window.
void decide(FenetreParties *f, int y)
{
    if (Parties *p = jeux(f)) {
        p->clic_case(y - p->offset() + 1, 2);
    } else {
        Parties_a_points *q = points(f);
        q->clic_case(y - q->offset() + 1, 2);
        if (q->etatscorescope() == QStringLiteral("visible"))
            q->action_touche_scorescope(7);
    }
    laisse_passer();
}

// The cancel box of game y, the game decided first when it is not.
QWidget *boite_annulation(FenetreParties *f, int y)
{
    if (Parties *p = jeux(f)) {
        if (p->etat().tot_list_datac_parties().at(p->concours_courant_lettre()).at(p->num_tour_courant()).at(y).at(champ::rA).isEmpty())
            decide(f, y);
        p->Double_Button_case(y - p->offset() + 1, 2);
        return p->bdial_annule_resultat();
    }
    Parties_a_points *q = points(f);
    if (q->etat().tour(q->concours_courant_lettre(), q->num_tour_courant()).at(y).at(champ::rA).isEmpty())
        decide(f, y);
    q->Double_Button_case(y - q->offset() + 1, 2);
    return q->bdial_annule_resultat();
}

const datac &partie(FenetreParties *f, int y)
{
    if (Parties *p = jeux(f))
        return p->etat().tot_list_datac_parties().at(p->concours_courant_lettre()).at(p->num_tour_courant()).at(y);
    Parties_a_points *q = points(f);
    return q->etat().tot_list_datac_parties().at(q->concours_courant_lettre()).at(q->num_tour_courant()).at(y);
}

QWidget *inversion(FenetreParties *f)
{
    Parties *p = jeux(f);
    p->command_jeu_numerotes(QStringLiteral("OUI"));
    p->gestion_inversion_jeux();
    return p->findChild<QWidget *>(QStringLiteral("frame_ivj"));
}

QWidget *inversion_remplie(FenetreParties *f)
{
    QWidget *boite = inversion(f);
    const tour_datac &tour = jeux(f)->etat().tot_list_datac_parties().at(0).at(0);
    for (int i : {0, 1}) {
        auto *e = boite->findChild<QLineEdit *>(i == 0 ? QStringLiteral("entry_jeu1") : QStringLiteral("entry_jeu2"));
        QTest::keyClicks(e, tour.at(i).at(champ::jeu).trimmed());
        QTest::keyClick(e, Qt::Key_Return);
    }
    return boite;
}

// The first-round pool panel of a team of the second pool round, as the name search brings it.
QWidget *poule1(FenetreParties *f)
{
    Parties *p = jeux(f);
    p->command_jeu_numerotes(QStringLiteral("OUI"));
    if (p->num_tour_courant() == 0)
        p->affiche_partie_avale();
    const QString eq = p->etat().tot_list_datac_parties().at(0).at(0).at(2).at(champ::numEqB).trimmed();
    p->construit_frame_recherche_nom();
    auto *entree = p->frame_recherche()->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
    QTest::keyClicks(entree, eq);
    QTest::keyClick(entree, Qt::Key_Return);
    laisse_passer();
    return p->frame_poule1();
}

QWidget *cartons(FenetreParties *f)
{
    Parties *p = jeux(f);
    if (p->num_tour_courant() != 0)
        p->affiche_partie_amont();
    p->Imprimer_cartons_poules_choisies();
    laisse_passer();
    return p->panneau_cartons();
}

QWidget *changement_nom(FenetreParties *f)
{
    Parties *p = jeux(f);
    p->ouvre_changement_nom(QStringLiteral("aucune"));
    const datac &g = p->etat().tot_list_datac_parties().at(0).at(0).at(3);
    p->allume_frame_pour_change_nom(g, g.at(champ::noms1a4A).split(QLatin1Char(',')).first().trimmed());
    return p->panneau_change_nom();
}

// The score keypad of game y, side B the winner.
QWidget *clavier(FenetreParties *f, int y)
{
    Parties_a_points *q = points(f);
    q->clic_case(y - q->offset() + 1, 5);
    laisse_passer();
    return q->scorescope();
}

QWidget *knock_out(FenetreParties *f, int y)
{
    Parties_a_points *q = points(f);
    while (!q->knock_out())
        q->affiche_partie_avale();
    laisse_passer();
    return boite_annulation(f, y);
}

const tot_datac &en_memoire(FenetreParties *f)
{
    return jeux(f) ? jeux(f)->etat().tot_list_datac_parties() : points(f)->etat().tot_list_datac_parties();
}

} // namespace

// Every box of the games windows clicked as a person clicks it, the pointer
// over the grid where the box stood: the window lives on, the box is gone
// (or stays, for a refusal) and the button did what it says, no more.
TEST_F(BoitesAuClic, everyButtonOfEveryBoxClickedOverTheGrid)
{
    using Attendu = std::function<void(FenetreParties *, const tot_datac &, const tot_datac &)>;
    const auto annule = [](int y) -> Attendu {
        return [y](FenetreParties *f, const tot_datac &avant, const tot_datac &apres) {
            EXPECT_TRUE(partie(f, y).at(champ::rA).isEmpty()) << "undecided";
            EXPECT_FALSE(apres == avant) << "stored";
        };
    };
    const auto NO = [](int y) -> Attendu {
        return [y](FenetreParties *f, const tot_datac &avant, const tot_datac &apres) {
            EXPECT_FALSE(partie(f, y).at(champ::rA).isEmpty()) << "still decided";
            EXPECT_TRUE(apres == avant) << "the stores are unchanged";
        };
    };
    const QList<Cas> cas = {
        {"inversion, X", Famille::Elimination, inversion, QStringLiteral("fermer_ivj"), {}},
        {"inversion, OK", Famille::Elimination, inversion_remplie, QStringLiteral("bn_OK_inversion"),
         [](FenetreParties *, const tot_datac &avant, const tot_datac &apres) {
             EXPECT_EQ(apres.at(0).at(0).at(0).at(champ::numEqA), avant.at(0).at(0).at(1).at(champ::numEqA)) << "swapped";
             EXPECT_EQ(apres.at(0).at(0).at(1).at(champ::numEqA), avant.at(0).at(0).at(0).at(champ::numEqA)) << "swapped";
         }},
        {"change of name, FERMER", Famille::Elimination, changement_nom, QStringLiteral("bouton_fermer_change_nom"), {},
         false, [](FenetreParties *f) { return cellule(f, 1, 2); }},
        {"cancel, NO", Famille::Elimination, [](FenetreParties *f) { return boite_annulation(f, 2); },
         QStringLiteral("bouton_NO_annuler"), NO(2)},
        {"cancel, Annuler", Famille::Elimination, [](FenetreParties *f) { return boite_annulation(f, 2); },
         QStringLiteral("bouton_annuler_resultat"), annule(2)},
        {"pools, cancel NO", Famille::Poules, [](FenetreParties *f) { return boite_annulation(f, 1); },
         QStringLiteral("bouton_NO_annuler"), NO(1)},
        {"pools, cancel Annuler", Famille::Poules, [](FenetreParties *f) { return boite_annulation(f, 1); },
         QStringLiteral("bouton_annuler_resultat"), annule(1)},
        {"first pool round, Fermer", Famille::Poules, poule1, QStringLiteral("fermer_poule1"), {}},
        {"pool cards, IMPRIMER refused", Famille::Poules, cartons, QStringLiteral("bn_imprimer_cartons"),
         [](FenetreParties *f, const tot_datac &avant, const tot_datac &apres) {
             EXPECT_TRUE(apres == avant);
             ASSERT_NE(jeux(f)->panneau_cartons(), nullptr) << "stays, saying why";
             EXPECT_FALSE(jeux(f)->panneau_cartons()->findChild<QLabel *>(QStringLiteral("msg_cartons"))->text().isEmpty());
         },
         true},
        {"pool cards, Fermer", Famille::Poules, cartons, QStringLiteral("bn_fermer_cartons"), {}},
        {"catch-up, cancel NO", Famille::Rattrapage, [](FenetreParties *f) { return boite_annulation(f, 0); },
         QStringLiteral("bouton_NO_annuler"), NO(0)},
        {"catch-up, cancel Annuler", Famille::Rattrapage, [](FenetreParties *f) { return boite_annulation(f, 0); },
         QStringLiteral("bouton_annuler_resultat"), annule(0)},
        {"points, keypad score", Famille::Points, [](FenetreParties *f) { return clavier(f, 2); }, QStringLiteral("touche_7"),
         [](FenetreParties *f, const tot_datac &, const tot_datac &) {
             EXPECT_EQ(partie(f, 2).at(champ::pointA), QStringLiteral("7"));
             EXPECT_EQ(points(f)->etatscorescope(), QStringLiteral("invisible"));
         }},
        {"points, keypad ANNULATION", Famille::Points, [](FenetreParties *f) { return clavier(f, 3); }, QStringLiteral("ANNULATION"),
         [](FenetreParties *f, const tot_datac &avant, const tot_datac &apres) {
             EXPECT_TRUE(apres == avant);
             EXPECT_EQ(points(f)->etatscorescope(), QStringLiteral("invisible"));
         }},
        {"points, cancel NO", Famille::Points, [](FenetreParties *f) { return boite_annulation(f, 1); },
         QStringLiteral("bn_NO"), NO(1)},
        {"points, cancel Annuler", Famille::Points, [](FenetreParties *f) { return boite_annulation(f, 1); },
         QStringLiteral("bn_Annuler"), annule(1)},
        {"points, first lane, X", Famille::Points,
         [](FenetreParties *f) -> QWidget * { return PanneauPremierJeu::allume_frame_propose_num_premier_jeu(points(f)); },
         QStringLiteral("croix_premier_jeu"), {}},
        {"knock-out, cancel NO", Famille::KnockOut, [](FenetreParties *f) { return knock_out(f, 0); }, QStringLiteral("bn_NO"),
         NO(0), false,
         // Its winner, whose next game the hover shows.
         [](FenetreParties *f) { return cellule(f, 0 - points(f)->offset() + 1, 2); }},
        {"knock-out, cancel Annuler", Famille::KnockOut,
         [](FenetreParties *f) {
             knock_out(f, 0);
             points(f)->destroy_bdial_annule_resultat();
             decide(f, 1);
             return knock_out(f, 0);
         },
         QStringLiteral("bn_Annuler"), annule(0), false,
         // Game 1's winner, whose next game the hover shows.
         [](FenetreParties *f) { return cellule(f, 1 - points(f)->offset() + 1, 2); }},
    };
    FenetreParties *f = nullptr;
    std::optional<Famille> ouverte;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        if (ouverte != c.famille) {
            ferme_les_ecrans();
            f = ouvre(c.famille);
            ouverte = c.famille;
        }
        QPointer<QWidget> boite = c.ouvre(f);
        ASSERT_TRUE(boite && boite->isVisible());
        QWidget *bouton = boite->objectName() == c.bouton ? boite.data() : boite->findChild<QWidget *>(c.bouton);
        ASSERT_NE(bouton, nullptr) << qPrintable(c.bouton);
        const tot_datac avant = stocke(c.famille);
        const QPointer<FenetreParties> vivante(f);
        QLabel *sous = c.sous ? c.sous(f) : cellule_libre(f);
        ASSERT_NE(sous, nullptr);
        clic_au_dessus_de_la_grille(boite, bouton, sous);
        ASSERT_TRUE(vivante && f->isVisible()) << "the window lives on";
        const tot_datac apres = stocke(c.famille);
        if (c.attendu)
            c.attendu(f, avant, apres);
        else
            EXPECT_TRUE(apres == avant) << "the stores are unchanged";
        EXPECT_TRUE(apres.mid(0, 1) == en_memoire(f).mid(0, 1)) << "the store holds what the window shows";
        EXPECT_EQ(boite && boite->isVisible(), c.reste) << "the box is gone, or stays for a refusal";
    }
}

// In a knock-out round of a competition to points, the failure shown stays
// above the next opponent's preview that the pointer brings up under it.
TEST_F(BoitesAuClic, aFailureShownStaysAboveTheKnockOutPreview)
{
    auto *f = points(ouvre(Famille::KnockOut));
    while (!f->knock_out())
        f->affiche_partie_avale();
    decide(f, 0);
    ASSERT_FALSE(partie(f, 0).at(champ::rA).isEmpty());
    QWidget *message = affiche_erreur(f, QStringLiteral("Le disque refuse l'écriture."));
    QLabel *gagnant = cellule(f, 1 - f->offset(), 2);
    QCursor::setPos(gagnant->mapToGlobal(gagnant->rect().center()));
    laisse_passer();
    const QList<QWidget *> apercu = {f->findChild<QWidget *>(QStringLiteral("Adversaire_A")),
                                     f->findChild<QWidget *>(QStringLiteral("contreA"))};
    for (QWidget *w : apercu) {
        ASSERT_TRUE(w && w->isVisible()) << "the preview is up";
        EXPECT_GT(f->children().indexOf(message), f->children().indexOf(w)) << qPrintable(w->objectName());
    }
    ASSERT_TRUE(message->isVisible());
}

} // namespace fichier_BoitesAuClicTest
