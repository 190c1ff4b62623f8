// Confined host access. Every host object is reached from an fd of the drive's host
// directory with openat2(RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS): no ".." leads out of
// the drive and no symbolic link is followed at all. DOS has no links, so a host link
// on a drive, wherever it points, is not listed and cannot be opened, changed into,
// deleted, renamed or written through. Where openat2 is missing the walk is done name
// by name with O_NOFOLLOW.
//
// Listings are cached per host directory and checked against the directory's inode and
// change times at every use, so a walk of a large tree lists each directory once; what a
// search learns of an entry (attributes, size, date) is kept with it for the next
// search of the directory until anything changes through DOS (learn_entries).
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <unordered_map>

#include "virtual_pc/dos/internal.h"

namespace dos::detail {

namespace {

struct Root {
    HostFd fd;
    std::string host;  // the host directory the fd was opened for
};
Root roots[26];
// Read and cleared from any thread that opens beneath a root (read_ahead.cpp).
std::atomic<bool> have_openat2 = true;

int root_fd(int drive) {
    if (drive < 0 || drive >= 26 || !drive_exists(drive)) {
        errno = ENOENT;
        return -1;
    }
    Root& r = roots[drive];
    const std::string& host = config().drives[drive].host_path;
    if (r.fd.valid() && r.host != host) {
        // Another machine was attached (tools and tests do that): start afresh, nothing
        // read ahead through the old fd.
        drop_read_ahead();
        r.fd.reset();
        invalidate_all();
        forget_names();
    }
    if (!r.fd.valid()) {
        r.fd.reset(::open(host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!r.fd.valid()) return -1;
        r.host = host;
    }
    return r.fd.get();
}

// Name-by-name walk that follows no link at all (the fallback).
int open_no_links(int root, const std::string& rel, int flags, mode_t mode) {
    if (rel.empty()) return ::openat(root, ".", flags | O_CLOEXEC, mode);
    HostFd held;  // the directory reached so far, once below the root
    size_t i = 0;
    while (true) {
        const int cur = held.valid() ? held.get() : root;
        size_t j = rel.find('/', i);
        std::string name = rel.substr(i, j == std::string::npos ? std::string::npos : j - i);
        if (name == "." || name == ".." || name.empty()) {
            errno = EXDEV;
            return -1;
        }
        if (j == std::string::npos) {
            HostFd fd(::openat(cur, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
            if (fd.valid() && (flags & O_PATH)) {
                struct stat st;
                if (fstat(fd.get(), &st) == 0 && S_ISLNK(st.st_mode)) {
                    errno = ELOOP;
                    return -1;
                }
            }
            return fd.release();
        }
        held.reset(::openat(cur, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!held.valid()) return -1;
        i = j + 1;
    }
}

struct CachedDir {
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtim {
    }, ctim{};
    std::vector<HostEntry> entries;  // sorted by DOS name, each name once
};

std::unordered_map<std::string, CachedDir> cache;
constexpr size_t kCacheMax = 512;

std::string cache_key(int drive, const std::string& rel) {
    std::string key;
    key.reserve(rel.size() + 2);
    key += static_cast<char>('A' + drive);
    key += ':';
    key += rel;
    return key;
}

bool same_times(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The entry of a listing with DOS name `dos_name`, by binary search.
const HostEntry* lookup(const CachedDir& dir, std::string_view dos_name) {
    auto it = std::lower_bound(dir.entries.begin(), dir.entries.end(), dos_name,
                               [](const HostEntry& e, std::string_view name) { return e.dos < name; });
    return it != dir.entries.end() && it->dos == dos_name ? &*it : nullptr;
}

// Room for the records of one getdents64 call: a directory of a thousand entries is
// read in a few calls.
constexpr size_t kDentsBuffer = 64 * 1024;

// What this process knows of the DOS names of one directory, across the readings of
// its listing: the name each host name was given or found with (and the inode it
// went with), and, for each DOS name that is not a host name as it stands, the inode it
// meant first. Only entries whose DOS name may differ from their host name are here,
// so a directory of upper-case 8.3 names costs nothing.
struct DirNames {
    struct Known {
        ino_t ino;
        std::string dos;
    };
    std::unordered_map<std::string, Known> by_host;
    std::unordered_map<std::string, ino_t> meant;
};
std::unordered_map<std::string, DirNames> dir_names;  // by cache_key

// The text kept with a file for its DOS name: the name, a blank, the inode.
std::string kept_text(const std::string& dos, ino_t ino) { return dos + " " + std::to_string(ino); }

// The name part of a kept text, and whether its inode is `ino`.
std::string kept_name_of(const std::string& text, ino_t ino, bool& here) {
    const size_t blank = text.find(' ');
    here = blank != std::string::npos && text.compare(blank + 1, std::string::npos, std::to_string(ino)) == 0;
    return text.substr(0, blank);
}

// The DOS names of a listing's host names (sorted, with their inodes). A host name that
// may show as anything but itself takes the name it had in this process while it is
// the same file, else the name kept with the file (user.DOSNAME); a new name is kept
// with the file from then on, unless the drive is write-protected. A DOS name that
// meant another inode before in this process is marked stale. `read_kept`, when given,
// holds the kept text of each host name as read ahead (read_ahead.cpp), so that it is
// not read again.
std::vector<std::string> name_entries(int drive, int fd, const std::string& key,
                                      const std::vector<std::string>& hosts, const std::vector<ino_t>& inos,
                                      const std::vector<std::string>* read_kept, std::vector<bool>& stale) {
    std::vector<NameSlot> slots(hosts.size());
    std::vector<size_t> looked;  // the slots whose names may differ from their host names
    DirNames* known = nullptr;
    for (size_t i = 0; i < hosts.size(); ++i) {
        slots[i].host = hosts[i];
        if (!name_may_be_kept(hosts[i])) continue;
        looked.push_back(i);
        if (!known) known = &dir_names[key];
        auto it = known->by_host.find(hosts[i]);
        if (it != known->by_host.end() && it->second.ino == inos[i]) {
            slots[i].kept = it->second.dos;
            slots[i].kept_here = true;
        } else {
            slots[i].kept = kept_name_of(read_kept ? (*read_kept)[i] : read_kept_name_at(fd, hosts[i]),
                                         inos[i], slots[i].kept_here);
        }
    }
    assign_dos_names(slots);
    std::vector<std::string> names(hosts.size());
    stale.assign(hosts.size(), false);
    if (looked.empty()) {
        for (size_t i = 0; i < slots.size(); ++i) names[i] = std::move(slots[i].dos);
        return names;
    }
    const bool keep = !config().drives[drive].write_protect;
    // An upper-case 8.3 name beside a case variant of itself is watched too: should the
    // host take it away, the variant must not inherit the name.
    std::vector<bool> watched(hosts.size(), false);
    {
        std::unordered_map<std::string, size_t> plain;
        for (size_t i : looked) watched[i] = true;
        for (size_t i : looked)
            if (slots[i].dos != upper(hosts[i]) && host_name_is_83(hosts[i]))
                plain.emplace(upper(hosts[i]), i);
        if (!plain.empty())
            for (size_t i = 0; i < hosts.size(); ++i)
                if (!watched[i] && plain.count(hosts[i])) watched[i] = true;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        NameSlot& s = slots[i];
        if (watched[i]) {
            if (name_may_be_kept(hosts[i])) {
                if (keep && (s.given || (s.dos == s.kept && !s.kept_here)))
                    write_kept_name_at(fd, hosts[i], kept_text(s.dos, inos[i]));
                known->by_host[hosts[i]] = DirNames::Known{inos[i], s.dos};
            }
            auto [it, fresh] = known->meant.emplace(s.dos, inos[i]);
            stale[i] = !fresh && it->second != inos[i];
        }
        names[i] = std::move(s.dos);
    }
    return names;
}

// Gives the entries of a listing their DOS names and puts them in DOS order: the host
// names in host order (sorted) for the names, then the entries sorted by DOS name. What
// was read of each entry ahead of the listing (`raw.infos`, when there) is kept with it,
// as learnt at the count of changes `learnt`.
void build_listing(int drive, const std::string& key, int fd, RawListing& raw, uint64_t learnt,
                   CachedDir& out) {
    const size_t n = raw.hosts.size();
    std::vector<size_t> by_host(n);
    for (size_t i = 0; i < n; ++i) by_host[i] = i;
    std::sort(by_host.begin(), by_host.end(),
              [&](size_t a, size_t b) { return raw.hosts[a] < raw.hosts[b]; });
    std::vector<std::string> sorted;
    std::vector<ino_t> sorted_inos;
    std::vector<std::string> sorted_kept;
    sorted.reserve(n);
    sorted_inos.reserve(n);
    const bool have_kept = raw.kept.size() == n;
    if (have_kept) sorted_kept.reserve(n);
    for (size_t i : by_host) {
        sorted.push_back(std::move(raw.hosts[i]));
        sorted_inos.push_back(raw.inos[i]);
        if (have_kept) sorted_kept.push_back(std::move(raw.kept[i]));
    }
    std::vector<bool> stale;
    std::vector<std::string> names =
        name_entries(drive, fd, key, sorted, sorted_inos, have_kept ? &sorted_kept : nullptr, stale);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return names[a] < names[b]; });
    const bool have_infos = raw.infos.size() == n && raw.info_ok.size() == n;
    out.entries.clear();
    out.entries.reserve(n);
    for (size_t i : order) {
        const size_t from = by_host[i];
        HostEntry& e = out.entries.emplace_back();
        e.host = std::move(sorted[i]);
        e.dos = std::move(names[i]);
        e.dir = raw.dirs[from];
        e.ino = sorted_inos[i];
        e.stale = stale[i];
        if (have_infos) {
            e.info = raw.infos[from];
            e.info_ok = raw.info_ok[from] != 0;
            e.learnt = learnt;
        }
    }
}

// Drops the cached listings when there are too many, all but those of the directories
// above `rel`, through which a walk of a large tree keeps coming back.
void drop_cache_but_above(int drive, const std::string& rel) {
    std::vector<std::pair<std::string, CachedDir>> above;
    for (size_t end = 0;; ++end) {
        end = rel.find('/', end);
        const std::string key = cache_key(drive, end == std::string::npos ? rel : rel.substr(0, end));
        if (auto it = cache.find(key); it != cache.end()) above.emplace_back(key, std::move(it->second));
        if (end == std::string::npos) break;
    }
    if (auto it = cache.find(cache_key(drive, "")); !rel.empty() && it != cache.end())
        above.emplace_back(it->first, std::move(it->second));
    cache.clear();
    for (auto& [key, dir] : above) cache.emplace(key, std::move(dir));
}

// The listing of a directory, read again when the directory is not the one it was read
// from or has changed since. The check is one fstatat by path below the drive's root:
// should a name on the way have been replaced by a link, the object found is not the
// directory listed (a link to the very same directory shows the same entries), and the
// listing is read again through open_beneath, which refuses the link. When the listing
// is read and `opened` is given, it takes the directory's fd the listing was read
// through.
CachedDir* cached_listing(int drive, const std::string& rel, HostFd* opened = nullptr) {
    int root = root_fd(drive);
    if (root < 0) return nullptr;
    struct stat st;
    std::string key = cache_key(drive, rel);
    auto it = cache.find(key);
    bool checked = false;  // `st` is the directory's, by path
    if (it != cache.end()) {
        if (fstatat(root, rel.empty() ? "" : rel.c_str(), &st, AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH) != 0 ||
            !S_ISDIR(st.st_mode))
            return nullptr;
        if (it->second.dev == st.st_dev && it->second.ino == st.st_ino &&
            same_times(it->second.mtim, st.st_mtim) && same_times(it->second.ctim, st.st_ctim))
            return &it->second;
        checked = true;
    }
    CachedDir fresh;
    HostFd fd;
    // Read ahead by a helper: taken when the directory the path names now is the one it
    // was read from, unchanged since (the same check as for a kept listing).
    ReadAhead ahead;
    if (take_read_ahead(drive, rel, ahead)) {
        if (!checked) {
            if (fstatat(root, rel.empty() ? "" : rel.c_str(), &st, AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH) !=
                    0 ||
                !S_ISDIR(st.st_mode))
                return nullptr;
        }
        if (ahead.st.st_dev == st.st_dev && ahead.st.st_ino == st.st_ino &&
            same_times(ahead.st.st_mtim, st.st_mtim) && same_times(ahead.st.st_ctim, st.st_ctim)) {
            fd = std::move(ahead.fd);
            build_listing(drive, key, fd.get(), ahead.listing, ahead.changes, fresh);
        }
    }
    if (!fd.valid()) {
        // Not listed yet, or changed: opened afresh (which fails for anything but a
        // directory reached without a link).
        fd.reset(open_beneath(drive, rel, O_RDONLY | O_DIRECTORY));
        if (!fd.valid() || fstat(fd.get(), &st) != 0) return nullptr;
        RawListing raw;
        if (!read_raw_listing(fd.get(), raw)) return nullptr;
        build_listing(drive, key, fd.get(), raw, 0, fresh);
    }
    if (it == cache.end() && cache.size() >= kCacheMax) drop_cache_but_above(drive, rel);
    fresh.dev = st.st_dev;
    fresh.ino = st.st_ino;
    fresh.mtim = st.st_mtim;
    fresh.ctim = st.st_ctim;
    if (opened) *opened = std::move(fd);
    CachedDir& slot = cache[key];
    slot = std::move(fresh);
    return &slot;
}

// Changes made through DOS since the process started; what searches learnt of an entry
// holds while this count stays what it was.
uint64_t changes = 1;

}  // namespace

uint64_t change_count() { return changes; }

int drive_root_fd(int drive) { return root_fd(drive); }

std::string join_rel(const std::string& dir, const std::string& name) {
    return dir.empty() ? name : dir + "/" + name;
}

std::string fd_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool read_raw_listing(int fd, RawListing& out) {
    // Not cleared: only what getdents64 writes is read, and a program that lists one
    // small directory touches one page of it, not sixteen.
    thread_local const std::unique_ptr<char[]> buffer(new char[kDentsBuffer]);
    out = RawListing{};
    for (;;) {
        ssize_t n = getdents64(fd, buffer.get(), kDentsBuffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* d = reinterpret_cast<const struct dirent64*>(buffer.get() + at);
            at += d->d_reclen;
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            unsigned char type = d->d_type;
            if (type == DT_UNKNOWN) {
                struct stat st;
                if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_FIFO;
            }
            if (type != DT_REG && type != DT_DIR) continue;
            out.hosts.emplace_back(name);
            out.dirs.push_back(type == DT_DIR);
            out.inos.push_back(static_cast<ino_t>(d->d_ino));
        }
    }
    return true;
}

int open_beneath(int drive, const std::string& rel, int flags, mode_t mode) {
    int root = root_fd(drive);
    if (root < 0) return -1;
    return open_beneath_root(root, rel, flags, mode);
}

int open_beneath_root(int root, const std::string& rel, int flags, mode_t mode) {
    if (have_openat2) {
        struct open_how how {};
        how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
        how.mode = (flags & O_CREAT) ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
        const char* p = rel.empty() ? "." : rel.c_str();
        for (int attempt = 0; attempt < 8; ++attempt) {
            long fd = syscall(SYS_openat2, root, p, &how, sizeof how);
            if (fd >= 0) return static_cast<int>(fd);
            if (errno == EAGAIN || errno == EINTR) continue;
            if (errno != ENOSYS) return -1;
            have_openat2 = false;
            break;
        }
        if (have_openat2) return -1;
    }
    return open_no_links(root, rel, flags, mode);
}

const std::vector<HostEntry>* list_directory(int drive, const std::string& rel) {
    CachedDir* c = cached_listing(drive, rel);
    return c ? &c->entries : nullptr;
}

const HostEntry* find_entry(int drive, const std::string& rel, std::string_view dos_name) {
    CachedDir* c = cached_listing(drive, rel);
    if (!c) return nullptr;
    return lookup(*c, dos_name);
}

int resolve(const DosPath& path, Resolved& out) {
    out = Resolved{};
    out.drive = path.drive;
    if (root_fd(path.drive) < 0) return E_PATH_NOT_FOUND;
    std::string rel;
    for (size_t i = 0; i < path.parts.size(); ++i) {
        bool last = i + 1 == path.parts.size();
        CachedDir* c = cached_listing(path.drive, rel);
        if (!c) return E_PATH_NOT_FOUND;
        const HostEntry* found = lookup(*c, path.parts[i]);
        if (last) {
            out.parent_rel = rel;
            out.parent_mtime = c->mtim.tv_sec;
        }
        if (!found) {
            if (!last) return E_PATH_NOT_FOUND;
            return OK;
        }
        const HostEntry& e = *found;
        if (e.stale) {
            // The name meant another file before: as far as this process goes, the one
            // it meant is gone.
            if (!last) return E_PATH_NOT_FOUND;
            return OK;
        }
        if (!last && !e.dir) return E_PATH_NOT_FOUND;
        rel = join_rel(rel, e.host);
        if (last) {
            out.exists = true;
            out.dir = e.dir;
            out.host_leaf = e.host;
            if (e.dos != e.host) out.named_ino = e.ino;
        }
    }
    out.rel = rel;
    if (path.parts.empty()) {
        out.exists = true;
        out.dir = true;
    }
    return OK;
}

void invalidate(int drive, const std::string& rel) {
    cache.erase(cache_key(drive, rel));
    files_changed();
}

void invalidate_all() {
    // What the helpers read ahead goes too: a child program may have given names to
    // files (kept with them) without changing their directories.
    drop_read_ahead();
    cache.clear();
    files_changed();
}

void files_changed() { ++changes; }

void forget_name(int drive, const std::string& rel, const std::string& host, const std::string& dos_name) {
    auto it = dir_names.find(cache_key(drive, rel));
    if (it == dir_names.end()) return;
    it->second.meant.erase(dos_name);
    it->second.by_host.erase(host);
}

void forget_names() { dir_names.clear(); }

void learn_entries(int drive, const std::string& rel, HostFd& dirfd,
                   std::span<const HostEntry* const> entries) {
    std::vector<const HostEntry*> due;
    for (const HostEntry* e : entries)
        if (e->learnt != changes) due.push_back(e);
    if (due.empty()) return;
    if (!dirfd.valid()) dirfd.reset(open_beneath(drive, rel, O_PATH | O_DIRECTORY));
    if (dirfd.valid()) {
        read_entries(dirfd.get(), due);
    } else {
        for (const HostEntry* e : due) e->info_ok = false;
    }
    for (const HostEntry* e : due) e->learnt = changes;
}

const std::vector<HostEntry>* list_directory(int drive, const std::string& rel, HostFd& dirfd,
                                             time_t& mtime) {
    CachedDir* c = cached_listing(drive, rel, &dirfd);
    if (!c) return nullptr;
    mtime = c->mtim.tv_sec;
    return &c->entries;
}

bool listing_mtime(int drive, const std::string& rel, time_t& mtime) {
    const CachedDir* c = cached_listing(drive, rel);
    if (!c) return false;
    mtime = c->mtim.tv_sec;
    return true;
}

int host_error(int err, int fallback) {
    switch (err) {
        case ENOENT: return E_FILE_NOT_FOUND;
        case ENOTDIR: return E_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EEXIST:
        case ENOTEMPTY:
        case EISDIR:
        case EROFS:
        case EXDEV:
        case ELOOP:
        case EBUSY:
        case EINVAL:
        case ETXTBSY: return E_ACCESS_DENIED;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return E_DISK_FULL;
        case EMFILE:
        case ENFILE: return E_TOO_MANY_FILES;
        case ENOMEM: return E_NOT_ENOUGH_MEMORY;
        case EIO: return E_GENERAL_FAILURE;
        default: return fallback;
    }
}

namespace {

struct timespec machine_now() {
    int64_t ms = now_ms();
    struct timespec ts {};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    return ts;
}

}  // namespace

void stamp_file(int fd) {
    struct timespec ts[2];
    ts[0].tv_sec = 0;
    ts[0].tv_nsec = UTIME_OMIT;
    ts[1] = machine_now();
    futimens(fd, ts);
    files_changed();
}

void stamp_entry(int dirfd, const std::string& name) {
    struct timespec ts[2];
    ts[0].tv_sec = 0;
    ts[0].tv_nsec = UTIME_OMIT;
    ts[1] = machine_now();
    utimensat(dirfd, name.c_str(), ts, AT_SYMLINK_NOFOLLOW);
    files_changed();
}

KeepDirTime::KeepDirTime(int dirfd) : fd_(dirfd) {
    struct stat st;
    if (fd_ >= 0 && fstat(fd_, &st) == 0) {
        mtime_ = st.st_mtim;
        have_ = true;
    }
}

KeepDirTime::~KeepDirTime() {
    if (!have_) return;
    struct timespec ts[2];
    ts[0].tv_sec = 0;
    ts[0].tv_nsec = UTIME_OMIT;
    ts[1] = mtime_;
    // The fd may be O_PATH: go through its /proc link.
    utimensat(AT_FDCWD, fd_path(fd_).c_str(), ts, 0);
}

bool stat_fd(int fd, HostInfo& info) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    bool dir = S_ISDIR(st.st_mode);
    info.dir = dir;
    info.attr = attr_from(st, read_xattr_bits_at(fd, ""));
    info.size = dir ? 0 : st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    pack_time(st.st_mtime, info.time, info.date);
    return true;
}

bool stat_at(int dirfd, const std::string& name, HostInfo& info) {
    struct stat st;
    if (fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return false;
    bool dir = S_ISDIR(st.st_mode);
    info.dir = dir;
    info.attr = attr_from(st, read_xattr_bits_at(dirfd, name));
    info.size = dir ? 0 : st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    pack_time(st.st_mtime, info.time, info.date);
    return true;
}

}  // namespace dos::detail
