#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

// Memory for a large buffer, in the system's large pages where it offers
// them: filling tens of megabytes then takes a fraction of the page faults.
// Its content is left uninitialised.
void *alloue_grande_memoire(std::size_t octets);
void libere_grande_memoire(void *p, std::size_t octets);
// For the memory tests: `suivi` is told of each block taken (its size) and
// given back (less its size), as the heap's allocation hooks are of the
// heap's blocks; null stops it.
void suit_grande_memoire(void (*suivi)(std::ptrdiff_t octets));

struct LibereGrandeMemoire
{
    std::size_t octets = 0;
    void operator()(void *p) const { libere_grande_memoire(p, octets); }
};

template <typename T> using GrandeMemoire = std::unique_ptr<T[], LibereGrandeMemoire>;

// Room for `n` values of a trivial type.
template <typename T> GrandeMemoire<T> grande_memoire(std::size_t n)
{
    static_assert(std::is_trivial_v<T>);
    return GrandeMemoire<T>(static_cast<T *>(alloue_grande_memoire(n * sizeof(T))), LibereGrandeMemoire{n * sizeof(T)});
}
