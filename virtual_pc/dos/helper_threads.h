// Helper threads of the DOS services (entry_reads.cpp, read_ahead.cpp): how many a
// process may start, and starting them. Helpers block every signal (a Ctrl-Break or a
// child's end is the main thread's business) and are detached: they live as long as
// the process.
#pragma once

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <exception>
#include <thread>

namespace dos::detail {

// One fewer than the processors this process may run on, at most `most`.
inline unsigned helper_threads_wanted(unsigned most) {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    const int cpus = CPU_COUNT(&set);
    return cpus <= 1 ? 0 : std::min(most, static_cast<unsigned>(cpus - 1));
}

// Starts up to `count` detached threads running `body`; the number started (fewer when
// the host has no thread to give).
template <typename Body>
unsigned start_helper_threads(unsigned count, Body body) {
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    unsigned started = 0;
    for (; started < count; ++started) {
        try {
            std::thread(body).detach();
        } catch (const std::exception&) {
            break;
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return started;
}

}  // namespace dos::detail
