// Reading ahead of a walk. A program that walks a tree searches each directory in turn,
// and each search needs the directory's listing and, for every entry, one fstatat and
// one getxattrat: work that the kernel does while the program waits. When a search of a
// directory that holds subdirectories lists them (its mask takes directories), those
// subdirectories are the walk's next steps, so helper threads read them now: each
// listing, and what a search needs of every entry and of its DOS name. The program's
// own search of such a directory then takes what was read (cached_listing), and reads
// itself only what was not read yet.
//
// What the helpers read is never shown as it was read: cached_listing takes it only when
// the directory that the path names now is the one it was read from, with the same
// modification and change times (the check a kept listing gets), and what was read of
// an entry only while no change has been made through DOS since it was asked for (the
// count of changes, as for what a search learnt). A directory changed while it was read
// shows other times and is read again by the program.
//
// Requests are taken newest first, those of one directory in their order, so that the
// helpers go depth first ahead of the walk, and of one directory's subdirectories no
// more than kAhead past the furthest the walk went into (the walk reaches the last of a
// large directory's subdirectories last). At most kWindow directories are being read
// or read and not yet taken; the helpers wait for the walk beyond that, so what the
// program holds stays the same however large the tree. When the walk takes a directory,
// those asked for before it in the same request and not taken are dropped: the walk went
// past them (a hidden directory, one too deep, a walk given up).
//
// The helpers block every signal, sleep on a condition variable while there is nothing to
// read, hold the lock only to take or hand in a directory, and touch nothing but the
// requests: the drive's root fd (which drop_read_ahead outlives), their own fds and
// listings. A fork or exec of the main thread finds them asleep or in a system call.
#include <fcntl.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "virtual_pc/dos/helper_threads.h"
#include "virtual_pc/dos/internal.h"

namespace dos::detail {

namespace {

constexpr size_t kWindow = 96;  // directories being read or read and not taken
constexpr size_t kMaxAsked = 4096;  // requests waiting, beyond which no more are taken
constexpr size_t kAhead = 12;  // places of one request read past the furthest the walk took
constexpr unsigned kMaxHelpers = 3;

struct Request {
    enum class State { asked, reading, read };
    State state = State::asked;
    uint64_t id = 0;  // unique: a stack entry names the request it was made for
    uint64_t batch = 0;  // the read_ahead call it came with, and its place there
    size_t place = 0;
    int root = -1;
    std::string rel;
    ReadAhead result;
};

// Reads one directory beneath `root`: its listing, then every entry's status and kept
// name. Nothing is read when the directory cannot be opened.
void read_directory(int root, const std::string& rel, ReadAhead& out) {
    out.fd.reset(open_beneath_root(root, rel, O_RDONLY | O_DIRECTORY));
    if (!out.fd.valid() || fstat(out.fd.get(), &out.st) != 0 ||
        !read_raw_listing(out.fd.get(), out.listing)) {
        out.fd.reset();
        return;
    }
    RawListing& l = out.listing;
    const size_t n = l.hosts.size();
    l.infos.assign(n, HostInfo{});
    l.info_ok.assign(n, 0);
    l.kept.assign(n, std::string());
    for (size_t i = 0; i < n; ++i) {
        l.info_ok[i] = stat_at(out.fd.get(), l.hosts[i], l.infos[i]) ? 1 : 0;
        if (name_may_be_kept(l.hosts[i])) l.kept[i] = read_kept_name_at(out.fd.get(), l.hosts[i]);
    }
}

class Helpers {
public:
    // Starts up to `count` helpers; false when none could be.
    bool start(unsigned count) {
        return start_helper_threads(count, [this] { helper(); }) > 0;
    }

    void ask(int drive, int root, const std::vector<std::string>& rels, uint64_t changes) {
        std::lock_guard<std::mutex> lock(mutex_);
        const uint64_t batch = ++batches_;
        // Pushed last first, so that the first is taken first.
        size_t added = 0;
        for (size_t i = rels.size(); i-- > 0;) {
            if (requests_.size() >= kMaxAsked) break;
            std::string key = key_of(drive, rels[i]);
            if (requests_.count(key)) continue;
            Request& r = requests_[key];
            r.id = ++ids_;
            r.batch = batch;
            r.place = i;
            r.root = root;
            r.rel = rels[i];
            r.result.changes = changes;
            stack_.push_back({std::move(key), r.id, batch, i});
            ++added;
        }
        if (added == 0) return;
        batch_state_[batch].left = added;
        if (idle_ > 0) work_.notify_all();
    }

    bool take(int drive, const std::string& rel, ReadAhead& out) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (requests_.empty()) return false;
        const std::string key = key_of(drive, rel);
        auto it = requests_.find(key);
        if (it == requests_.end()) return false;
        const uint64_t id = it->second.id;
        read_.wait(lock, [&] {
            it = requests_.find(key);
            return it == requests_.end() || it->second.id != id ||
                   it->second.state != Request::State::reading;
        });
        if (it == requests_.end() || it->second.id != id) return false;
        const bool read = it->second.state == Request::State::read;  // else the program reads it
        if (read) out = std::move(it->second.result);
        const uint64_t batch = it->second.batch;
        const size_t place = it->second.place;
        forget(it);
        // Those asked for before it with it were passed by; those after it may be read.
        for (auto i = requests_.begin(); i != requests_.end();) {
            if (i->second.batch == batch && i->second.place < place &&
                i->second.state != Request::State::reading)
                i = forget(i);
            else
                ++i;
        }
        auto b = batch_state_.find(batch);
        if (b != batch_state_.end()) b->second.taken = std::max(b->second.taken, static_cast<long>(place));
        trim_stack();
        if (idle_ > 0 && !stack_.empty()) work_.notify_one();
        return read && out.fd.valid();
    }

    void drop() {
        std::unique_lock<std::mutex> lock(mutex_);
        read_.wait(lock, [&] { return reading_ == 0; });
        requests_.clear();
        stack_.clear();
        batch_state_.clear();
        held_ = 0;
    }

    void settle() {
        std::unique_lock<std::mutex> lock(mutex_);
        read_.wait(lock, [&] { return reading_ == 0 && next_to_read() == stack_.size(); });
    }

private:
    struct Pending {
        std::string key;
        uint64_t id;
        uint64_t batch;
        size_t place;
    };
    // What the walk did with the requests of one read_ahead call.
    struct Batch {
        size_t left = 0;  // its requests not yet taken or dropped
        long taken = -1;  // the furthest place the walk took
    };

    static std::string key_of(int drive, const std::string& rel) {
        std::string key(1, static_cast<char>('A' + drive));
        key += ':';
        key += rel;
        return key;
    }

    // Removes a request (not one being read), returning the next.
    std::unordered_map<std::string, Request>::iterator forget(
        std::unordered_map<std::string, Request>::iterator it) {
        if (it->second.state == Request::State::read) --held_;
        auto b = batch_state_.find(it->second.batch);
        if (b != batch_state_.end() && --b->second.left == 0) batch_state_.erase(b);
        return requests_.erase(it);
    }

    bool live(const Pending& p) const {
        auto it = requests_.find(p.key);
        return it != requests_.end() && it->second.id == p.id && it->second.state == Request::State::asked;
    }

    // The stack entry to read next, newest first: one no further than kAhead places past
    // what the walk took of its request, so that the helpers do not fill the window with
    // directories the walk reaches last. stack_.size() when there is none (or no room).
    size_t next_to_read() const {
        if (held_ >= kWindow) return stack_.size();
        for (size_t i = stack_.size(); i-- > 0;) {
            const Pending& p = stack_[i];
            auto b = batch_state_.find(p.batch);
            const long taken = b == batch_state_.end() ? -1 : b->second.taken;
            if (static_cast<long>(p.place) <= taken + static_cast<long>(kAhead) && live(p)) return i;
        }
        return stack_.size();
    }

    // Stack entries whose requests went: dropped once they are most of the stack.
    void trim_stack() {
        if (stack_.size() < 64 || stack_.size() < 2 * requests_.size()) return;
        std::erase_if(stack_, [&](const Pending& p) { return !live(p); });
    }

    void helper() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            size_t at;
            ++idle_;
            work_.wait(lock, [&] { return (at = next_to_read()) < stack_.size(); });
            --idle_;
            const Pending p = std::move(stack_[at]);
            stack_.erase(stack_.begin() + static_cast<long>(at));
            Request& r = requests_.find(p.key)->second;
            r.state = Request::State::reading;
            ++held_;
            ++reading_;
            const int root = r.root;
            const std::string rel = r.rel;
            ReadAhead result;
            result.changes = r.result.changes;
            lock.unlock();
            read_directory(root, rel, result);
            lock.lock();
            --reading_;
            // Still there: requests being read are neither dropped nor taken away.
            Request& done = requests_.find(p.key)->second;
            done.result = std::move(result);
            done.state = Request::State::read;
            read_.notify_all();
        }
    }

    std::mutex mutex_;  // guards everything below
    std::condition_variable work_;  // a request asked for, or one taken
    std::condition_variable read_;  // a directory read
    std::unordered_map<std::string, Request> requests_;  // by drive and path
    std::vector<Pending> stack_;  // requests to read, the newest last
    std::unordered_map<uint64_t, Batch> batch_state_;  // by read_ahead call
    size_t held_ = 0;  // requests being read or read and not taken
    size_t reading_ = 0;
    unsigned idle_ = 0;  // helpers waiting for a request
    uint64_t ids_ = 0, batches_ = 0;
};

// The helpers, started at the first request; never destroyed (they wait on them until
// the process ends). Null when none could be started.
Helpers* helpers(bool start) {
    static Helpers* made = nullptr;
    static bool tried = false;
    if (!made && !tried && start) {
        tried = true;
        const unsigned wanted = helper_threads_wanted(kMaxHelpers);
        if (wanted > 0) {
            auto h = std::make_unique<Helpers>();
            if (h->start(wanted)) made = h.release();
        }
    }
    return made;
}

}  // namespace

void read_ahead(int drive, const std::vector<std::string>& rels) {
    if (rels.empty()) return;
    const int root = drive_root_fd(drive);
    if (root < 0) return;
    if (Helpers* h = helpers(true)) h->ask(drive, root, rels, change_count());
}

bool take_read_ahead(int drive, const std::string& rel, ReadAhead& out) {
    Helpers* h = helpers(false);
    return h && h->take(drive, rel, out);
}

void drop_read_ahead() {
    if (Helpers* h = helpers(false)) h->drop();
}

void settle_read_ahead() {
    if (Helpers* h = helpers(false)) h->settle();
}

}  // namespace dos::detail
