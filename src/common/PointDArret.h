#pragma once

// The steps where a crash could leave the files half changed: each write,
// sync, rename and database commit of the program's stores calls etape().
// When the environment variable CARREAU_ARRET_ETAPE holds k, the process kills
// itself (SIGKILL) at the k-th step: the crash tests end a child process at
// every step of an operation in turn and check what it leaves on the disk.
// Unset, a step costs one count.
namespace PointDArret {

void etape();

// The steps passed so far in this process (a test finds the steps of an
// operation by running it once without being killed).
long nombre();

// Counts from zero again and kills the process at the k-th step from now
// (0: never): a child forked by a crash test arms itself this way, as the
// environment variable would in a freshly started one.
void arme(long k);

} // namespace PointDArret
