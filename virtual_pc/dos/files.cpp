// File handles (INT 21h/3Ch-42h, 57h, 5Bh) and the name services delete and rename.
//
// Handles 0-4 are the standard ones: 0 input, 1 output and 2 error on CON, 3 AUX, 4 PRN.
// A process has 20 handles, as DOS gives it; a child starts with the standard ones, as
// its parent has them (a standard handle made a file by force-duplicate, as COMMAND.COM
// redirects, stays that file in the child and shares its file pointer).
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "virtual_pc/dos/internal.h"
#include "virtual_pc/machine/dos_time.h"
#include "virtual_pc/machine/touched.h"

namespace dos::detail {

namespace {

struct Handle {
    bool open = false;
    Device dev = Device::none;  // none: a host file
    HostFd fd;  // closed when the entry goes
    uint8_t access = O_READ;
    int drive = 0;
    std::string dos_path;
    bool archived = false;  // archive bit set since the handle was opened
    bool stamp = false;  // created or written: takes the machine's time when closed
};

Handle handles[kMaxHandles];
bool handles_ready = false;

// The standard handles a parent passed: "HANDLE,FD,ACCESS,DRIVE,DEVICE,PATH" entries
// separated by '\x1f'; FD is -1 for a device (NUL, say), DEVICE the Device's number.
constexpr const char* kInheritedVar = "VPC_STDFILES";

void adopt_inherited() {
    const char* text = std::getenv(kInheritedVar);
    if (!text) return;
    std::string all(text);
    unsetenv(kInheritedVar);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\x1f', start);
        std::string entry = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? all.size() : end + 1;
        int h = -1, fd = -1, access = 0, drive = 0, dev = 0, used = 0;
        if (std::sscanf(entry.c_str(), "%d,%d,%d,%d,%d,%n", &h, &fd, &access, &drive, &dev, &used) != 5)
            continue;
        if (h < 0 || h >= kStandardHandles || dev < 0 || dev > static_cast<int>(Device::aux)) continue;
        if ((fd < 0) != (dev != static_cast<int>(Device::none))) continue;
        if (fd >= 0) fcntl(fd, F_SETFD, FD_CLOEXEC);
        handles[h] = Handle{};
        handles[h].open = true;
        handles[h].dev = static_cast<Device>(dev);
        handles[h].fd.reset(fd);
        handles[h].access = static_cast<uint8_t>(access);
        handles[h].drive = drive;
        handles[h].dos_path = entry.substr(static_cast<size_t>(used));
    }
}

constexpr Device kStandardDevices[kStandardHandles] = {Device::con, Device::con, Device::con, Device::aux,
                                                       Device::prn};

void init_handles() {
    if (handles_ready) return;
    handles_ready = true;
    const Device* std_devs = kStandardDevices;
    for (int i = 0; i < kStandardHandles; ++i) {
        handles[i].open = true;
        handles[i].dev = std_devs[i];
        handles[i].access = O_READWRITE;
    }
    adopt_inherited();
}

// A second entry for the same open file or device (the host descriptor duplicated, so
// both share the file pointer).
int copy_handle(const Handle& from, Handle& to) {
    to = Handle{};
    if (from.fd.valid()) {
        int fd = fcntl(from.fd.get(), F_DUPFD_CLOEXEC, 0);
        if (fd < 0) return E_TOO_MANY_FILES;
        to.fd.reset(fd);
    }
    to.open = true;
    to.dev = from.dev;
    to.access = from.access;
    to.drive = from.drive;
    to.dos_path = from.dos_path;
    to.archived = from.archived;
    return OK;
}

Handle* get(int h) {
    init_handles();
    if (h < 0 || h >= kMaxHandles || !handles[h].open) return nullptr;
    return &handles[h];
}

// Takes a free entry; without one the handle goes, and its host file with it.
int allocate(Handle value, int& out) {
    init_handles();
    for (int i = 0; i < kMaxHandles; ++i) {
        if (!handles[i].open) {
            handles[i] = std::move(value);
            handles[i].open = true;
            out = i;
            return OK;
        }
    }
    return E_TOO_MANY_FILES;
}

// Room given back on a drive of a fixed size: a file of `size` bytes truncated or deleted.
void freed(int drive, off_t size) {
    if (fixed_size(drive))
        room_taken(drive,
                   -static_cast<int64_t>(clusters_of(static_cast<uint64_t>(size), cluster_size(drive))));
}

int open_device(Device dev, uint8_t access, int& handle) {
    Handle h;
    h.dev = dev;
    h.access = access;
    return allocate(std::move(h), handle);
}

// Opens an existing regular file; refuses directories and, for writing, read-only files.
int open_existing(const Located& f, uint8_t access, bool truncate, HostFd& fd) {
    if (f.at.dir) return E_ACCESS_DENIED;
    int flags = access == O_READ ? O_RDONLY : access == O_WRITE ? O_WRONLY : O_RDWR;
    if (truncate) flags = O_RDWR;
    HostFd opened;
    int rc = open_located(f, flags | O_NONBLOCK | O_NOCTTY, opened);
    if (rc) return rc;
    struct stat st;
    if (fstat(opened.get(), &st) != 0 || !S_ISREG(st.st_mode)) return E_ACCESS_DENIED;
    if ((access != O_READ || truncate) && !(st.st_mode & S_IWUSR)) return E_ACCESS_DENIED;
    if (truncate) {
        if (ftruncate(opened.get(), 0) != 0) return host_error(errno, E_ACCESS_DENIED);
        freed(f.path.drive, st.st_size);
    }
    fd = std::move(opened);
    return OK;
}

int create_common(std::string_view path, uint8_t attr, bool must_be_new, int& handle) {
    handle = -1;
    if (attr & ~(A_READONLY | A_HIDDEN | A_SYSTEM | A_ARCHIVE)) return E_ACCESS_DENIED;
    Located f;
    int rc = locate(path, Op::create, E_ACCESS_DENIED, f);
    if (rc) return rc;
    const std::string& leaf = f.path.leaf();
    if (!f.at.exists && device_of(leaf) != Device::none)
        return open_device(device_of(leaf), O_READWRITE, handle);
    HostFd fd;
    if (f.at.exists) {
        if (must_be_new) return f.at.dir ? E_ACCESS_DENIED : E_FILE_EXISTS;
        rc = open_existing(f, O_READWRITE, true, fd);
        if (rc) return rc;
    } else {
        // What DOS runs (.EXE, .COM) is a host executable here: a program written
        // through DOS, as an installer or an archive extractor writes one, can be run.
        const size_t dot = leaf.rfind('.');
        const bool program =
            dot != std::string::npos && (leaf.substr(dot) == ".EXE" || leaf.substr(dot) == ".COM");
        HostFd dir;
        rc = open_parent(f, dir);
        if (rc) return rc;
        // A directory whose clusters are full of entries takes one more for the new one.
        const int64_t room = entry_room(f.path.drive, f.at.parent_rel);
        if (!room_for(f.path.drive, room)) return E_ACCESS_DENIED;
        int e;
        {
            KeepDirTime keep(dir.get());
            fd.reset(open_beneath(f.path.drive, join_rel(f.at.parent_rel, f.host_name()),
                                  O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY, program ? 0777 : 0666));
            e = errno;
        }
        // EEXIST here is a host object DOS does not show (a pipe, a host link): it is
        // not replaced.
        if (!fd.valid()) return host_error(e, E_ACCESS_DENIED);
        room_taken(f.path.drive, room);
        forget_name(f.path.drive, f.at.parent_rel, f.host_name(), leaf);
        invalidate(f.path.drive, f.at.parent_rel);
    }
    stamp_file(fd.get());
    machine::note_written(fd.get());
    write_xattr_bits_fd(fd.get(), (attr & (A_HIDDEN | A_SYSTEM)) | A_ARCHIVE);
    files_changed();
    if (attr & A_READONLY) {
        struct stat st;
        if (fstat(fd.get(), &st) == 0) fchmod(fd.get(), st.st_mode & 07777 & ~S_IWUSR);
    }
    Handle h;
    h.fd = std::move(fd);
    h.access = O_READWRITE;
    h.drive = f.path.drive;
    h.dos_path = f.path.text();
    h.archived = true;
    h.stamp = true;
    return allocate(std::move(h), handle);
}

}  // namespace

// The standard handles to name to the next program, as kInheritedVar holds them; each
// file's descriptor is made to survive the start. `replacing`: this program's files are
// closed before the start, so each file goes on through a duplicate of its descriptor.
void pass_inherited_handles(bool replacing) {
    init_handles();
    std::string out;
    for (int i = 0; i < kStandardHandles; ++i) {
        const Handle& h = handles[i];
        if (!h.open || (!h.fd.valid() && h.dev == kStandardDevices[i])) continue;
        int fd = -1;
        if (h.fd.valid()) {
            fd = replacing ? fcntl(h.fd.get(), F_DUPFD, 0) : h.fd.get();
            if (fd < 0) continue;
            fcntl(fd, F_SETFD, 0);
        }
        if (!out.empty()) out += '\x1f';
        out += std::to_string(i) + "," + std::to_string(fd) + "," + std::to_string(h.access) + "," +
               std::to_string(h.drive) + "," + std::to_string(static_cast<int>(h.dev)) + "," + h.dos_path;
    }
    if (out.empty())
        unsetenv(kInheritedVar);
    else
        setenv(kInheritedVar, out.c_str(), 1);
}

void close_files() {
    for (Handle& h : handles) {
        if (!h.open || !h.fd.valid()) continue;
        if (h.stamp) {
            stamp_file(h.fd.get());
            machine::note_settled(h.fd.get());
        }
        h = Handle{};
    }
}

}  // namespace dos::detail

namespace dos {

using namespace detail;

int open(std::string_view path, uint8_t mode, int& handle) {
    ServiceEntry entry;
    handle = -1;
    uint8_t access = mode & 0x07;
    if (access > O_READWRITE) return E_INVALID_ACCESS;
    Located f;
    int rc = locate(path, Op::open, E_ACCESS_DENIED, f);
    if (rc) return rc;
    if (!f.at.exists) {
        Device dev = device_of(f.path.leaf());
        return dev != Device::none ? open_device(dev, access, handle) : E_FILE_NOT_FOUND;
    }
    Handle h;
    rc = open_existing(f, access, false, h.fd);
    if (rc) return rc;
    h.access = access;
    h.drive = f.path.drive;
    h.dos_path = f.path.text();
    return allocate(std::move(h), handle);
}

int duplicate_handle(int handle, int& copy) {
    ServiceEntry entry;
    copy = -1;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    Handle c;
    int rc = copy_handle(*h, c);
    if (rc) return rc;
    return allocate(std::move(c), copy);
}

int force_duplicate(int handle, int target) {
    ServiceEntry entry;
    Handle* h = get(handle);
    if (!h || target < 0 || target >= kMaxHandles) return E_INVALID_HANDLE;
    if (handle == target) return OK;
    Handle c;
    int rc = copy_handle(*h, c);
    if (rc) return rc;
    Handle& t = handles[target];
    if (t.open && t.fd.valid() && t.stamp) stamp_file(t.fd.get());
    t = std::move(c);
    return OK;
}

int create(std::string_view path, uint8_t attr, int& handle) {
    ServiceEntry entry;
    return create_common(path, attr, false, handle);
}

int create_new(std::string_view path, uint8_t attr, int& handle) {
    ServiceEntry entry;
    return create_common(path, attr, true, handle);
}

int close(int handle) {
    ServiceEntry entry;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    if (h->fd.valid() && h->stamp) {
        stamp_file(h->fd.get());
        machine::note_settled(h->fd.get());
    }
    *h = Handle{};
    return OK;
}

int read(int handle, void* buffer, uint32_t count, uint32_t& done) {
    ServiceEntry entry;
    done = 0;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    if (h->access == O_WRITE) return E_ACCESS_DENIED;
    if (h->dev != Device::none) return device_read(h->dev, buffer, count, done);
    int rc = drive_checks(Op::read, h->drive, h->dos_path);
    if (rc) return rc;
    auto* out = static_cast<uint8_t*>(buffer);
    while (done < count) {
        ssize_t n = ::read(h->fd.get(), out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done ? OK : host_error(errno, E_ACCESS_DENIED);
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return OK;
}

int write(int handle, const void* buffer, uint32_t count, uint32_t& done) {
    ServiceEntry entry;
    done = 0;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    if (h->access == O_READ) return E_ACCESS_DENIED;
    if (h->dev != Device::none) {
        int rc = device_write(h->dev, buffer, count, done);
        if (h->dev == Device::con && (handle == STDOUT || handle == STDERR))
            record_output(handle, buffer, done);
        return rc;
    }
    int rc = drive_checks(Op::write, h->drive, h->dos_path);
    if (rc == kIgnored) {
        done = count;
        return OK;
    }
    if (rc) return rc;
    off_t pos = lseek(h->fd.get(), 0, SEEK_CUR);
    if (pos < 0) return E_ACCESS_DENIED;
    files_changed();
    if (!h->archived) {
        mark_archive(h->fd.get());
        h->archived = true;
    }
    if (!h->stamp) machine::note_written(h->fd.get());
    h->stamp = true;
    // A drive of a fixed size takes no more clusters than it has free: the file may
    // grow to the end of its last cluster and over the free ones, and a write beyond
    // that writes what fits (a short count, as DOS gives). The free clusters are asked
    // for only when the write reaches past the file's own clusters: a write within them
    // takes no room, and does not make the program count the drive.
    const bool sized = fixed_size(h->drive);
    uint64_t had = 0, limit = UINT64_MAX, cluster = 1;
    off_t size = 0;
    if (sized) {
        struct stat st;
        if (fstat(h->fd.get(), &st) != 0) return E_ACCESS_DENIED;
        size = st.st_size;
        cluster = cluster_size(h->drive);
        had = clusters_of(static_cast<uint64_t>(size), cluster);
        if (static_cast<uint64_t>(pos) + count > had * cluster) {
            const int64_t free = free_clusters_now(h->drive);
            limit = (had + static_cast<uint64_t>(free > 0 ? free : 0)) * cluster;
        }
    }
    auto took = [&](uint64_t end) {
        if (sized)
            room_taken(h->drive, static_cast<int64_t>(clusters_of(end, cluster)) - static_cast<int64_t>(had));
    };
    // A write of 0 bytes sets the file's size to the current position, as in DOS.
    if (count == 0) {
        if (static_cast<uint64_t>(pos) > limit) return E_DISK_FULL;
        if (ftruncate(h->fd.get(), pos) != 0) return host_error(errno, E_ACCESS_DENIED);
        took(static_cast<uint64_t>(pos));
        return OK;
    }
    uint32_t allowed = count;
    const uint64_t room = limit > static_cast<uint64_t>(pos) ? limit - static_cast<uint64_t>(pos) : 0;
    if (room < allowed) allowed = static_cast<uint32_t>(room);
    if (static_cast<uint64_t>(pos) + allowed > 0xFFFFFFFFull)
        allowed = static_cast<uint32_t>(0xFFFFFFFFull - static_cast<uint64_t>(pos));
    const auto* in = static_cast<const uint8_t*>(buffer);
    int rc_write = OK;
    while (done < allowed) {
        ssize_t n = ::write(h->fd.get(), in + done, allowed - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) break;  // short write
            if (!done) rc_write = host_error(errno, E_ACCESS_DENIED);
            break;
        }
        done += static_cast<uint32_t>(n);
    }
    took(std::max(static_cast<uint64_t>(size), static_cast<uint64_t>(pos) + done));
    return rc_write;
}

int seek(int handle, int32_t offset, uint8_t whence, uint32_t& position) {
    ServiceEntry entry;
    position = 0;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    if (whence > SEEK_FROM_END) return E_INVALID_FUNCTION;
    if (h->dev != Device::none) return OK;
    off_t base = 0;
    if (whence == SEEK_FROM_CURRENT) base = lseek(h->fd.get(), 0, SEEK_CUR);
    if (whence == SEEK_FROM_END) base = lseek(h->fd.get(), 0, SEEK_END);
    if (base < 0) return E_INVALID_HANDLE;
    // From the start the offset is unsigned, as DOS takes CX:DX; a position before the
    // start of the file, or beyond 4 GB, is refused.
    int64_t target = whence == SEEK_FROM_START ? static_cast<int64_t>(static_cast<uint32_t>(offset))
                                               : static_cast<int64_t>(base) + offset;
    if (target < 0 || target > 0xFFFFFFFFLL) return E_INVALID_FUNCTION;
    if (lseek(h->fd.get(), static_cast<off_t>(target), SEEK_SET) < 0) return E_INVALID_FUNCTION;
    position = static_cast<uint32_t>(target);
    return OK;
}

int get_file_time(int handle, uint16_t& time, uint16_t& date) {
    ServiceEntry entry;
    time = date = 0;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    if (h->dev != Device::none) {
        pack_time(static_cast<time_t>(now_ms() / 1000), time, date);
        return OK;
    }
    if (h->stamp) {
        // Written through this handle: the time it will have when closed.
        pack_time(static_cast<time_t>(now_ms() / 1000), time, date);
        return OK;
    }
    struct stat st;
    if (fstat(h->fd.get(), &st) != 0) return E_INVALID_HANDLE;
    pack_time(st.st_mtime, time, date);
    return OK;
}

int set_file_time(int handle, uint16_t time, uint16_t date) {
    ServiceEntry entry;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    if (h->dev != Device::none) return OK;
    time_t t;
    if (!machine::unpack_dos_time(time, date, t)) return E_INVALID_FUNCTION;
    int rc = drive_checks(Op::write, h->drive, h->dos_path);
    if (rc == kIgnored) return OK;
    if (rc) return rc;
    struct timespec ts[2];
    ts[0].tv_sec = 0;
    ts[0].tv_nsec = UTIME_OMIT;
    ts[1].tv_sec = t;
    ts[1].tv_nsec = 0;
    files_changed();
    if (futimens(h->fd.get(), ts) != 0) return host_error(errno, E_ACCESS_DENIED);
    if (h->stamp) machine::note_settled(h->fd.get());
    h->stamp = false;  // the time set stays, as in DOS
    return OK;
}

bool is_device(int handle) {
    ServiceEntry entry;
    Handle* h = get(handle);
    return h && h->dev != Device::none;
}

int remove_file(std::string_view path) {
    // A read-only bit cleared by the call before is this call's to take: deleting that
    // file, it is never applied; otherwise it is applied when this call returns.
    ServiceEntry entry(true, true);
    struct ApplyCleared {
        ~ApplyCleared() { apply_cleared_read_only(); }
    } apply_cleared;
    Located f;
    int rc = locate(path, Op::remove, E_ACCESS_DENIED, f);
    if (rc == kIgnored) return OK;
    if (rc) return rc;
    if (!f.at.exists) return device_of(f.path.leaf()) != Device::none ? E_ACCESS_DENIED : E_FILE_NOT_FOUND;
    if (f.at.dir) return E_ACCESS_DENIED;
    struct stat st;
    {
        HostFd fd;
        rc = open_located(f, O_PATH, fd);
        if (rc) return rc;
        if (fstat(fd.get(), &st) != 0) return E_FILE_NOT_FOUND;
    }
    const bool cleared = read_only_cleared(st);
    const off_t size = st.st_size;
    if (!(st.st_mode & S_IWUSR) && !cleared) return E_ACCESS_DENIED;
    HostFd dir;
    rc = open_parent(f, dir);
    if (rc) return rc;
    int res, e;
    {
        KeepDirTime keep(dir.get());
        res = unlinkat(dir.get(), f.host_name().c_str(), 0);
        e = errno;
    }
    if (res == 0) {
        if (cleared) drop_cleared_read_only();
        freed(f.path.drive, size);
        forget_name(f.path.drive, f.at.parent_rel, f.host_name(), f.path.leaf());
    }
    invalidate(f.path.drive, f.at.parent_rel);
    return res == 0 ? OK : host_error(e, E_ACCESS_DENIED);
}

int rename(std::string_view from, std::string_view to) {
    ServiceEntry entry;
    Located from_at, to_at;
    const DosPath& a = from_at.path;
    const DosPath& b = to_at.path;
    int rc = qualify(from, false, from_at.path);
    if (rc) return rc;
    rc = qualify(to, false, to_at.path);
    if (rc) return rc;
    if (a.drive != b.drive) return E_NOT_SAME_DEVICE;
    if (a.is_root() || b.is_root()) return E_ACCESS_DENIED;
    // One drive: its checks are made once, for the name renamed.
    rc = locate_qualified(Op::rename, from_at);
    if (rc == kIgnored) return OK;
    if (rc) return rc;
    const Resolved& ra = from_at.at;
    if (!ra.exists) return device_of(a.leaf()) != Device::none ? E_ACCESS_DENIED : E_FILE_NOT_FOUND;
    rc = resolve(b, to_at.at);
    if (rc) return rc;
    if (to_at.at.exists || device_of(b.leaf()) != Device::none) return E_ACCESS_DENIED;
    if (ra.dir) {
        // The current directory of the drive (or a directory holding it) stays put, as
        // in DOS; so does a directory moved into itself.
        std::vector<std::string> cwd = current_parts(a.drive);
        if (cwd.size() >= a.parts.size() && std::equal(a.parts.begin(), a.parts.end(), cwd.begin()))
            return E_ACCESS_DENIED;
        if (b.parts.size() > a.parts.size() && std::equal(a.parts.begin(), a.parts.end(), b.parts.begin()))
            return E_ACCESS_DENIED;
    }
    if (ra.named_ino) {
        HostFd held;  // only to check that the name still goes with its file
        rc = open_located(from_at, O_PATH, held);
        if (rc) return rc;
    }
    HostFd from_dir, to_dir;
    rc = open_parent(from_at, from_dir);
    if (rc) return rc;
    rc = open_parent(to_at, to_dir);
    if (rc) return rc;
    const char* old_name = from_at.host_name().c_str();
    const char* new_name = to_at.host_name().c_str();
    int res, e;
    {
        KeepDirTime keep_from(from_dir.get()), keep_to(to_dir.get());
        res = renameat2(from_dir.get(), old_name, to_dir.get(), new_name, RENAME_NOREPLACE);
        if (res != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without RENAME_NOREPLACE: check by hand.
            struct stat st;
            if (fstatat(to_dir.get(), new_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                errno = EEXIST;
            else
                res = renameat(from_dir.get(), old_name, to_dir.get(), new_name);
        }
        e = errno;
    }
    if (res == 0) {
        // Its host name is its DOS name now: a name kept from before would come back
        // should the host give it a long name again.
        if (ra.named_ino) forget_kept_name_at(to_dir.get(), new_name);
        forget_name(a.drive, ra.parent_rel, from_at.host_name(), a.leaf());
        forget_name(b.drive, to_at.at.parent_rel, to_at.host_name(), b.leaf());
    }
    if (ra.dir) invalidate_all();
    invalidate(a.drive, ra.parent_rel);
    invalidate(b.drive, to_at.at.parent_rel);
    return res == 0 ? OK : host_error(e, E_ACCESS_DENIED);
}

}  // namespace dos
