#pragma once

#include <QApplication>
#include <exception>

// The program's application object. No exception should leave an event
// handler; one that does is caught here rather than ending the program
// (std::terminate): the organizer is told in French, the windows are hidden
// without saving anything more, and the event loop ends. What was stored
// stays, and a change under way is settled at the next start by the data's
// own crash safety.
class ApplicationCarreau : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *destinataire, QEvent *evenement) override;

    // Tells the organizer of the exception `e` and ends the event loop
    // (also for one thrown outside the loop, before it runs).
    static void arrete_sur(std::exception_ptr e);
};
