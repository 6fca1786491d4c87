// A program whose handler waits in a nested loop (a pause) while a timer of
// its window throws. It says on its output what ran: "attente" when the
// handler starts to wait, "après l'attente" if the handler went on, "message"
// and the message's first line when the organizer is told, then whatever
// of its own still ran while the message showed (its window's timer, a queued
// call, input held for the window, timers and calls armed during the message).
#include "common/ApplicationCarreau.h"
#include "common/Erreur.h"
#include "common/Pause.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void dit(const char *ligne)
{
    std::printf("%s\n", ligne);
    std::fflush(stdout);
}

// Says when a key reaches the window.
class Touches : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::KeyPress)
            dit("touche");
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    ApplicationCarreau app(argc, argv);
    QWidget fenetre;
    Touches touches;
    fenetre.installEventFilter(&touches);
    fenetre.show();
    ApplicationCarreau::installeMessage([&](const QString &texte) {
        std::printf("message : %s\n", qPrintable(texte.section(u'\n', 0, 0)));
        if (fenetre.isVisible())
            dit("fenêtre visible");
        // Timers and calls armed while the message shows, without a window:
        // none of them runs either.
        QTimer::singleShot(0, [] { dit("minuterie sans contexte"); });
        QTimer::singleShot(0, &app, [] { dit("minuterie de l'application"); });
        auto *minuterie = new QTimer(&app);
        QObject::connect(minuterie, &QTimer::timeout, [] { dit("minuterie sous l'application"); });
        minuterie->start(0);
        QMetaObject::invokeMethod(&app, [] { dit("appel à l'application"); }, Qt::QueuedConnection);
        // The box's own loop: whatever is due is offered to run.
        for (int k = 0; k < 20; ++k) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        dit("message fermé");
    });
    QTimer::singleShot(0, &fenetre, [&] {
        // The fault comes while the handler waits.
        QTimer::singleShot(0, &fenetre, [&] {
            auto *minuterie = new QTimer(&fenetre);
            QObject::connect(minuterie, &QTimer::timeout, [] { dit("minuterie"); });
            minuterie->start(0);
            QMetaObject::invokeMethod(&fenetre, [] { dit("appel"); }, Qt::QueuedConnection);
            QCoreApplication::postEvent(&fenetre, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            throw CarreauError(QStringLiteral("panne simulée"));
        });
        dit("attente");
        Pause::bloque(200);
        dit("après l'attente");
    });
    app.exec();
    dit("fin normale");
    return 0;
}
