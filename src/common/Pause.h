#pragma once

// The blocking pause of the screens: the screen stays painted while user
// input (keys, clicks) is held back until the pause ends. Every duration is
// multiplied by one scale, which tests set to 0 so that nothing waits.
namespace Pause {

// Holds the screen for `millisecondes` (scaled) in a local event loop that
// keeps painting and timers running and leaves user input queued.
void bloque(int millisecondes);

// `millisecondes` multiplied by the scale, rounded; never negative.
int duree(int millisecondes);

void setEchelle(double echelle);
double echelle();

} // namespace Pause
