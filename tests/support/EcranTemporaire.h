#pragma once

#include "common/Ecran.h"
#include "common/Pause.h"
#include "support/LaissePasser.h"
#include "support/RacineTemporaire.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

// The size "WxH" of the screen file the test runs on (ecran_<W>x<H>.json in
// QT_QPA_PLATFORM), empty on the default offscreen screen.
inline QString ecran_demande()
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("ecran_(\\d+x\\d+)\\.json"))
                                          .match(qEnvironmentVariable("QT_QPA_PLATFORM"));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The size "WxH" of the screen the test runs on.
inline QString ecran_courant()
{
    const QSize s = QGuiApplication::primaryScreen()->geometry().size();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Deletes every screen still open.
inline void ferme_les_ecrans()
{
    // Deleting one screen may delete others: each is held by a guarded pointer.
    QList<QPointer<Ecran>> ecrans;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<Ecran *>(w))
            ecrans.append(e);
    for (const QPointer<Ecran> &e : ecrans)
        delete e.data();
    laisse_passer();
}

// A window test: a temporary data root whose working folder is filled, and
// pauses that do not wait.
class EcranTemporaire : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        Paths::current().prepareProgramme();
        m_echelle = Pause::echelle();
        Pause::setEchelle(0);
    }
    void TearDown() override
    {
        Pause::setEchelle(m_echelle);
        RacineTemporaire::TearDown();
    }

    // The visible screen of type T, once the event loop has turned.
    template <typename T>
    static T *ecran()
    {
        laisse_passer();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<T *>(w); e && e->isVisible())
                return e;
        return nullptr;
    }
    // A left click at the centre of `w`.
    static void clic(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        laisse_passer();
    }
    // Triggers the menu entry named `action` of `fenetre`.
    static void declenche(QWidget *fenetre, const QString &action)
    {
        auto *a = fenetre->findChild<QAction *>(action);
        ASSERT_NE(a, nullptr) << qPrintable(action);
        a->trigger();
        laisse_passer();
    }

private:
    double m_echelle = 1;
};
