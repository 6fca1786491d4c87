/*
 * Checks that Pause scales every duration by a process-wide factor, and that at factor zero bloque
 * returns at once but still runs timer events that are already due. The factor is global, so the
 * test saves it and restores it at the end.
 */
#include "common/Pause.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace fichier_PauseTest {

TEST(Pause, atScaleZeroNothingWaitsButTimersDueStillRun)
{
    const double avant = Pause::echelle();
    Pause::setEchelle(0.5);
    // 2500 × 0.5 = 1250.
    EXPECT_EQ(Pause::duree(2500), 1250);
    Pause::setEchelle(0);
    EXPECT_EQ(Pause::duree(2500), 0);

    bool tic = false;
    QTimer::singleShot(0, [&tic] { tic = true; });
    QElapsedTimer chrono;
    chrono.start();
    // The zero-delay timer queued above must fire inside this call even though nothing is waited
    // for.
    Pause::bloque(2500);
    EXPECT_LT(chrono.elapsed(), 1000);
    EXPECT_TRUE(tic);
    Pause::setEchelle(avant);
}

} // namespace fichier_PauseTest
