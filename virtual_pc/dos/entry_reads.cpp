// Reading what the host says of many entries of one directory at once (a search's
// snapshot, the free-space count). Each entry costs two system calls, fstatat and
// getxattrat, and nearly all of their time is the kernel's name lookup and inode read,
// which run side by side on several processors. A directory of many entries is
// therefore shared out: the calling thread and a few helper threads take the entries
// in small runs until none is left, and the call returns when every entry has been
// read. Fewer entries are read by the calling thread alone, and so is everything when
// no helper could be started.
//
// The helpers are started at the first large directory and live as long as the
// process. They block every signal (a Ctrl-Break or a child's end is the main thread's
// business), touch nothing but the entries they are handed, and sleep on a counter of
// the directories handed out, holding no lock; a fork or exec of the main thread finds
// them asleep.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "virtual_pc/dos/helper_threads.h"
#include "virtual_pc/dos/internal.h"

namespace dos::detail {

namespace {

constexpr size_t kShareFrom = 16;  // entries in a directory worth waking the helpers for
constexpr size_t kRun = 4;  // entries taken at a time
constexpr unsigned kMaxHelpers = 3;  // beside the calling thread
constexpr unsigned kPatience = 512;  // pauses the caller waits for the last runs before it sleeps

void read_one(int dirfd, const HostEntry& entry) {
    entry.info = HostInfo{};
    entry.info_ok = stat_at(dirfd, entry.host, entry.info);
}

// A pause in a busy wait, easy on the processor's sibling thread.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

class Readers {
public:
    // Reads every entry of `entries`, with the helpers' help.
    void read(int dirfd, std::span<const HostEntry* const> entries) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            batch_ = entries;
            dirfd_ = dirfd;
            next_ = 0;
            left_.store(static_cast<uint32_t>(entries.size()), std::memory_order_relaxed);
        }
        generation_.fetch_add(1, std::memory_order_release);
        generation_.notify_all();
        work();
        // What is left is being read by helpers, a run each: a short wait, and a sleep
        // (until the last run is read) should a helper have been held up.
        for (unsigned spins = 0;; ++spins) {
            const uint32_t left = left_.load(std::memory_order_acquire);
            if (left == 0) break;
            if (spins < kPatience)
                relax();
            else
                left_.wait(left, std::memory_order_acquire);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        batch_ = {};
    }

    // Starts up to `count` helpers; the number that run.
    unsigned start(unsigned count) {
        return start_helper_threads(count, [this] { helper(); });
    }

private:
    // Takes runs of entries and reads them until none is left to take.
    void work() {
        for (;;) {
            std::span<const HostEntry* const> run;
            int dirfd;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (next_ >= batch_.size()) return;
                const size_t from = next_;
                next_ = std::min(batch_.size(), from + kRun);
                run = batch_.subspan(from, next_ - from);
                dirfd = dirfd_;
            }
            for (const HostEntry* e : run) read_one(dirfd, *e);
            const auto count = static_cast<uint32_t>(run.size());
            if (left_.fetch_sub(count, std::memory_order_release) == count) left_.notify_all();
        }
    }

    void helper() {
        uint32_t seen = generation_.load(std::memory_order_acquire);
        for (;;) {
            generation_.wait(seen, std::memory_order_acquire);
            seen = generation_.load(std::memory_order_acquire);
            work();
        }
    }

    std::atomic<uint32_t> generation_{0};  // counts the directories handed out
    std::mutex mutex_;  // guards the four below
    std::span<const HostEntry* const> batch_;  // the entries of the directory being read
    int dirfd_ = -1;
    size_t next_ = 0;  // the first entry nobody has taken yet
    std::atomic<uint32_t> left_{0};  // entries not read yet
};

// The readers of the process, made at the first large directory. They are never
// destroyed: the helpers wait on them until the process ends, and a static object would
// be torn down under them at exit. Null when no helper could be started.
Readers* shared_readers() {
    static Readers* const readers = []() -> Readers* {
        const unsigned wanted = helper_threads_wanted(kMaxHelpers);
        if (wanted == 0) return nullptr;
        auto made = std::make_unique<Readers>();
        if (made->start(wanted) == 0) return nullptr;
        return made.release();
    }();
    return readers;
}

}  // namespace

void read_entries(int dirfd, std::span<const HostEntry* const> entries) {
    const bool large = entries.size() >= kShareFrom && entries.size() <= UINT32_MAX;
    Readers* readers = large ? shared_readers() : nullptr;
    if (!readers) {
        for (const HostEntry* e : entries) read_one(dirfd, *e);
        return;
    }
    readers->read(dirfd, entries);
}

}  // namespace dos::detail
