/*
 * Drives the games window (Parties), and the prize sheet it opens (Tableau_indemnites), through
 * their actions, keys and clicks. The tests then check labels, positions and colours, plus what
 * was written under P: the gains file, the saved sheet inputs and the games store read back by
 * stocke(). The usual path is ouvre, an action such as action_calcul_indemnites, feuille() to find
 * the sheet, tape() to fill entries, then the "fermer_indem" button. After that, rouvre can open
 * the stored competition again. Each step ends with laisse_passer, so queued events run before the
 * checks.
 */
#include "concours_test.h"

#include "common/Hasard.h"
#include "common/Colore.h"
#include "common/Ecran.h"
#include "common/ValueFile.h"
#include "games/Figurine_synoptique.h"
#include "games/POINTAGE_INDEM.h"
#include "games/_PARTIES.h"
#include "games/etat_parties.h"
#include "games/grille_parties.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace fichier_IndemFenetreTest {

using concours_test::genre;

namespace {

// The games window's "Indem" menu (the prize sheet and the check-off column)
// and its lane swap, driven as the organizer does.
class IndemFenetre : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        // A fixed seed and a scripted function that always returns 0 keep the drawn layouts the
        // same; TearDown removes the script so it does not carry over.
        Hasard::graine(4121);
        Hasard::scripteFort([](int) { return 0; });
        // P is the first competition of the CLASSIQUE kind under the temporary paths; the
        // directory is created because the draw is written into it.
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
    }
    void TearDown() override
    {
        // The windows are closed before the script and the temporary screen go away.
        ferme_les_ecrans();
        Hasard::scripteFort(nullptr);
        EcranTemporaire::TearDown();
    }

    Parties *ouvre(const concours_test::demande &d)
    {
        concours_test::enregistre(P, d);
        return rouvre();
    }
    Parties *rouvre()
    {
        // Without a draw passed in, the window reads the games and titles stored under P, which
        // the reopening checks depend on.
        auto *p = new Parties(QString(), QString(), P);
        p->commandement();
        return p;
    }
    static void declenche(QWidget *w, const QString &action)
    {
        auto *a = w->findChild<QAction *>(action);
        // An ASSERT inside a helper only leaves the helper and the test carries on, so a missing
        // action shows as this message followed by later failures.
        ASSERT_NE(a, nullptr) << qPrintable(action);
        a->trigger();
        laisse_passer();
    }
    static Tableau_indemnites *feuille()
    {
        // Only a visible sheet counts; a nullptr here is how the tests see that the sheet was
        // closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<Tableau_indemnites *>(w); t && t->isVisible())
                return t;
        return nullptr;
    }
    static void tape(QWidget *fenetre, const QString &nom, const QString &texte)
    {
        auto *e = fenetre->findChild<QLineEdit *>(nom);
        ASSERT_NE(e, nullptr) << qPrintable(nom);
        // A disabled entry would ignore the keys, so the helper fails rather than typing nothing.
        ASSERT_TRUE(e->isEnabled()) << qPrintable(nom);
        // Selecting all first makes the typed text replace the value instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, texte);
        QTest::keyClick(e, Qt::Key_Return);
        laisse_passer();
    }
    // Reads every game back from the SQLite store, so a check sees what was saved and not only
    // what a window holds.
    tot_datac stocke() const { return GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac(); }

    QString P;
};

} // namespace

// No split yet: the column opens the sheet; once balanced and closed, the
// column ticks a winner's gain, stored at once, kept at a reopening.
TEST_F(IndemFenetre, theSheetIsFilledThenAWinnersGainIsTickedAndKept)
{
    Parties *p = ouvre({genre::SANS_poule, 16, 1, {}});
    // With no split saved yet, the check-off action opens the prize sheet and leaves the column
    // off.
    declenche(p, "action_pointage_gains");
    EXPECT_FALSE(p->table_de_pointage_des_gains_demande());
    Tableau_indemnites *t = feuille();
    ASSERT_NE(t, nullptr);

    tape(t, "Entry_Part_Equipes", "5");
    // A club dotation of "0": Return in the share moves on to it, no fund yet.
    EXPECT_EQ(t->findChild<QLabel *>("label_Total_Dotation_club")->text(), "0");
    tape(t, "Entry_Part_Dotation_club", "100");
    // The fund is 5 × 16 + 100 = 180.
    EXPECT_EQ(t->findChild<QLabel *>("label_Total_Dotation_club")->text(), "180");
    // Letters do not enter; Return keeps the entry's value.
    QTest::keyClicks(t->findChild<QLineEdit *>("Entry_Part_Dotation_club"), "ab");
    EXPECT_EQ(t->findChild<QLineEdit *>("Entry_Part_Dotation_club")->text(), "100");
    // 16 teams: 8, 4, 2 and 1 games.
    for (const auto &[k, gain] : QList<std::pair<int, QString>>{{0, "10"}, {1, "10"}, {2, "20"}, {3, "20"}})
        tape(t, QStringLiteral("gain_A_%1").arg(k), gain);
    // The cumul is 8×10 + 4×10 + 2×20 + 1×20 = 180, and the finale winner's path collects
    // 10+10+20+20 = 60.
    EXPECT_EQ(t->findChild<QLabel *>("label_Cumul_A")->text(), "180");
    EXPECT_EQ(t->findChild<QLabel *>("label_Cumul_FINALE_A")->text(), "60");
    tape(t, "Entry_ABC_A_dotation", "170");
    // 170 is below the 180 cumul, so the entry turns red and the line is 10 short.
    EXPECT_EQ(t->findChild<QLineEdit *>("Entry_ABC_A_dotation")->property("fond").toString(), "red");
    EXPECT_EQ(t->findChild<QLabel *>("label_Reste_A")->text(), "-10");
    tape(t, "Entry_ABC_A_dotation", "180");
    // Matching the cumul turns the entry green and shows the suggestion.
    EXPECT_EQ(t->findChild<QLineEdit *>("Entry_ABC_A_dotation")->property("fond").toString(), "lightgreen");
    EXPECT_TRUE(t->findChild<QWidget *>("suggestion")->isVisible());
    QTest::mouseClick(t->findChild<QPushButton *>("fermer_indem"), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(feuille(), nullptr);
    // Closing a balanced sheet publishes line A's gains in round order.
    EXPECT_EQ(ValueFile::toStringList(ValueFile::read(P + "/tot_list_gains.pickle").toArray().at(0)),
              (QStringList{"10", "10", "20", "20"}));

    // Game 2 won by side B: only its cell reacts.
    ASSERT_TRUE(p->grille()->cellule(3, 5)->isVisible());
    // Grid rows start at 1 for the round's first game, so row 3 is game index 2, the one stored at
    // position 2 below.
    QTest::mouseClick(p->grille()->cellule(3, 5), Qt::LeftButton);
    laisse_passer();
    declenche(p, "action_pointage_gains");
    ASSERT_TRUE(p->table_de_pointage_des_gains_demande());
    // The column's heading shows what the round pays, here round 1's 10.
    EXPECT_EQ(p->grille()->findChild<QLabel *>("case_titre_Paye")->text(), "10 €");
    QLabel *A = p->grille()->findChild<QLabel *>("pointage_3_A");
    QLabel *B = p->grille()->findChild<QLabel *>("pointage_3_B");
    ASSERT_NE(B, nullptr);
    QTest::mouseClick(A, Qt::LeftButton);
    // The clicks on the loser's side of this game and on game 0, which has no result, leave their
    // cells empty.
    QTest::mouseClick(p->grille()->findChild<QLabel *>("pointage_1_A"), Qt::LeftButton);
    EXPECT_EQ(A->text(), "");
    QTest::mouseClick(B, Qt::LeftButton);
    EXPECT_EQ(B->text(), "X");
    // The mark is in the store as soon as it is clicked, and nothing else is ticked.
    EXPECT_EQ(stocke().at(0).at(0).at(2).at(champ::payeB), "X");
    EXPECT_EQ(stocke().at(0).at(0).at(2).at(champ::payeA), "");
    EXPECT_EQ(stocke().at(0).at(0).at(0).at(champ::payeA), "");

    // The next round pays 10 too; a round change keeps the column asked for.
    p->affiche_partie_avale();
    // Moving to the next round keeps the column, whose heading shows what that round pays.
    EXPECT_TRUE(p->table_de_pointage_des_gains_demande());
    EXPECT_EQ(p->grille()->findChild<QLabel *>("case_titre_Paye")->text(), "10 €");
    // Closing the column removes its cells from the grid.
    declenche(p, "action_fermer_pointage");
    EXPECT_EQ(p->grille()->findChild<QLabel *>("pointage_1_A"), nullptr);

    // Everything is closed and the window is rebuilt from disk, so the mark and the sheet shown
    // next come from what was stored.
    ferme_les_ecrans();
    Parties *r = rouvre();
    EXPECT_EQ(r->etat().tot_list_datac_parties().at(0).at(0).at(2).at(champ::payeB), "X");
    declenche(r, "action_pointage_gains");
    EXPECT_EQ(r->grille()->findChild<QLabel *>("pointage_3_B")->text(), "X");
    // The sheet reopens as it was closed.
    declenche(r, "action_calcul_indemnites");
    ASSERT_NE(feuille(), nullptr);
    EXPECT_EQ(feuille()->findChild<QLineEdit *>("gain_A_2")->text(), "20");
    EXPECT_EQ(feuille()->findChild<QLineEdit *>("Entry_ABC_A_dotation")->property("fond").toString(), "lightgreen");
}

TEST_F(IndemFenetre, anUnbalancedSheetPublishesNoGains)
{
    Parties *p = ouvre({genre::SANS_poule, 16, 1, {}});
    declenche(p, "action_calcul_indemnites");
    Tableau_indemnites *t = feuille();
    ASSERT_NE(t, nullptr);
    tape(t, "gain_A_0", "10");
    // A cumul of 8 × 10 = 80 against a dotation of 81, so the line does not balance.
    tape(t, "Entry_ABC_A_dotation", "81");
    QEvent entre(QEvent::Enter);
    // Hovering over the close button is enough to show the warning.
    QCoreApplication::sendEvent(t->findChild<QPushButton *>("fermer_indem"), &entre);
    auto *msg = t->findChild<QLabel *>("msg_fermer_indem");
    EXPECT_EQ(msg->text(), " Le Tableau ne sera Pas validé ");
    // At the right end of the screen, just under the menu bar.
    const QWidget *barre = t->findChild<QPushButton *>("fermer_indem")->parentWidget();
    EXPECT_EQ(msg->y(), barre->mapTo(t, QPoint(0, barre->height())).y());
    EXPECT_EQ(msg->x() + msg->width(), t->width());
    QTest::mouseClick(t->findChild<QPushButton *>("fermer_indem"), Qt::LeftButton);
    laisse_passer();
    // No gains are published, yet the typed dotation is kept for the next opening.
    EXPECT_EQ(ValueFile::read(P + "/tot_list_gains.pickle"), QCborValue(nullptr));
    EXPECT_EQ(ValueFile::read(P + "/POINTAGE_INDEM.pickle").toMap().value(QString("Entry_ABC_A_dotation")).toString(), "81");
    declenche(p, "action_pointage_gains");
    // With nothing published, the check-off action opens the sheet again instead of the column.
    EXPECT_FALSE(p->table_de_pointage_des_gains_demande());
    EXPECT_NE(feuille(), nullptr);
}

// A winner carried through a bye of the next round already ticked as paid:
// the double click that takes the result back reminds the organizer to take
// the mark back, while the check-off column is shown.
TEST_F(IndemFenetre, cancellingAWinnerPaidOnAByeRemindsToUntickIt)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 10, 1, {}});
    int y = -1, bye = -1;
    {
        // A state with no window, built on the stored draw; the inner scope ends it before the
        // window opens on the same files.
        Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
        // Every first-round game is given a result, so that round 2 exists with its bye.
        for (int k = 0; k < etat.tot_list_datac_parties().at(0).at(0).size(); ++k)
            ASSERT_TRUE(etat.clic_case(0, 0, k, true));
        const tour_datac &tour1 = etat.tot_list_datac_parties().at(0).at(1);
        for (int b = 0; b < tour1.size() && bye < 0; ++b)
            if (est_IMPAIR(tour1.at(b)))
                bye = b;
        ASSERT_GE(bye, 0);
        const tour_datac &tour0 = etat.tot_list_datac_parties().at(0).at(0);
        // y is the index of the first-round game whose three fields from champ::pionG read 2 ×
        // bye, 0 and 1, the game this test takes as feeding the bye.
        for (int k = 0; k < tour0.size(); ++k)
            if (tour0.at(k).mid(champ::pionG, 3) == QStringList{QString::number(2 * bye), "0", "1"})
                y = k;
        ASSERT_GE(y, 0);
        // The bye's team is marked as paid in round 2, which is the case the reminder is about.
        ASSERT_TRUE(etat.bascule_paye(0, 1, bye, true));
    }
    // A gains list is written directly, so the window treats the split as published.
    ValueFile::write(P + "/tot_list_gains.pickle", QCborArray{QCborArray{"10", "10", "10", "10"}});
    const QString ref = stocke().at(0).at(1).at(bye).at(champ::ref_au_tirageA);
    // The reminder names the paid team by its reference in the draw.
    const QString rappel = " Penser à démarquer le pointage des gains (éventuel) \n " + ref + "  << >>  IMPAIR (au tour suivant) ";

    Parties *p = rouvre();
    // A known window width lets the test check that the reminder is centred.
    p->resize(1200, 800);
    const auto double_clic = [&] {
        // Grid row y + 1 shows first-round game y; its result cell is double-clicked to take the
        // result back.
        QTest::mouseDClick(p->grille()->cellule(y + 1, 2), Qt::LeftButton);
        return p->findChild<QLabel *>("msg_demarquer_gains");
    };
    // Without the column, the cancel dialog still opens but no reminder is shown.
    EXPECT_EQ(double_clic(), nullptr) << "no column shown";
    ASSERT_NE(p->bdial_annule_resultat(), nullptr);
    declenche(p, "action_pointage_gains");
    ASSERT_TRUE(p->table_de_pointage_des_gains_demande());
    QLabel *l = double_clic();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), rappel);
    // With the column shown, the reminder sits 150 pixels down and is centred on the window.
    EXPECT_EQ(l->y(), 150);
    EXPECT_EQ(l->x() + l->width() / 2, p->width() / 2);
    // Refusing the cancellation removes the reminder.
    QTest::mouseClick(p->findChild<QPushButton *>("bouton_NO_annuler"), Qt::LeftButton);
    EXPECT_EQ(p->findChild<QLabel *>("msg_demarquer_gains"), nullptr);

    ASSERT_NE(double_clic(), nullptr);
    QTest::mouseClick(p->findChild<QPushButton *>("bouton_annuler_resultat"), Qt::LeftButton);
    EXPECT_EQ(p->findChild<QLabel *>("msg_demarquer_gains"), nullptr);
    // Confirming removes the reminder, and the paid mark goes with the team's advance.
    EXPECT_EQ(stocke().at(0).at(1).at(bye).at(champ::payeA), "") << "the mark went with the team";
}

TEST_F(IndemFenetre, twoLanesAreSwappedThroughThePanelUntilAResult)
{
    Parties *p = ouvre({genre::SANS_poule, 16, 1, {}});
    const tour_datac avant = p->etat().tot_list_datac_parties().at(0).at(0);
    // The swap works on game numbers, so the round must have them.
    declenche(p, "action_inverser_2_jeux");
    ASSERT_TRUE(p->etat().jeux_numerotes());
    auto *jeu1 = p->findChild<QLineEdit *>("entry_jeu1");
    auto *jeu2 = p->findChild<QLineEdit *>("entry_jeu2");
    ASSERT_NE(jeu1, nullptr);
    // The second entry opens only once the first holds a valid game number; letters are rejected
    // and the entry is emptied.
    EXPECT_FALSE(jeu2->isEnabled());
    QTest::keyClicks(jeu1, "abc");
    QTest::keyClick(jeu1, Qt::Key_Return);
    EXPECT_EQ(jeu1->text(), "");
    // Games 2 and 6 of round 1 are swapped, named by their numbers.
    QTest::keyClicks(jeu1, avant.at(2).at(champ::jeu));
    QTest::keyClick(jeu1, Qt::Key_Return);
    ASSERT_TRUE(jeu2->isEnabled());
    QTest::keyClicks(jeu2, avant.at(6).at(champ::jeu));
    QTest::keyClick(jeu2, Qt::Key_Return);
    QTest::mouseClick(p->findChild<QPushButton *>("bn_OK_inversion"), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(p->findChild<QWidget *>("frame_ivj"), nullptr);
    const tour_datac apres = stocke().at(0).at(0);
    // The teams change places, while each position keeps its game number.
    EXPECT_EQ(apres.at(6).at(champ::numEqA), avant.at(2).at(champ::numEqA));
    EXPECT_EQ(apres.at(6).at(champ::jeu), avant.at(6).at(champ::jeu));
    EXPECT_EQ(apres.at(2).at(champ::numEqA), avant.at(6).at(champ::numEqA));

    // Return on the enabled OK swaps as a click does: the two games go back.
    declenche(p, "action_inverser_2_jeux");
    jeu1 = p->findChild<QLineEdit *>("entry_jeu1");
    jeu2 = p->findChild<QLineEdit *>("entry_jeu2");
    QTest::keyClicks(jeu1, avant.at(2).at(champ::jeu));
    QTest::keyClick(jeu1, Qt::Key_Return);
    QTest::keyClicks(jeu2, avant.at(6).at(champ::jeu));
    QTest::keyClick(jeu2, Qt::Key_Return);
    auto *ok = p->findChild<QPushButton *>("bn_OK_inversion");
    ASSERT_TRUE(ok->isEnabled());
    // Return on the enabled OK swaps again, which puts game 2's team back.
    QTest::keyClick(ok, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(p->findChild<QWidget *>("frame_ivj"), nullptr);
    EXPECT_EQ(stocke().at(0).at(0).at(2).at(champ::numEqA), avant.at(2).at(champ::numEqA));

    // Once a first-round result exists the command does nothing.
    QTest::mouseClick(p->grille()->cellule(1, 2), Qt::LeftButton);
    // A result is entered in grid row 1 of the first round.
    laisse_passer();
    declenche(p, "action_inverser_2_jeux");
    // Once a result exists, the panel no longer opens.
    EXPECT_EQ(p->findChild<QWidget *>("frame_ivj"), nullptr);
}

// Amounts have six digits at most: a seventh, or a letter, is refused with a
// word, and the sums stay right (a share of 999999 for 16 teams).
TEST_F(IndemFenetre, anAmountTooLargeIsRefusedAndTheSumsStayWholeNumbers)
{
    Parties *p = ouvre({genre::SANS_poule, 16, 1, {}});
    declenche(p, "action_calcul_indemnites");
    Tableau_indemnites *t = feuille();
    ASSERT_NE(t, nullptr);
    auto *part = t->findChild<QLineEdit *>("Entry_Part_Equipes");
    part->clear();
    QTest::keyClicks(part, "2147483647");
    // Typing stops after six digits, and a message says why.
    EXPECT_EQ(part->text(), "214748");
    auto *refus = t->findChild<QLabel *>("montant_refuse");
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(refus->text(), " Un montant s'écrit en chiffres, 999999 € au plus ");
    laisse_passer();
    part->clear();
    tape(t, "Entry_Part_Equipes", "999999");
    tape(t, "Entry_Part_Dotation_club", "999999");
    // 999999 × 16 + 999999 = 16999983, which has more than six digits yet is shown whole.
    EXPECT_EQ(t->findChild<QLabel *>("label_Total_Dotation_club")->text(), "16999983");
    // The seventh digit is refused, leaving 999999 for each of the 8 first-round games: 8 × 999999
    // = 7999992.
    tape(t, "gain_A_0", "9999999");
    EXPECT_EQ(t->findChild<QLabel *>("label_Cumul_A")->text(), "7999992");
}

TEST_F(IndemFenetre, theCourseDiagramShowsAndHidesOnAClick)
{
    // 37 teams, case 4, is the competition the diagram is drawn for.
    Parties *p = ouvre({genre::SANS_poule, 37, 4, {}});
    ASSERT_NE(p->figurine_synoptique(), nullptr);
    // The diagram exists but stays hidden until its button is clicked; it then stands at (0, 40)
    // with something to grab.
    EXPECT_FALSE(p->figurine_synoptique()->isVisible());
    QTest::mouseClick(p->findChild<QWidget *>("bouton_Synoptique"), Qt::LeftButton);
    laisse_passer();
    ASSERT_TRUE(p->figurine_synoptique()->isVisible());
    EXPECT_EQ(p->figurine_synoptique()->pos(), QPoint(0, 40));
    EXPECT_FALSE(p->figurine_synoptique()->grab().isNull());
    // A click on the diagram itself hides it again.
    QTest::mouseClick(p->figurine_synoptique(), Qt::LeftButton);
    EXPECT_FALSE(p->figurine_synoptique()->isVisible());
}

// Escape neither closes nor saves the sheet: only "Fermer" does.
TEST_F(IndemFenetre, onlyFermerClosesTheSheet)
{
    Parties *p = ouvre({genre::SANS_poule, 24, 4, {}});
    declenche(p, "action_calcul_indemnites");
    Tableau_indemnites *t = feuille();
    ASSERT_NE(t, nullptr);
    tape(t, "Entry_Part_Equipes", "5");
    // The file of saved inputs is absent until Fermer is clicked, so finding it after Escape would
    // mean a save had happened.
    const QString pointage = cheminJoint(P, "POINTAGE_INDEM.pickle");
    // Escape is sent first to an entry, then to the sheet itself.
    for (QWidget *w : {static_cast<QWidget *>(t->findChild<QLineEdit *>("Entry_Part_Dotation_club")), static_cast<QWidget *>(t)})
        QTest::keyClick(w, Qt::Key_Escape);
    laisse_passer();
    EXPECT_EQ(feuille(), t);
    EXPECT_FALSE(QFileInfo::exists(pointage));
    QTest::mouseClick(t->findChild<QPushButton *>("fermer_indem"), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(feuille(), nullptr);
    // Fermer saves the typed share and leaves the games window up.
    EXPECT_EQ(ValueFile::read(pointage).toMap().value(QStringLiteral("Entry_Part_Equipes")).toString(), "5");
    EXPECT_TRUE(p->isVisible()) << "the games window stays";
}

// The window as drawn: each status line at its own height whatever the
// others, the menu bar's buttons at their widths and colours, the amount
// boxes six characters wide, the help under "Aide", and a club dotation to
// type again keeping the focus.
TEST_F(IndemFenetre, theSheetStandsAsDrawn)
{
    concours_test::enregistre(P, {genre::SANS_poule, 24, 4, {}});
    // A Barrage round and no Cadrage.
    QCborArray titres = ValueFile::read(cheminJoint(P, "tot_list_titres.pickle")).toArray();
    // The titles are rewritten so that no Cadrage or Rattrapage round remains and line A starts
    // with a Barrage; the sheet reads them when it opens.
    for (qsizetype l = 0; l < titres.size(); ++l) {
        QStringList t = ValueFile::toStringList(titres.at(l));
        for (QString &x : t)
            if (x == QStringLiteral("Cadrage") || x == QStringLiteral("Rattrapage"))
                x = QStringLiteral("Tour");
        if (l == 0)
            t[0] = QStringLiteral("Barrage");
        titres[l] = ValueFile::fromStringList(t);
    }
    ValueFile::write(cheminJoint(P, "tot_list_titres.pickle"), titres);
    Parties *p = rouvre();
    declenche(p, "action_calcul_indemnites");
    Tableau_indemnites *t = feuille();
    ASSERT_NE(t, nullptr);
    laisse_passer();

    // With no Cadrage the first status line is absent, while the Barrage line keeps its own place
    // at (0, 74).
    EXPECT_EQ(t->findChild<QLabel *>("statut_0"), nullptr);
    auto *barrage = t->findChild<QLabel *>("statut_1");
    ASSERT_NE(barrage, nullptr);
    EXPECT_EQ(barrage->pos(), QPoint(0, 74));
    EXPECT_EQ(barrage->text(), " On paie au Barrage ");

    auto *aide = t->findChild<QPushButton *>("aide_indem");
    auto *fermer = t->findChild<QPushButton *>("fermer_indem");
    auto *options = t->findChild<QWidget *>("menu_Options");
    ASSERT_TRUE(aide && fermer && options);
    const QFont menus = fermer->font();
    // Fermer is two characters wider than Aide. The options menu is as wide as Fermer and stands
    // left of Aide, while Fermer lies in the sheet's right half.
    EXPECT_EQ(fermer->width() - aide->width(), largeur_caracteres(menus, 2)) << "Fermer 8 characters, Aide 6";
    EXPECT_EQ(options->width(), fermer->width());
    EXPECT_LT(options->x(), aide->x());
    EXPECT_GT(fermer->x(), t->width() / 2);
    for (QPushButton *b : {aide, fermer}) {
        SCOPED_TRACE(b->objectName().toStdString());
        // At rest the text is grey25. When hovered, the background turns grey45 with grey25 text;
        // on leaving, the background is grey25 with ivory text.
        EXPECT_EQ(b->palette().color(QPalette::ButtonText).name(), QColor(0x40, 0x40, 0x40).name()) << "grey25";
        QEvent entre(QEvent::Enter);
        QCoreApplication::sendEvent(b, &entre);
        EXPECT_EQ(fond_colore(b).name(), QColor(0x73, 0x73, 0x73).name()) << "grey45";
        EXPECT_EQ(texte_colore(b).name(), QColor(0x40, 0x40, 0x40).name());
        QEvent sort(QEvent::Leave);
        QCoreApplication::sendEvent(b, &sort);
        EXPECT_EQ(fond_colore(b).name(), QColor(0x40, 0x40, 0x40).name());
        EXPECT_EQ(texte_colore(b).name(), QColor(0xff, 0xff, 0xf0).name()) << "ivory";
    }

    // Six characters, "999999" whole, not seven.
    for (const char *nom : {"Entry_Part_Equipes", "Entry_Part_Dotation_club", "Entry_ABC_A_dotation", "gain_A_0"}) {
        auto *e = t->findChild<QLineEdit *>(nom);
        ASSERT_NE(e, nullptr) << nom;
        // Each amount box is under eight characters wide, yet holds "999999" with 4 pixels to
        // spare.
        EXPECT_LT(e->width() - largeur_caracteres(e->font(), 6), largeur_caracteres(e->font(), 2)) << nom;
        EXPECT_GE(e->width(), QFontMetrics(e->font()).horizontalAdvance(QStringLiteral("999999")) + 4) << nom;
    }

    QTest::mouseClick(aide, Qt::LeftButton);
    auto *panneau = t->findChild<QWidget *>("aide_indemnites");
    ASSERT_NE(panneau, nullptr);
    // The help panel opens under the menu bar, with its left edge at Aide's.
    EXPECT_EQ(panneau->x(), aide->mapTo(t, QPoint(0, 0)).x());
    const QWidget *barre = aide->parentWidget();
    EXPECT_EQ(panneau->y(), barre->mapTo(t, QPoint(0, barre->height())).y());

    // An empty club dotation: Return leaves the focus in it.
    auto *club = t->findChild<QLineEdit *>("Entry_Part_Dotation_club");
    club->setFocus();
    club->selectAll();
    QTest::keyClick(club, Qt::Key_Backspace);
    // Return on an emptied club dotation keeps the focus there.
    QTest::keyClick(club, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(t->focusWidget(), club) << qPrintable(t->focusWidget() ? t->focusWidget()->objectName() : QString());
    tape(t, "Entry_Part_Equipes", "5");
    tape(t, "Entry_Part_Dotation_club", "10");
    // With both amounts filled, Return in the club dotation moves the focus to line A's dotation.
    EXPECT_EQ(t->focusWidget(), t->findChild<QLineEdit *>("Entry_ABC_A_dotation"));
}

// Line A of nine rounds: the fund block's headings and the tables lose two
// points.
TEST_F(IndemFenetre, nineRoundsMakeTheHeadingsSmaller)
{
    // 300 teams in one line give at least nine rounds.
    concours_test::enregistre(P, {genre::SANS_poule, 300, 1, {}});
    // Room for every letter at its size.
    QWidget support;
    // A plain parent of 3000 × 2000 gives the sheet room, so its font sizes are not shrunk to fit.
    auto *t = new Tableau_indemnites(&support, P, 3000, 2000);
    t->commandement();
    ASSERT_GE(t->feuille().lignes().at(0).tours.size(), 9);
    for (const auto &[nom, taille] : QList<std::pair<QString, int>>{
             {"titre_concours", 18}, {"titre_dotation", 18}, {"titre_A_0", 10}, {"mini_A", 6}}) {
        auto *l = t->findChild<QLabel *>(nom);
        ASSERT_NE(l, nullptr) << qPrintable(nom);
        // The expected sizes are 18 for the titles, 10 for the round headings and 6 for the line's
        // small labels.
        EXPECT_EQ(l->font().pointSize(), taille) << qPrintable(nom);
    }
}

// Reached by the keyboard, an emptied share and Return: the share stays
// empty with the focus and the fund shows 0, as after a click; the sheet is
// saved so.
TEST_F(IndemFenetre, aShareEmptiedFromTheKeyboardLeavesTheFundAtZero)
{
    Parties *p = ouvre({genre::SANS_poule, 16, 1, {}});
    declenche(p, "action_calcul_indemnites");
    Tableau_indemnites *t = feuille();
    ASSERT_NE(t, nullptr);
    tape(t, "Entry_Part_Equipes", "25");
    tape(t, "Entry_Part_Dotation_club", "100");
    // The fund is 25 × 16 + 100 = 500.
    ASSERT_EQ(t->findChild<QLabel *>("label_Total_Dotation_club")->text(), "500");
    auto *club = t->findChild<QLineEdit *>("Entry_Part_Dotation_club");
    auto *part = t->findChild<QLineEdit *>("Entry_Part_Equipes");
    club->setFocus();
    // Shift+Tab from the club dotation reaches the share, as a keyboard user would.
    QTest::keyClick(club, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(t->focusWidget(), part);
    part->selectAll();
    QTest::keyClick(part, Qt::Key_Backspace);
    QTest::keyClick(part, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(part->text(), "");
    EXPECT_EQ(t->focusWidget(), part);
    // With the share empty, the fund shows 0 rather than the club's 100.
    EXPECT_EQ(t->findChild<QLabel *>("label_Total_Dotation_club")->text(), "0");
    QTest::mouseClick(t->findChild<QPushButton *>("fermer_indem"), Qt::LeftButton);
    laisse_passer();
    const QCborMap enregistre = ValueFile::read(P + "/POINTAGE_INDEM.pickle").toMap();
    EXPECT_EQ(enregistre.value(QString("Entry_Part_Equipes")).toString(), "");
    // The sheet is saved as typed: an empty share and a total of 0.
    EXPECT_EQ(enregistre.value(QString("label_Total_Dotation_club")).toInteger(), 0);
}

// Three lines: 60 pixels on each side of line B; the suggestion's title over
// its box, each value right-aligned in four characters.
TEST_F(IndemFenetre, theLineTablesAndTheSuggestionStandAtTheirMeasures)
{
    // 24 teams, case 4, give three lines.
    concours_test::enregistre(P, {genre::SANS_poule, 24, 4, {}});
    QWidget support;
    auto *t = new Tableau_indemnites(&support, P, 3000, 2000);
    t->commandement();
    ASSERT_EQ(t->feuille().lignes().size(), 3);
    laisse_passer();
    const auto rect = [t](const char *nom) {
        auto *w = t->findChild<QWidget *>(nom);
        return w ? QRect(w->mapTo(t, QPoint(0, 0)), w->size()) : QRect();
    };
    // right() is the last pixel inside a table, so the gap between tables is left − right − 1 =
    // 60.
    EXPECT_EQ(rect("table_B").left() - rect("table_A").right() - 1, 60);
    EXPECT_EQ(rect("table_C").left() - rect("table_B").right() - 1, 60);

    // A fund of 25 × 24 + 100 = 700 and a dotation on line A are enough for the suggestion to
    // show.
    tape(t, "Entry_Part_Equipes", "25");
    tape(t, "Entry_Part_Dotation_club", "100");
    tape(t, "Entry_ABC_A_dotation", "300");
    ASSERT_TRUE(t->findChild<QWidget *>("suggestion")->isVisible());
    const QRect titre = rect("titre_suggestion");
    const QRect boite = rect("boite_suggestion");
    ASSERT_TRUE(titre.isValid() && boite.isValid());
    EXPECT_LE(titre.bottom(), boite.top()) << "the title stands over the box";
    for (const char *nom : {"suggestion_A", "suggestion_B", "suggestion_C"}) {
        auto *v = t->findChild<QLabel *>(nom);
        ASSERT_NE(v, nullptr) << nom;
        EXPECT_FALSE(v->text().isEmpty()) << nom;
        EXPECT_TRUE(v->alignment() & Qt::AlignRight) << nom;
        // Each value's box is as wide as the larger of four characters and its text plus 2 pixels.
        EXPECT_EQ(v->width(), std::max(largeur_caracteres(v->font(), 4),
                                       QFontMetrics(v->font()).horizontalAdvance(v->text()) + 2))
            << nom;
    }
}

} // namespace fichier_IndemFenetreTest
