#pragma once

// The steps where a crash could leave the files half changed: each write,
// sync, rename and database commit of the program's stores calls etape().
// When the environment variable CARREAU_ARRET_ETAPE holds k, the process kills
// itself (SIGKILL) at the k-th step: the crash tests end a child process at
// every step of an operation in turn and check what it leaves on the disk.
// Unset, a step costs one comparison.
namespace PointDArret {

void etape();

} // namespace PointDArret
