#pragma once

#include <cstddef>
#include <functional>

// Calls tache(k) for every k below n, on up to `nb_fils` threads side by side
// (the calling one among them), and returns once every call has returned.
// The first exception a call throws is thrown again then; the other calls
// still run. The calls must only read what they share.
void en_parallele(std::size_t n, std::size_t nb_fils, const std::function<void(std::size_t)> &tache);
