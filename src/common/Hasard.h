#pragma once

#include <QList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>

// The one source of randomness. The ordinary generator shuffles and picks
// (tests seed it); the strong choice draws from the system's secure source
// (tests may script it).
namespace Hasard {

std::mt19937_64 &ordinaire();
void graine(std::uint64_t seed);

// A whole number in [0, n) from the ordinary generator; n > 0.
int indiceOrdinaire(int n);

template <typename T>
void melange(QList<T> &list)
{
    std::shuffle(list.begin(), list.end(), ordinaire());
}

template <typename T>
const T &choix(const QList<T> &list)
{
    return list.at(indiceOrdinaire(int(list.size())));
}

// A whole number in [0, n) from the strong source; n > 0.
int indiceFort(int n);

template <typename T>
const T &choixFort(const QList<T> &list)
{
    return list.at(indiceFort(int(list.size())));
}

// Tests: the strong choice answers with this function (nullptr restores the
// system source).
void scripteFort(std::function<int(int)> script);

} // namespace Hasard
