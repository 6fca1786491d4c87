// The points window's grid as drawn: rows as high as the fonts they show,
// and the cancel dialog readable on every row, naming the game it is about.
#include "common/datac.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/concours_elimination.h"
#include "points_window/concours_points.h"
#include "points_window/grille_points.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "support/EcranTemporaire.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace fichier_GrillePointsFenetreTest {

using namespace concours_points;

namespace {

class GrillePointsFenetre : public EcranTemporaire
{
protected:
    void TearDown() override
    {
        ferme_les_ecrans();
        EcranTemporaire::TearDown();
    }

    Parties_a_points *ouvre(const QString &deroulement, int nb)
    {
        const QString P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
        const Tirage t = tire(P, deroulement, nb);
        auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
        f->commandement();
        laisse_passer();
        return f;
    }
};

} // namespace

// Every cell of every row holds a line of each font the grid draws in, on
// both kinds of column widths; the lane column holds a bye's "--------".
TEST_F(GrillePointsFenetre, rowsHoldTheLineOfEveryFontTheyDraw)
{
    for (const QString &genre : {X_POINTS, CARTES}) {
        SCOPED_TRACE(qPrintable(genre));
        Parties_a_points *f = ouvre(genre, 13);
        GrillePoints *g = f->grille();
        ASSERT_EQ(g->nb_lignes(), 7);
        int ligne = 0;
        for (auto p : {rendu_grille_points::Police::G, rendu_grille_points::Police::P,
                       rendu_grille_points::Police::P_NE, rendu_grille_points::Police::P_IMPAIR}) {
            const QFontMetrics fm(g->police(p));
            ligne = std::max(ligne, fm.height());
            EXPECT_GE(g->cellule(1, 7)->contentsRect().width(), fm.horizontalAdvance(JEU_IMPAIR));
        }
        EXPECT_EQ(g->hauteur_ligne(), ligne);
        for (int r = 1; r <= g->nb_lignes(); ++r)
            for (int c = 0; c < GrillePoints::NB_COLONNES; ++c)
                EXPECT_GE(g->cellule(r, c)->contentsRect().height(), ligne) << r << " " << c;
        delete f;
        laisse_passer();
    }
}

// On the first row, where no game stands above, and on the last one, the
// dialog's buttons show their whole text inside the window and the dialog
// names the game, which it covers.
TEST_F(GrillePointsFenetre, cancelDialogIsReadableOnEveryRowAndNamesItsGame)
{
    Parties_a_points *f = ouvre(X_POINTS, 13);
    GrillePoints *g = f->grille();
    for (const int r : {1, 4, g->nb_lignes() - 1}) {
        SCOPED_TRACE(r);
        f->clic_case(r, 2);
        f->action_touche_scorescope(7);
        f->Double_Button_case(r, 2);
        QFrame *d = f->bdial_annule_resultat();
        ASSERT_NE(d, nullptr);
        laisse_passer();
        EXPECT_TRUE(f->rect().contains(d->geometry()));
        for (QPushButton *b : d->findChildren<QPushButton *>()) {
            const QFontMetrics fm(b->font());
            EXPECT_GE(b->height(), fm.height() + 4) << qPrintable(b->text());
            EXPECT_GE(b->width(), fm.horizontalAdvance(b->text())) << qPrintable(b->text());
            EXPECT_TRUE(d->rect().contains(b->geometry())) << qPrintable(b->text());
        }
        const datac &p = f->etat().tour(0, 0).at(r - 1);
        auto *nom = d->findChild<QLabel *>(QStringLiteral("lb_partie_annulee"));
        ASSERT_NE(nom, nullptr);
        EXPECT_EQ(nom->text(), QStringLiteral("%1 13  << >>  %2 7")
                                   .arg(p.at(champ::ref_au_tirageA).trimmed(), p.at(champ::ref_au_tirageB).trimmed()));
        EXPECT_GE(nom->height(), nom->fontMetrics().height());
        // The dialog stands over its game's row.
        const QRect rangee(g->cellule(r, 2)->mapTo(f, QPoint(0, 0)), g->cellule(r, 2)->size());
        EXPECT_TRUE(d->geometry().intersects(rangee));
        f->destroy_bdial_annule_resultat();
        laisse_passer();
    }
}

// Escape on the cancel dialog answers NO in each kind that offers it: the
// knock-out of a competition continued in direct elimination, the card
// games and the Marathon. The dialog goes, the result stays.
TEST_F(GrillePointsFenetre, escapeOnTheCancelDialogAnswersNo)
{
    for (const QString &genre : {QStringLiteral("knock-out"), CARTES, MARATHON}) {
        SCOPED_TRACE(qPrintable(genre));
        Parties_a_points *f = nullptr;
        if (genre == CARTES || genre == MARATHON) {
            f = ouvre(genre, 13);
            // The first game decided.
            f->etat().change([](tot_datac &tot) {
                datac &g = tot[0][0][0];
                g[champ::rA] = QStringLiteral("G");
                g[champ::rB] = QStringLiteral("P");
                g[champ::pointA] = QStringLiteral("9");
                g[champ::pointB] = QStringLiteral("4");
                return fichiers_datac::dico_cc_tour_t{{{0, 0}, {0}}};
            });
            f->derouler_grille_parties(0);
        } else {
            const QString P = Paths::current().concours(QStringLiteral("CLASSIQUE"), 2);
            concours_elimination::continue_en_elimination(P, {12, 2, {{8, {}}}});
            auto *menu = new Gestion();
            menu->suite_GO_pour_suite_concours(2);
            laisse_passer();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<Parties_a_points *>(w); p && p->isVisible())
                    f = p;
            ASSERT_NE(f, nullptr);
            while (f->num_tour_courant() < *f->etat().tour_max_elimination())
                f->affiche_partie_avale();
            f->derouler_grille_parties(0);
            // The first knock-out game won by side A.
            f->clic_case(1, 2);
        }
        const int cc = f->concours_courant_lettre(), t = f->num_tour_courant();
        const datac avant = f->etat().tour(cc, t).at(0);
        ASSERT_EQ(avant.at(champ::rA), QStringLiteral("G"));
        f->Double_Button_case(1, 2);
        ASSERT_NE(f->bdial_annule_resultat(), nullptr);
        // The organizer's window, as on his screen: the one the keys go to.
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QTest::keyClick(f, Qt::Key_Escape);
        laisse_passer();
        EXPECT_EQ(f->bdial_annule_resultat(), nullptr);
        EXPECT_EQ(f->etat().tour(cc, t).at(0), avant);
        EXPECT_EQ(concours_points::stockes(f->etat().path_concours()).value(cc).value(t).value(0), avant);
        ferme_les_ecrans();
    }
}

} // namespace fichier_GrillePointsFenetreTest
