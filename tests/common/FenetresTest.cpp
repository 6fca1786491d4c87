#include "common/Confirmation.h"
#include "common/Couleurs.h"
#include "common/Ecran.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Lets deferred deletions run.
void laisse_passer()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

TEST(Ecran, fullWidthLessTheTaskBarOnItsBackgroundAndHandsOver)
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    QPointer<Ecran> premier = new Ecran(QStringLiteral("grey75"), 16);
    premier->commandement();
    EXPECT_TRUE(premier->isVisible());
    EXPECT_EQ(premier->geometry(), QRect(0, 0, ecran.width(), ecran.height() - 30));
    EXPECT_EQ(premier->palette().color(QPalette::Window), Couleurs::couleurX11(QStringLiteral("grey75")));
    EXPECT_TRUE(premier->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(premier->windowFlags() & Qt::FramelessWindowHint);

    QPointer<Ecran> second = new Ecran(QStringLiteral("ivory"), 12, false);
    Ecran::passe_la_main(premier, second);
    laisse_passer();
    EXPECT_TRUE(premier.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->height(), ecran.height());
    second->close();
    laisse_passer();
    EXPECT_TRUE(second.isNull());
}

TEST(Messages, transientMessageGoesAndPanelClosesOnAClick)
{
    const double echelle = Pause::echelle();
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
    QSignalSpy fermeture(aide.data(), &PanneauClic::fermeture);
    ASSERT_TRUE(aide->isVisible());
    QWidget *ligne = aide->findChildren<QLabel *>().at(1);
    QTest::mouseClick(ligne, Qt::LeftButton, {}, ligne->rect().center());
    laisse_passer();
    EXPECT_TRUE(aide.isNull());
    EXPECT_EQ(fermeture.count(), 1);
    Pause::setEchelle(echelle);
}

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
    Confirmation::installeReponse(nullptr);
}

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

    avec_menu->setAttribute(Qt::WA_UnderMouse);
    QTimer::singleShot(0, menu, &QMenu::close);
    avec_menu->showMenu();
    EXPECT_FALSE(avec_menu->underMouse());

    sans_menu->setAttribute(Qt::WA_UnderMouse);
    sans_menu->click();
    EXPECT_FALSE(sans_menu->underMouse());
    delete ecran.data();
}
