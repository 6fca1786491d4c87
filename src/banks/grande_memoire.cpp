/*
 * Hands out and takes back large uninitialised blocks, mapped anonymously on Linux and taken from
 * the heap elsewhere, reporting each size to an optional observer.
 */
#include "banks/grande_memoire.h"

#include <atomic>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Atomic, so the observer can be set and read from different threads.
std::atomic<void (*)(std::ptrdiff_t)> suivi_memoire{nullptr};

void signale(std::ptrdiff_t octets)
{
    if (auto *suivi = suivi_memoire.load())
        suivi(octets);
}

} // namespace

void suit_grande_memoire(void (*suivi)(std::ptrdiff_t octets)) { suivi_memoire = suivi; }

void *alloue_grande_memoire(std::size_t octets)
{
    // A zero-size request takes nothing and is never reported.
    if (octets == 0)
        return nullptr;
#ifdef __linux__
    void *p = ::mmap(nullptr, octets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(p, octets, MADV_HUGEPAGE); // a hint: refused, the usual pages serve
#else
    void *p = ::operator new(octets);
#endif
    signale(std::ptrdiff_t(octets));
    return p;
}

void libere_grande_memoire(void *p, std::size_t octets)
{
    if (!p)
        return;
    // The size must be the one given at allocation: the observer subtracts it and munmap needs it.
    signale(-std::ptrdiff_t(octets));
#ifdef __linux__
    ::munmap(p, octets);
#else
    (void)octets;
    ::operator delete(p);
#endif
}
