/*
 * Scales each pause by one shared factor held in a function-local static, then waits in a nested
 * event loop that a single-shot timer quits. A scaled duration of zero only processes pending
 * non-input events once and returns.
 */
#include "common/Pause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace Pause {

namespace {
double &echelleCourante()
{
    static double valeur = 1.0;
    return valeur;
}
} // namespace

int duree(int millisecondes)
{
    // With a scale of 0.5, duree(250) rounds 125.0 to 125; a negative input yields 0.
    const double d = std::round(millisecondes * echelleCourante());
    return d > 0 ? int(d) : 0;
}

void setEchelle(double echelle) { echelleCourante() = echelle < 0 ? 0 : echelle; }
double echelle() { return echelleCourante(); }

void bloque(int millisecondes)
{
    const int ms = duree(millisecondes);
    if (ms == 0) {
        // Let what is on screen be painted, as the real pause does.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace Pause
