#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

// The program's application object. No exception should leave an event
// handler; one that does is caught here rather than ending the program
// (std::terminate): the windows are hidden, the organizer is told in French,
// and the process ends at once. While the message shows, nothing of the
// program runs (its timers, queued calls and input are dropped), and after it
// no handler that waited in a nested loop goes on: nothing more is written.
// What was stored stays, and a change under way is settled at the next start
// by the data's own crash safety.
class ApplicationCarreau : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *destinataire, QEvent *evenement) override;

    // Tells the organizer of the exception `e` and ends the process (also
    // for one thrown outside the event loop, before it runs). Never returns.
    [[noreturn]] static void arrete_sur(std::exception_ptr e);

    // Tests: shows the last message instead of the modal box; empty, the box.
    static void installeMessage(std::function<void(const QString &texte)> montre);
};
