#pragma once

// The most memory the program held at once since the last call to
// demarre_releve(), in megabytes. Under AddressSanitizer, the maximum
// resident size would count the freed blocks it keeps in quarantine: the
// heap's own blocks are counted instead, through its allocation hooks, with
// the large blocks that grande_memoire maps beside the heap.

#include "banks/grande_memoire.h"

#include <QtGlobal>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizers' allocator interface (its header is not always installed).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t), void (*)(const volatile void *));
size_t __sanitizer_get_allocated_size(const volatile void *p);
}

namespace memoire_tas {

inline std::atomic<qint64> octets_en_cours{0};
inline std::atomic<qint64> octets_pic{0};

inline void compte(qint64 octets)
{
    const qint64 v = octets_en_cours += octets;
    qint64 pic = octets_pic;
    while (v > pic && !octets_pic.compare_exchange_weak(pic, v)) {
    }
}
inline void compte_allocation(const volatile void *, size_t taille) { compte(qint64(taille)); }
inline void compte_liberation(const volatile void *p) { compte(-qint64(__sanitizer_get_allocated_size(p))); }
inline void compte_grande_memoire(std::ptrdiff_t octets) { compte(octets); }

} // namespace memoire_tas

inline void demarre_releve()
{
    static const bool installe = __sanitizer_install_malloc_and_free_hooks(memoire_tas::compte_allocation,
                                                                           memoire_tas::compte_liberation)
                                 != 0;
    ASSERT_TRUE(installe);
    suit_grande_memoire(memoire_tas::compte_grande_memoire);
    memoire_tas::octets_pic = memoire_tas::octets_en_cours.load();
}

inline qint64 memoire_de_depart() { return memoire_tas::octets_en_cours; }
inline qint64 memoire_supplementaire_mo(qint64 depart) { return (memoire_tas::octets_pic - depart) / (1024 * 1024); }
#else
inline void demarre_releve() {}
inline qint64 memoire_de_depart()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss * 1024;
}
inline qint64 memoire_supplementaire_mo(qint64 depart) { return (memoire_de_depart() - depart) / (1024 * 1024); }
#endif
