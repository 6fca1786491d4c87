/*
 * Tests screen windows, transient messages and click panels, the confirmation hook, label
 * colouring and flashing, and the cutting of long message lines. The cases share one process, so
 * shared settings such as the Pause scale and the installed confirmation answer are put back
 * before a case ends. Widgets are watched through QPointer, and laisse_passer runs the deletions
 * they schedule, so a test can check that a window or message is really gone and not just hidden.
 */
#include "common/Confirmation.h"
#include "common/Colore.h"
#include "common/Couleurs.h"
#include "common/Ecran.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"
#include "support/Clignotement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace fichier_FenetresTest {

namespace {
// Lets deferred deletions run.
void laisse_passer()
{
    // With no event loop running in a test, deletions queued by deleteLater are carried out only
    // by sending the DeferredDelete events explicitly; processEvents then runs whatever those
    // deletions and zero-delay timers queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

// The first window must be shown frameless, delete itself on close, be painted with its X11
// colour, and span the full width of the primary screen with 30 pixels less height (1920x1080
// gives 0,0 1920x1050). passe_la_main then gives way to the second window.
TEST(Ecran, fullWidthLessTheTaskBarOnItsBackgroundAndHandsOver)
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    // QPointer turns null when WA_DeleteOnClose deletes the window, so the test never reads a
    // dangling pointer.
    QPointer<Ecran> premier = new Ecran(QStringLiteral("grey75"), 16);
    premier->commandement();
    EXPECT_TRUE(premier->isVisible());
    EXPECT_EQ(premier->geometry(), QRect(0, 0, ecran.width(), ecran.height() - 30));
    EXPECT_EQ(premier->palette().color(QPalette::Window), Couleurs::couleurX11(QStringLiteral("grey75")));
    EXPECT_TRUE(premier->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(premier->windowFlags() & Qt::FramelessWindowHint);

    // The third argument is false here, and this window is expected to take the whole screen
    // height.
    QPointer<Ecran> second = new Ecran(QStringLiteral("ivory"), 12, false);
    // The first window must be deleted once the deferred deletions run, and the second must be
    // visible.
    Ecran::passe_la_main(premier, second);
    laisse_passer();
    EXPECT_TRUE(premier.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->height(), ecran.height());
    // Closing a WA_DeleteOnClose window only schedules its deletion; laisse_passer carries it out.
    second->close();
    laisse_passer();
    EXPECT_TRUE(second.isNull());
}

TEST(Messages, transientMessageGoesAndPanelClosesOnAClick)
{
    // Set back however the case ends: the next case shares the process.
    const auto echelle = qScopeGuard([avant = Pause::echelle()] { Pause::setEchelle(avant); });
    // With scale 0, the 2000 ms the message is given passes at once, so a single qWait(0) and a
    // flush are enough to see it deleted.
    Pause::setEchelle(0);
    QWidget fond;
    fond.resize(400, 300);
    fond.show();

    QPointer<QLabel> message = message_transitoire(&fond, QStringLiteral("Bonjour"), QStringLiteral("red"),
                                                   QStringLiteral("ivory"), Polices::police(QStringLiteral("arial"), 12),
                                                   QPoint(10, 20), 2000);
    EXPECT_EQ(message->pos(), QPoint(10, 20));
    EXPECT_TRUE(message->isVisible());
    QTest::qWait(0);
    laisse_passer();
    EXPECT_TRUE(message.isNull());

    // A click on one of its lines closes the panel.
    const QFont police = Polices::police(QStringLiteral("Cambria"), 16, true);
    QPointer<PanneauClic> aide = panneau_aide(&fond, {{QStringLiteral("Aide"), QStringLiteral("red"), police},
                                                      {QStringLiteral("texte"), QStringLiteral("grey20"), police},
                                                      {QStringLiteral("Clic pour fermer"), QStringLiteral("red"), police}});
    // The spy counts fermeture emissions; a click must emit it exactly once, and the panel must
    // then be deleted.
    QSignalSpy fermeture(aide.data(), &PanneauClic::fermeture);
    ASSERT_TRUE(aide->isVisible());
    // Takes the second QLabel found under the panel; a click on any of its lines is expected to
    // close it.
    QWidget *ligne = aide->findChildren<QLabel *>().at(1);
    QTest::mouseClick(ligne, Qt::LeftButton, {}, ligne->rect().center());
    laisse_passer();
    EXPECT_TRUE(aide.isNull());
    EXPECT_EQ(fermeture.count(), 1);
}

// installeReponse replaces the question shown to the user with a function. demande returns that
// function's answer, and the function receives the question text, not the title.
TEST(Confirmation, testsAnswerTheQuestion)
{
    QString posee;
    Confirmation::installeReponse([&posee](const QString &question) {
        posee = question;
        return true;
    });
    EXPECT_TRUE(Confirmation::demande(nullptr, QStringLiteral("Titre"), QStringLiteral("Supprimer ?")));
    EXPECT_EQ(posee, QStringLiteral("Supprimer ?"));
    Confirmation::installeReponse([](const QString &) { return false; });
    EXPECT_FALSE(Confirmation::demande(nullptr, QStringLiteral("Titre"), QStringLiteral("Supprimer ?")));
    // Cleared last so that later cases in the same process do not get this case's answer.
    Confirmation::installeReponse(nullptr);
}

// A tool button that stays highlighted after its menu closes, or after a plain click, fails this
// test.
TEST(Ecran, menuButtonsLoseTheirHighlightWhenTheirMenuCloses)
{
    QPointer<Ecran> ecran = new Ecran();
    auto *avec_menu = new QToolButton(ecran);
    auto *menu = new QMenu(avec_menu);
    menu->addAction(QStringLiteral("ENTRÉE"));
    avec_menu->setMenu(menu);
    avec_menu->setPopupMode(QToolButton::InstantPopup);
    auto *sans_menu = new QToolButton(ecran);
    ecran->commandement();

    // Marks the button as under the mouse without moving a real pointer, so the test can see the
    // flag being cleared.
    avec_menu->setAttribute(Qt::WA_UnderMouse);
    // With InstantPopup, showMenu runs the menu in its own loop and returns only once the menu
    // closes. This zero-delay timer fires inside that loop and closes it, so the check below runs
    // after the menu has closed.
    QTimer::singleShot(0, menu, &QMenu::close);
    avec_menu->showMenu();
    EXPECT_FALSE(avec_menu->underMouse());

    sans_menu->setAttribute(Qt::WA_UnderMouse);
    sans_menu->click();
    EXPECT_FALSE(sans_menu->underMouse());
    // Deleted directly rather than closed; the buttons and the menu go with it as its children.
    delete ecran.data();
}

namespace {
// A label of `texte` in Arial 20 on `fond`, named `objet`, styled by `feuille`.
QLabel *label_style(QWidget *fond, const QString &texte, const QString &objet, const QString &feuille)
{
    auto *label = new QLabel(texte, fond);
    label->setObjectName(objet);
    label->setFont(Polices::arial(20));
    label->setStyleSheet(feuille);
    return label;
}
} // namespace

// A colour that carries meaning shows on the screen whatever styled the
// label before: etiquette()'s plain declarations, a type rule, a rule on its
// name; and the rest of its style stays.
TEST(Colore, theColoursShowOnStyledLabelsAndReadBack)
{
    // objet is the object name an id rule can match; feuille is the sheet the label has before
    // colore.
    struct Cas
    {
        const char *nom;
        QString objet;
        QString feuille;
    };
    // The four cases cover: no sheet; bare declarations under an object name no rule selects; a
    // type selector with padding; and an id selector on the label's own name with a border.
    const QList<Cas> cas{
        {"no style", QString(), QString()},
        {"etiquette's colours", QStringLiteral("case_forcage_0_1"), style_couleurs("grey25", "ivory")},
        {"type rule", QString(), QStringLiteral("QLabel { %1 padding: 3px; }").arg(style_couleurs("grey25", "ivory"))},
        {"rule on its name", QStringLiteral("titre"),
         QStringLiteral("#titre { %1 border: 2px solid black; }").arg(style_couleurs("grey25", "ivory"))},
    };
    const QColor rouge = Couleurs::couleurX11(QStringLiteral("red"));
    const QColor noir = Couleurs::couleurX11(QStringLiteral("black"));
    const QColor bleu = Couleurs::couleurX11(QStringLiteral("blue"));
    const QColor gris = Couleurs::couleurX11(QStringLiteral("grey70"));
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget fond;
        QLabel *label = label_style(&fond, QStringLiteral("NOM DÉJÀ UTILISÉ"), c.objet, c.feuille);
        // Kept so the check below knows whether the starting sheet had padding or a border to
        // preserve.
        const QString avant = c.feuille;
        colore(label, QStringLiteral("red"), QStringLiteral("black"));
        // Gives the label the size of its text, so grab() has pixels to count.
        label->adjustSize();
        fond.show();
        QImage image = label->grab().toImage();
        EXPECT_EQ(texte_colore(label), rouge);
        EXPECT_EQ(fond_colore(label), noir);
        // Over 20 red pixels shows the text drawn in red. Black covering over a third of the image
        // shows the background painted, not just read back.
        EXPECT_GT(compte_pixels(image, rouge), 20);
        EXPECT_GT(compte_pixels(image, noir), image.width() * image.height() / 3);

        // A second colouring replaces the first; an empty name keeps its colour.
        colore(label, QStringLiteral("blue"), QStringLiteral("grey70"));
        colore(label, QString(), QStringLiteral("grey70"));
        image = label->grab().toImage();
        EXPECT_EQ(texte_colore(label), bleu);
        EXPECT_EQ(compte_pixels(image, rouge), 0);
        EXPECT_GT(compte_pixels(image, bleu), 20);
        EXPECT_GT(compte_pixels(image, gris), image.width() * image.height() / 3);
        // What styled the label besides its colours is still there.
        if (avant.contains(QStringLiteral("padding")) || avant.contains(QStringLiteral("border"))) {
            // Whichever rule styled the label, its padding or border must still be in the sheet
            // after two colourings.
            EXPECT_TRUE(label->styleSheet().contains(avant.contains(QStringLiteral("padding")) ? "padding: 3px"
                                                                                               : "border: 2px solid"));
        }
        // The sheet holds one colouring, the latest.
        EXPECT_EQ(label->styleSheet().count(QStringLiteral("color: %1").arg(bleu.name())), 1);
    }
    // A label never coloured reads back an invalid colour, not a default one.
    QLabel sans;
    EXPECT_FALSE(texte_colore(&sans).isValid());
}

// A flash shows on a label however it was styled, and gives it back exactly
// the look it found: same pixels, same sheet, same colours to read back.
TEST(Colore, aFlashShowsThenGivesBackTheLookItFound)
{
    // colore_avant colours the label with colore before the flash; palette_avant sets a blue text
    // colour through the palette only, with no sheet.
    struct Cas
    {
        const char *nom;
        QString objet;
        QString feuille;
        bool colore_avant;
        bool palette_avant;
    };
    const QList<Cas> cas{
        {"no style", QString(), QString(), false, false},
        {"palette only", QString(), QString(), false, true},
        {"etiquette's colours", QStringLiteral("case_0_1"), style_couleurs("grey25", "ivory"), false, false},
        {"type rule", QString(), QStringLiteral("QLabel { %1 padding: 3px; }").arg(style_couleurs("grey25", "ivory")),
         false, false},
        {"coloured by colore()", QStringLiteral("case_2_1"), QString(), true, false},
        {"rule on its name, then colore()", QStringLiteral("titre"),
         QStringLiteral("#titre { %1 border: 2px solid black; }").arg(style_couleurs("grey25", "ivory")), true, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget fond;
        QLabel *label = label_style(&fond, QStringLiteral("DUPONT Jean"), c.objet, c.feuille);
        if (c.palette_avant) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, Couleurs::couleurX11(QStringLiteral("blue")));
            label->setPalette(p);
        }
        if (c.colore_avant)
            colore(label, QStringLiteral("grey30"), QStringLiteral("lightblue"));
        label->adjustSize();
        fond.show();
        // The sheet and colour are read after all earlier styling, so the flash is judged against
        // what it actually found.
        const QString feuille = label->styleSheet();
        const QColor texte = texte_colore(label);

        // observe_clignotement runs the flash and records what it sees. The flash colours must
        // have been seen, and the look recorded after the flash must equal the one recorded before
        // it.
        const Clignotement vu = observe_clignotement(label, [label] {
            clignote(label, QStringLiteral("yellow"), QStringLiteral("black"), 1500);
        });
        EXPECT_TRUE(vu.vu_en(QStringLiteral("yellow"), QStringLiteral("black")));
        EXPECT_EQ(vu.apres, vu.avant);
        EXPECT_EQ(label->styleSheet(), feuille);
        EXPECT_EQ(texte_colore(label), texte);
    }

    // A label deleted during the flash is left alone.
    auto *seul = new QLabel(QStringLiteral("X"));
    seul->show();
    // The zero-delay timer deletes the label while clignote is pausing. The case passes if
    // clignote returns without touching the deleted label.
    QTimer::singleShot(0, seul, [seul] { delete seul; });
    const double echelle = Pause::echelle();
    // A small scale keeps this flash short; the previous scale is put back by hand just after.
    Pause::setEchelle(0.002);
    clignote(seul, QStringLiteral("yellow"), QStringLiteral("black"), 1500);
    Pause::setEchelle(echelle);
}

// One message at a time on a window: the next one replaces the one shown
// instead of being drawn over it.
TEST(Messages, aNewMessageReplacesTheOneShown)
{
    const auto echelle = qScopeGuard([avant = Pause::echelle()] { Pause::setEchelle(avant); });
    // A large scale keeps the transient messages alive while the checks run.
    Pause::setEchelle(1000); // the transient messages stay while the test looks
    QWidget fenetre;
    fenetre.resize(600, 400);
    auto *zone = new QWidget(&fenetre);
    zone->resize(300, 200);
    fenetre.show();
    const QFont police = Polices::arial(12);
    // Counts the visible widgets with this object name anywhere under the window, hidden ones left
    // out.
    const auto visibles = [&](const QString &nom) {
        int n = 0;
        for (QWidget *w : fenetre.findChildren<QWidget *>(nom))
            n += w->isVisible();
        return n;
    };

    // zone is a child of fenetre, so both error panels belong to one window, and the second must
    // replace the first.
    QPointer<PanneauClic> pdf = affiche_erreur(&fenetre, QStringLiteral("Aucun lecteur de PDF"));
    QPointer<PanneauClic> imprimante = affiche_erreur(zone, QStringLiteral("Aucune imprimante"));
    laisse_passer();
    EXPECT_TRUE(pdf.isNull());
    ASSERT_FALSE(imprimante.isNull());
    EXPECT_EQ(visibles(QStringLiteral("message_erreur")), 1);

    // A transient message replaces the failure shown, then the former message.
    QPointer<QLabel> premier = message_transitoire(&fenetre, QStringLiteral("Premier"), QStringLiteral("red"),
                                                   QStringLiteral("ivory"), police, QPoint(10, 10), 3000);
    laisse_passer();
    EXPECT_TRUE(imprimante.isNull());
    // Shown on the child zone, it still replaces the first transient message on fenetre.
    QPointer<QLabel> second = message_transitoire(zone, QStringLiteral("Second"), QStringLiteral("red"),
                                                  QStringLiteral("ivory"), police, QPoint(10, 10), 3000);
    laisse_passer();
    EXPECT_TRUE(premier.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());

    // A help panel replaces the panel shown; another window keeps its own.
    QWidget autre;
    autre.show();
    QPointer<PanneauClic> ailleurs = affiche_erreur(&autre, QStringLiteral("Ailleurs"));
    const QFont cambria = Polices::police(QStringLiteral("Cambria"), 14, true);
    QPointer<PanneauClic> erreur = affiche_erreur(&fenetre, QStringLiteral("Erreur"));
    // The help panel must replace the error panel and also the transient message still shown on
    // fenetre.
    QPointer<PanneauClic> aide = panneau_aide(&fenetre, {{QStringLiteral("Aide"), QStringLiteral("red"), cambria},
                                                         {QStringLiteral("Clic pour fermer"), QStringLiteral("red"), cambria}});
    laisse_passer();
    EXPECT_TRUE(erreur.isNull());
    EXPECT_FALSE(aide.isNull());
    EXPECT_FALSE(ailleurs.isNull());
    EXPECT_TRUE(second.isNull());
}

// A message line wider than the screen goes on over the next lines: at its
// blanks, else after the separators of a long path, else where it must;
// nothing of it is lost and every line fits.
TEST(Messages, aLongLineIsCutToTheWidthGiven)
{
    const QFont police = Polices::police(QStringLiteral("arial"), 14, true);
    const QFontMetrics fm(police);
    const QString chemin = QStringLiteral("/home/club/Carreau/BANQUE_PDF/Concours n° 1 du 02-09-2024/"
                                          "PDF_RESULTATS Parties en X points jusqu'au_tour 3 inclus.pdf");
    struct Cas
    {
        QString texte;
        int largeur;
    };
    // The cases are: a sentence with a long path at 400 px; the same sentence with an explicit
    // line break at 300 px; 60 W with no blank at 200 px, which must be cut mid-word; and a short
    // text that fits as it is.
    for (const Cas &c : {Cas{QStringLiteral("Le fichier %1 est écrit mais n'a pas pu être ouvert.").arg(chemin), 400},
                         Cas{QStringLiteral("Le fichier %1 est écrit\nmais n'a pas pu être ouvert.").arg(chemin), 300},
                         Cas{QString(60, QLatin1Char('W')), 200}, Cas{QStringLiteral("Court"), 400}}) {
        const QStringList lignes = lignes_ajustees(c.texte, police, c.largeur);
        for (const QString &l : lignes)
            EXPECT_LE(fm.horizontalAdvance(l), c.largeur) << qPrintable(l);
        // Cuts may drop blanks and line breaks, so the comparison ignores them; every other
        // character must come back in order.
        QString sans_blancs = c.texte;
        sans_blancs.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        EXPECT_EQ(lignes.join(QString()).remove(QLatin1Char(' ')), sans_blancs);
    }
    // A path is cut after one of its separators.
    const QStringList lignes = lignes_ajustees(
        QStringLiteral("/home/club/Carreau/BANQUE_PDF/Concours_1_du_02-09-2024/PDF_RESULTATS_jusqu_au_tour_3_inclus.pdf"),
        police, 400);
    // This path has no blank at all, so it can only be cut at a slash.
    ASSERT_GT(lignes.size(), 1);
    EXPECT_TRUE(lignes.first().endsWith(QLatin1Char('/'))) << qPrintable(lignes.first());

    // The error panel keeps to its window.
    QWidget fenetre;
    fenetre.resize(400, 300);
    PanneauClic *panneau = affiche_erreur(&fenetre, QStringLiteral("Le fichier %1 est écrit mais n'a pas pu être ouvert.").arg(chemin));
    // The panel is no wider than the 400 px window, even for a message that is wider still.
    EXPECT_LE(panneau->width(), 400);
}

} // namespace fichier_FenetresTest
