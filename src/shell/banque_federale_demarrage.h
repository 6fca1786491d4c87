#pragma once

#include <QStringList>

class QWidget;

// The start's look at the federal bank an earlier version left
// (reprise_federale.h), made once the menu shows, with nothing to do at
// every later start: over the menu, the import's progress bar when it lasts
// more than half a second.
namespace banque_federale_demarrage {

// Returns what the organizer is told (nothing when there is nothing to say).
QStringList reprend(QWidget *menu);

} // namespace banque_federale_demarrage
