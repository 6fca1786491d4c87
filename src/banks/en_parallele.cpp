#include "banks/en_parallele.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void en_parallele(std::size_t n, std::size_t nb_fils, const std::function<void(std::size_t)> &tache)
{
    std::atomic<std::size_t> suivant = 0;
    std::mutex garde;
    std::exception_ptr erreur;
    const auto travaille = [&] {
        for (std::size_t k = suivant++; k < n; k = suivant++) {
            try {
                tache(k);
            } catch (...) {
                const std::lock_guard verrou(garde);
                if (!erreur)
                    erreur = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> fils;
        for (std::size_t k = 1; k < std::min(n, nb_fils); ++k)
            fils.emplace_back(travaille);
        travaille();
    } // joined
    if (erreur)
        std::rethrow_exception(erreur);
}
