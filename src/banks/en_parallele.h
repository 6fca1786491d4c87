#pragma once

#include <cstddef>
#include <functional>

// Calls tache(k) for every k below n, on up to `nb_fils` threads side by side
// (the calling one among them), and returns once every call has returned.
// The first exception a call throws is thrown again then; the other calls
// still run. The calls must only read what they share. A thread that can't
// start (the machine short of memory or threads) is no failure: the threads
// that did start, the calling one at least, make every call.
void en_parallele(std::size_t n, std::size_t nb_fils, const std::function<void(std::size_t)> &tache);

// Tests: asked before each thread en_parallele starts, true when it must fail
// to start, as under memory pressure; empty, every thread starts. Set while
// no en_parallele runs.
void refuse_fils_paralleles(std::function<bool()> refuse);
