#include "banks/grande_memoire.h"

#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

void *alloue_grande_memoire(std::size_t octets)
{
    if (octets == 0)
        return nullptr;
#ifdef __linux__
    void *p = ::mmap(nullptr, octets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(p, octets, MADV_HUGEPAGE); // a hint: refused, the usual pages serve
    return p;
#else
    return ::operator new(octets);
#endif
}

void libere_grande_memoire(void *p, std::size_t octets)
{
    if (!p)
        return;
#ifdef __linux__
    ::munmap(p, octets);
#else
    (void)octets;
    ::operator delete(p);
#endif
}
