/*
 * Spreads the indexes below n over worker threads, the calling thread among them, through one
 * shared atomic counter. Each worker claims the next index until the count is reached, so faster
 * threads take more calls. Each call's exception is caught; only the first is kept under the mutex
 * and rethrown after every thread has joined. The settable hook lets tests make thread starts
 * fail.
 */
#include "banks/en_parallele.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::function<bool()> fils_refuse;

} // namespace

void refuse_fils_paralleles(std::function<bool()> refuse) { fils_refuse = std::move(refuse); }

void en_parallele(std::size_t n, std::size_t nb_fils, const std::function<void(std::size_t)> &tache)
{
    std::atomic<std::size_t> suivant = 0;
    std::mutex garde;
    std::exception_ptr erreur;
    const auto travaille = [&] {
        // The atomic increment gives each index to exactly one thread; a claim at or past n ends
        // that worker.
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
        fils.reserve(std::min(n, nb_fils));
        try {
            // The caller counts as one worker: n = 10 and nb_fils = 4 start three threads, and n =
            // 0 starts none.
            for (std::size_t k = 1; k < std::min(n, nb_fils); ++k) {
                if (fils_refuse && fils_refuse())
                    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
                fils.emplace_back(travaille);
            }
        } catch (const std::system_error &) {
            // A thread that can't start leaves its share to the others: the
            // calling thread takes whatever no started thread took.
        }
        // The caller always works, so the calls run even when no thread started.
        travaille();
    } // joined
    // The jthreads are joined when the block ends, so erreur is read only after every writer has
    // stopped.
    if (erreur)
        std::rethrow_exception(erreur);
}
