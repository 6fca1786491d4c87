// A competition day of three competitions: the organizer switches between
// them through the games windows' direct-access table, entering results on
// the way; no reopening finds a bag or a free-lane bag that disagrees with
// the game lines. And the details of the lane swap panel.

#include "concours_test.h"

#include "common/Couleurs.h"
#include "common/Hasard.h"
#include "games/_PARTIES.h"
#include "games/grille_parties.h"
#include "games/tableau_jeux_libres.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "support/EcranTemporaire.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

namespace fichier_AccesDirectFenetreTest {

using concours_test::demande;
using concours_test::genre;

namespace {

// The warnings of the program while a test runs.
QStringList *g_avertissements = nullptr;
QtMessageHandler g_precedent = nullptr;

void capte(QtMsgType type, const QMessageLogContext &contexte, const QString &message)
{
    if (g_avertissements && type == QtWarningMsg)
        g_avertissements->append(message);
    g_precedent(type, contexte, message);
}

class AccesDirectFenetre : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        Hasard::graine(20261215);
        m_fort.seed(5);
        Hasard::scripteFort([this](int n) { return int(m_fort() % unsigned(n)); });
        g_avertissements = &m_avertissements;
        g_precedent = qInstallMessageHandler(capte);
    }
    void TearDown() override
    {
        qInstallMessageHandler(g_precedent);
        g_avertissements = nullptr;
        ferme_les_ecrans();
        Hasard::scripteFort(nullptr);
        EcranTemporaire::TearDown();
    }

    static QString concours(int N) { return Paths::current().concours(QStringLiteral("CLASSIQUE"), N); }

    // Drawn and opened once, as GO leaves it: its stage is the games window's.
    static void tire(int N, const demande &d)
    {
        QDir().mkpath(concours(N));
        const tirage_des_parties c = concours_test::enregistre(concours(N), d);
        Etat_parties etat(concours(N), c.tot_list_datac_parties, c.tot_list_titres);
        etat.enregistre_ouverture();
    }

    // Enters one result of the competition shown, the first playable game of
    // line A in round order, through a click on its winner's cell.
    static bool joue_un(Parties *p, bool cote_A)
    {
        const ligne_datac &A = p->etat().tot_list_datac_parties().at(0);
        for (int t = 0; t < A.size(); ++t)
            for (int y = 0; y < A.at(t).size(); ++y)
                if (concours_test::jouable(A.at(t).at(y))) {
                    while (p->num_tour_courant() < t)
                        p->affiche_partie_avale();
                    while (p->num_tour_courant() > t)
                        p->affiche_partie_amont();
                    QScrollBar *S = p->grille()->barre();
                    if (S->isVisible())
                        S->setValue(std::min(y, S->maximum()));
                    const int ligne = y - p->offset() + 1;
                    QTest::mouseClick(p->grille()->cellule(ligne, cote_A ? 2 : 5), Qt::LeftButton);
                    laisse_passer();
                    return true;
                }
        return false;
    }

    QStringList refaits() const { return m_avertissements.filter(QStringLiteral("refait")); }

    std::minstd_rand m_fort;
    QStringList m_avertissements;
};

TEST_F(AccesDirectFenetre, switchingCompetitionsThroughTheDirectAccessLeavesNoStaleLaneBag)
{
    tire(1, {genre::SANS_poule, 16, 1, {}});
    tire(2, {genre::AVEC_poules, 18, 2, {}});
    tire(3, {genre::SANS_poule, 23, 4, {}});
    m_avertissements.clear();

    auto *g = new Gestion();
    g->suite_GO_pour_suite_concours(1);
    Parties *p = ecran<Parties>();
    ASSERT_NE(p, nullptr);
    int N = 1;
    for (int passage = 0; passage < 9; ++passage) {
        SCOPED_TRACE(QStringLiteral("passage %1, concours %2").arg(passage).arg(N).toStdString());
        for (int k = 0; k < 3; ++k)
            joue_un(p, (passage + k) % 2 == 0);
        // Back to the first round, as an organizer looks at it again.
        while (p->num_tour_courant() > 0)
            p->affiche_partie_amont();
        const int suivant = N % 3 + 1;
        auto *bouton = p->findChild<QPushButton *>(QStringLiteral("acces_direct_%1").arg(suivant));
        ASSERT_NE(bouton, nullptr);
        QTest::mouseClick(bouton, Qt::LeftButton);
        p = ecran<Parties>();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->etat().path_concours(), concours(suivant));
        N = suivant;
        EXPECT_TRUE(refaits().isEmpty()) << refaits().join("\n").toStdString();
        m_avertissements.clear();
    }
}

// The lane swap panel: its close cross turns ivory on red under the pointer;
// after a swap the first-lane entry of the free-lane table has the keyboard;
// in a pool competition showing a round other than the first pool round, two
// games swap (the round's rule), not two pools.
TEST_F(AccesDirectFenetre, theLaneSwapPanelFollowsTheRoundShown)
{
    QDir().mkpath(concours(1));
    concours_test::enregistre(concours(1), {genre::AVEC_poules, 16, 2, {}});
    auto *p = new Parties(QString(), QString(), concours(1));
    p->commandement();
    laisse_passer();
    const auto ouvre_panneau = [&] {
        p->findChild<QAction *>(QStringLiteral("action_inverser_2_jeux"))->trigger();
        laisse_passer();
        return p->findChild<QWidget *>(QStringLiteral("frame_ivj"));
    };
    QWidget *panneau = ouvre_panneau();
    ASSERT_NE(panneau, nullptr);
    auto *croix = panneau->findChild<QPushButton *>(QStringLiteral("fermer_ivj"));
    ASSERT_NE(croix, nullptr);
    const auto pixels = [](QWidget *w, const QString &couleur) {
        const QImage image = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).rgb() == Couleurs::couleurX11(couleur).rgb();
        return n;
    };
    EXPECT_EQ(pixels(croix, QStringLiteral("red")), 0);
    QTest::mouseMove(croix, croix->rect().center());
    laisse_passer();
    EXPECT_GT(pixels(croix, QStringLiteral("red")), croix->width() * croix->height() / 2);
    EXPECT_GT(pixels(croix, QStringLiteral("ivory")), 0);
    QTest::mouseMove(p, QPoint(5, p->height() - 5));
    laisse_passer();
    EXPECT_EQ(pixels(croix, QStringLiteral("red")), 0);
    EXPECT_EQ(croix->cursor().shape(), Qt::PointingHandCursor);

    // The second pool round shown: two games of two pools swap their rows
    // and lanes, the pools keep their teams.
    p->affiche_partie_avale();
    ASSERT_EQ(p->num_tour_courant(), 1);
    const tour_datac avant = p->etat().tot_list_datac_parties().at(0).at(0);
    // Games 0 and 2: pools 1 and 2, no bye in 16 teams.
    const int a = 0, b = 2;
    ASSERT_NE(avant.at(a).at(champ::numPoule), avant.at(b).at(champ::numPoule));
    const auto echange = [&](QWidget *f, const QString &jeu1, const QString &jeu2) {
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("entry_jeu1")), jeu1);
        QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("entry_jeu1")), Qt::Key_Return);
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("entry_jeu2")), jeu2);
        QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("entry_jeu2")), Qt::Key_Return);
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("bn_OK_inversion")), Qt::LeftButton);
        laisse_passer();
        EXPECT_EQ(p->findChild<QWidget *>(QStringLiteral("frame_ivj")), nullptr);
    };
    echange(panneau, avant.at(a).at(champ::jeu), avant.at(b).at(champ::jeu));
    const tour_datac apres = p->etat().tot_list_datac_parties().at(0).at(0);
    EXPECT_EQ(apres.at(b).at(champ::numEqA), avant.at(a).at(champ::numEqA));
    EXPECT_EQ(apres.at(a).at(champ::numEqA), avant.at(b).at(champ::numEqA));
    EXPECT_EQ(apres.at(b).at(champ::numPoule), avant.at(a).at(champ::numPoule));
    EXPECT_EQ(apres.at(b).at(champ::jeu), avant.at(b).at(champ::jeu));
    for (int i = 0; i < avant.size(); ++i)
        if (i != a && i != b) {
            EXPECT_EQ(apres.at(i), avant.at(i)) << i;
        }

    // Back on the first pool round, the two games of one pool swap; the
    // first-lane entry then has the keyboard.
    p->affiche_partie_amont();
    ASSERT_EQ(p->num_tour_courant(), 0);
    panneau = ouvre_panneau();
    ASSERT_NE(panneau, nullptr);
    const tour_datac pool = p->etat().tot_list_datac_parties().at(0).at(0);
    // Row 1's pool partner, moved by the swap above.
    int partenaire = -1;
    for (int i = 0; i < pool.size(); ++i)
        if (i != 1 && pool.at(i).at(champ::numPoule) == pool.at(1).at(champ::numPoule))
            partenaire = i;
    ASSERT_GE(partenaire, 0);
    echange(panneau, pool.at(1).at(champ::jeu), pool.at(partenaire).at(champ::jeu));
    EXPECT_EQ(p->etat().tot_list_datac_parties().at(0).at(0).at(partenaire).at(champ::numEqA),
              pool.at(1).at(champ::numEqA));
    QLineEdit *premier = p->tableau_jeux_libres()->entree_premier_jeu();
    ASSERT_TRUE(premier && premier->isEnabled());
    EXPECT_EQ(p->focusWidget(), premier);
}

} // namespace

} // namespace fichier_AccesDirectFenetreTest
