#pragma once

#include "common/Pause.h"
#include "support/Pixels.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// What a widget showed around an action that flashes it: its grab before,
// the grabs taken at every turn of the event loop while the action ran (the
// flash's blocking pause turns it), and its grab once the action is over.
struct Clignotement
{
    QImage avant;
    QList<QImage> pendant;
    QImage apres;

    // Some grab taken during the action shows the widget mostly in `fond`
    // with text in `texte`.
    bool vu_en(const QString &texte, const QString &fond) const
    {
        for (const QImage &i : pendant)
            if (compte_pixels(i, fond) > i.width() * i.height() / 3 && compte_pixels(i, texte) > 5)
                return true;
        return false;
    }
};

// Runs `action` with the pauses scaled down to a few milliseconds (the flash
// still goes through its pause, without the test waiting for it) and grabs
// `w` at every turn of the event loop meanwhile.
inline Clignotement observe_clignotement(QWidget *w, const std::function<void()> &action)
{
    Clignotement c;
    const QPointer<QWidget> cible(w);
    c.avant = w->grab().toImage();
    const double echelle = Pause::echelle();
    Pause::setEchelle(0.002);
    QTimer prise;
    prise.setInterval(0);
    QObject::connect(&prise, &QTimer::timeout, [&c, cible] {
        if (cible)
            c.pendant.append(cible->grab().toImage());
    });
    prise.start();
    action();
    prise.stop();
    Pause::setEchelle(echelle);
    QCoreApplication::processEvents();
    if (cible)
        c.apres = cible->grab().toImage();
    return c;
}
