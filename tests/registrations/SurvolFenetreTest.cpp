#include "common/Colore.h"
#include "common/Couleurs.h"
#include "registrations/fenetre_inscriptions.h"
#include "support/Clignotement.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

namespace fichier_SurvolFenetreTest {

// What the registration window shows under the pointer and what a click on
// its menu bar or its panels closes.

namespace {

class SurvolFenetre : public FenetreInscriptions
{
protected:
    void survole(QWidget *widget, bool entre = true)
    {
        ASSERT_NE(widget, nullptr);
        if (entre) {
            QEnterEvent e(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
            QCoreApplication::sendEvent(widget, &e);
        } else {
            QEvent e(QEvent::Leave);
            QCoreApplication::sendEvent(widget, &e);
        }
        laisse_passer();
    }
    static Qt::CursorShape curseur(QWidget *widget) { return widget->cursor().shape(); }
    // A mêlée of `n` registered players J1 … Jn.
    void melee(int n, const QString &deroulement = QStringLiteral("Néant"))
    {
        prepare_concours(P, {.composition = "Mêlées", .deroulement = deroulement});
        delete m_fenetre.data();
        QFile::remove(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
        QList<QStringList> lignes;
        for (int i = 1; i <= n; ++i)
            lignes.append(ligne_test(i, {QStringLiteral("J%1").arg(i)}));
        if (n > 0)
            stocke_lignes(P, lignes);
        ouvre();
    }
};

} // namespace

// The forcing table: a bordered table of cells over a "grey85" button row;
// the hand over a cell that holds a name and over the buttons that can be
// pressed. Over the grid, the hand where a click would place a name, and no
// club label.
TEST_F(SurvolFenetre, ForcageCurseursCadreEtRangeeDeBoutons)
{
    melee(12);
    clic(w("case_melee_4_0")); // 6 doublettes: lines of two cells
    declenche("action_forcage_oui");
    ASSERT_NE(m_fenetre->table_forcage(), nullptr);

    const QImage table = w("table_forcage")->grab().toImage();
    EXPECT_EQ(table.pixelColor(0, table.height() / 2), Couleurs::couleurX11("black"));
    EXPECT_EQ(table.pixelColor(table.width() / 2, 0), Couleurs::couleurX11("black"));
    const QImage boutons = w("boutons_forcage")->grab().toImage();
    EXPECT_GT(compte_pixels(boutons, "grey85"), boutons.width() * boutons.height() / 4);

    auto *valide = w<QPushButton>("Button_valide_forcage");
    EXPECT_EQ(curseur(w("bouton_raz_forcage")), Qt::PointingHandCursor);
    EXPECT_EQ(curseur(w("bouton_fermer_forcage")), Qt::PointingHandCursor);
    EXPECT_FALSE(valide->isEnabled());
    EXPECT_EQ(curseur(valide), Qt::ArrowCursor);

    // Over the grid: the hand on a name not yet taken, no club label.
    survole(cellule(0, 1));
    EXPECT_EQ(curseur(cellule(0, 1)), Qt::PointingHandCursor);
    EXPECT_FALSE(visible("lb_case_vision_club"));
    survole(cellule(0, 0));
    EXPECT_EQ(curseur(cellule(0, 0)), Qt::ArrowCursor); // the rank places nothing
    clic(cellule(0, 1));
    clic(cellule(1, 1));
    survole(cellule(0, 1));
    EXPECT_EQ(curseur(cellule(0, 1)), Qt::ArrowCursor); // already in the table
    EXPECT_EQ(curseur(w("case_forcage_0_0")), Qt::PointingHandCursor);
    EXPECT_EQ(curseur(w("case_forcage_1_0")), Qt::ArrowCursor);
    EXPECT_TRUE(valide->isEnabled());
    EXPECT_EQ(curseur(valide), Qt::PointingHandCursor);

    // The table full: no name can be placed any more.
    clic(cellule(2, 1));
    clic(cellule(3, 1));
    survole(cellule(4, 1));
    EXPECT_EQ(curseur(cellule(4, 1)), Qt::ArrowCursor);
    EXPECT_FALSE(visible("lb_case_vision_club"));

    // Forcing closed: the club label again.
    clic(w("bouton_fermer_forcage"));
    survole(cellule(4, 1));
    EXPECT_EQ(curseur(cellule(4, 1)), Qt::PointingHandCursor);
    EXPECT_TRUE(visible("lb_case_vision_club"));
}

// The balancing title of a simple mêlée: "Choix de l'équilibrage" while the
// balancing can still be chosen, empty once players are registered, the
// formula once chosen, the heading again after a strike-out.
TEST_F(SurvolFenetre, TitreEquilibrageDUneMeleeSimple)
{
    melee(0);
    EXPECT_EQ(w<QLabel>("tit_selection_equilibre")->text(), "Choix de l'équilibrage");

    melee(12);
    auto *titre = w<QLabel>("tit_selection_equilibre");
    EXPECT_EQ(titre->text(), "");
    clic(w("case_melee_4_0"));
    EXPECT_EQ(titre->text(), "6  Doublettes  et  0  Triplette");
    EXPECT_EQ(texte_colore(titre), Couleurs::couleurX11("grey25"));

    double_clic(cellule(0, 0));
    clic(w("bouton_radier_OK"));
    EXPECT_EQ(m_fenetre->etat().nb_inscriptions_valides(), 11);
    EXPECT_EQ(titre->text(), "Choix de l'équilibrage");
    EXPECT_EQ(texte_colore(titre), Couleurs::couleurX11("grey25"));
}

// "Aide" of the balancing box sinks, yellow on "grey5", under the pointer;
// the balancing choices show the hand only while they can be changed.
TEST_F(SurvolFenetre, AideEquilibrageEtCurseurDesChoix)
{
    struct Cas
    {
        const char *nom;
        QString deroulement;
    };
    for (const Cas &c : {Cas{"simple", "Néant"}, Cas{"rotating", "Mêlées tournantes"}}) {
        SCOPED_TRACE(c.nom);
        melee(0, c.deroulement);
        auto *aide = w<QLabel>("bouton_aide_equilibrage");
        ASSERT_NE(aide, nullptr);
        const QImage avant = aide->grab().toImage();
        survole(aide);
        EXPECT_EQ(aide->frameShadow(), QFrame::Sunken);
        const QImage dessus = aide->grab().toImage();
        EXPECT_GT(compte_pixels(dessus, "grey5"), dessus.width() * dessus.height() / 3);
        EXPECT_GT(compte_pixels(dessus, "yellow"), 5);
        EXPECT_EQ(curseur(aide), Qt::PointingHandCursor);
        survole(aide, false);
        EXPECT_EQ(aide->frameShadow(), QFrame::Raised);
        EXPECT_EQ(aide->grab().toImage(), avant);

        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(curseur(w(QStringLiteral("texte_equilibrage_%1").arg(k))), Qt::PointingHandCursor);
            EXPECT_EQ(curseur(w(QStringLiteral("rb_equilibrage_%1").arg(k))), Qt::PointingHandCursor);
        }
        tape("A");
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(curseur(w(QStringLiteral("texte_equilibrage_%1").arg(k))), Qt::ArrowCursor);
            EXPECT_EQ(curseur(w(QStringLiteral("rb_equilibrage_%1").arg(k))), Qt::ArrowCursor);
        }
    }
}

// The rotating mêlée's balancing box is "grey90"; a double click on a rank
// withdraws the chosen proposal, which must be chosen again.
TEST_F(SurvolFenetre, MeleeTournanteBoiteEtPropositionRetireeParLaRadiation)
{
    melee(0, "Mêlées tournantes");
    const QImage boite = w("support_frame_equilibrage")->grab().toImage();
    EXPECT_GT(compte_pixels(boite, "grey90"), boite.width() * boite.height() / 3);

    melee(12, "Mêlées tournantes");
    auto *ligne = w<QLabel>("label_renseigne_QTD");
    const QString invite = ligne->text();
    clic(w("case_MT_D_0_0")); // 6 doublettes
    ASSERT_TRUE(m_fenetre->choix_MT().has_value());
    EXPECT_NE(ligne->text(), invite);
    EXPECT_TRUE(w("ButtonOK_suite")->isEnabled());

    double_clic(cellule(2, 0));
    EXPECT_TRUE(visible("Frame_msg_supprimer_inscriptions"));
    EXPECT_FALSE(m_fenetre->choix_MT().has_value());
    EXPECT_EQ(ligne->text(), invite);
    EXPECT_FALSE(w("ButtonOK_suite")->isEnabled());
    clic(w("bouton_radier_NO"));
    EXPECT_FALSE(w("ButtonOK_suite")->isEnabled());
    clic(w("case_MT_D_0_0"));
    EXPECT_TRUE(w("ButtonOK_suite")->isEnabled());
}

// A click on the menu bar closes the name search, in every mode.
TEST_F(SurvolFenetre, UnClicSurLaBarreDesMenusFermeLaRecherche)
{
    for (const QString &mode : {QString(""), mode_etape::CONSULTATION}) {
        SCOPED_TRACE(qPrintable(mode));
        melee(12);
        if (!mode.isEmpty())
            ouvre(mode);
        QTest::mouseClick(m_fenetre, Qt::RightButton, {}, QPoint(5, 5));
        laisse_passer();
        ASSERT_TRUE(visible("frame_recherche_nom"));
        QWidget *barre = w("frame_menu");
        ASSERT_NE(barre, nullptr);
        QPoint vide(-1, -1);
        for (int x = barre->width() / 2; x < barre->width() && vide.x() < 0; ++x)
            if (!barre->childAt(x, barre->height() / 2))
                vide = QPoint(x, barre->height() / 2);
        ASSERT_GE(vide.x(), 0);
        QTest::mouseClick(barre, Qt::LeftButton, {}, vide);
        laisse_passer();
        EXPECT_FALSE(visible("frame_recherche_nom"));
    }
}

// A right click on the name entry opens the search, as anywhere in the
// window, not the entry's editing menu; what was typed there is dropped.
TEST_F(SurvolFenetre, UnClicDroitSurLaSaisieOuvreLaRecherche)
{
    melee(12);
    auto *wn = w<QLineEdit>("WN");
    ASSERT_TRUE(wn->isVisible());
    QTest::keyClicks(wn, "du");
    QTest::mouseClick(wn, Qt::RightButton, {}, wn->rect().center());
    laisse_passer();
    EXPECT_TRUE(visible("frame_recherche_nom"));
    EXPECT_TRUE(wn->text().isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace fichier_SurvolFenetreTest
