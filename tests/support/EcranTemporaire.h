#pragma once

#include "common/Ecran.h"
#include "common/Pause.h"
#include "support/RacineTemporaire.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

// One turn of the event loop, deferred deletions included (closed screens go).
inline void laisse_passer()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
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

private:
    double m_echelle = 1;
};
