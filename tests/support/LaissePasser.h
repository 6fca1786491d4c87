#pragma once

#include <QCoreApplication>
#include <QEvent>

// One turn of the event loop, deferred deletions included (closed windows go).
inline void laisse_passer()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
