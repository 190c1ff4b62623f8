// File handles (INT 21h/3Ch-42h, 57h, 5Bh) and the name services delete and rename.
//
// Handles 0-4 are the standard ones: 0 input, 1 output and 2 error on CON, 3 AUX, 4 PRN.
// A process has 20 handles, as DOS gives it; a child starts with the standard ones.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/dos/internal.h"

namespace dos::detail {

namespace {

struct Handle {
    bool open = false;
    Device dev = Device::none;   // none: a host file
    int fd = -1;
    uint8_t access = O_READ;
    int drive = 0;
    std::string dos_path;
    bool archived = false;       // archive bit set since the handle was opened
    bool stamp = false;          // created or written: takes the machine's time when closed
};

Handle handles[kMaxHandles];
bool handles_ready = false;

void init_handles() {
    if (handles_ready) return;
    handles_ready = true;
    const Device std_devs[5] = {Device::con, Device::con, Device::con, Device::aux, Device::prn};
    for (int i = 0; i < 5; ++i) {
        handles[i].open = true;
        handles[i].dev = std_devs[i];
        handles[i].access = O_READWRITE;
    }
}

Handle* get(int h) {
    init_handles();
    if (h < 0 || h >= kMaxHandles || !handles[h].open) return nullptr;
    return &handles[h];
}

int allocate(Handle&& value, int& out) {
    init_handles();
    for (int i = 0; i < kMaxHandles; ++i) {
        if (!handles[i].open) {
            handles[i] = std::move(value);
            handles[i].open = true;
            out = i;
            return OK;
        }
    }
    if (value.fd >= 0) ::close(value.fd);
    return E_TOO_MANY_FILES;
}

bool drive_full(int drive) {
    const auto& fc = config().drives[drive].free_clusters;
    return fc.has_value() && *fc == 0;
}

int open_device(Device dev, uint8_t access, int& handle) {
    Handle h;
    h.dev = dev;
    h.access = access;
    return allocate(std::move(h), handle);
}

// Opens an existing regular file; refuses directories and, for writing, read-only files.
int open_existing(const DosPath& p, const Resolved& r, uint8_t access, bool truncate, int& fd) {
    fd = -1;
    if (r.dir) return E_ACCESS_DENIED;
    int flags = access == O_READ ? O_RDONLY : access == O_WRITE ? O_WRONLY : O_RDWR;
    if (truncate) flags = O_RDWR;
    int f = open_beneath(p.drive, r.rel, flags | O_NONBLOCK | O_NOCTTY);
    if (f < 0) return host_error(errno, E_FILE_NOT_FOUND);
    struct stat st;
    if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(f);
        return E_ACCESS_DENIED;
    }
    if ((access != O_READ || truncate) && !(st.st_mode & S_IWUSR)) {
        ::close(f);
        return E_ACCESS_DENIED;
    }
    if (truncate && ftruncate(f, 0) != 0) {
        int e = errno;
        ::close(f);
        return host_error(e, E_ACCESS_DENIED);
    }
    fd = f;
    return OK;
}

int create_common(std::string_view path, uint8_t attr, bool must_be_new, int& handle) {
    handle = -1;
    if (attr & ~(A_READONLY | A_HIDDEN | A_SYSTEM | A_ARCHIVE)) return E_ACCESS_DENIED;
    DosPath p;
    int rc = qualify(path, false, p);
    if (rc) return rc;
    if (p.is_root()) return E_ACCESS_DENIED;
    rc = drive_checks(Op::create, p.drive, p.text());
    if (rc) return rc;
    Resolved r;
    rc = resolve(p, r);
    if (rc) return rc;
    if (!r.exists && device_of(p.leaf()) != Device::none)
        return open_device(device_of(p.leaf()), O_READWRITE, handle);
    int fd = -1;
    if (r.exists) {
        if (must_be_new) return r.dir ? E_ACCESS_DENIED : E_FILE_EXISTS;
        rc = open_existing(p, r, O_READWRITE, true, fd);
        if (rc) return rc;
    } else {
        // What DOS runs (.EXE, .COM) is a host executable here: a program written
        // through DOS, as an installer or an archive extractor writes one, can be run.
        const std::string leaf = p.leaf();
        const size_t dot = leaf.rfind('.');
        const bool program = dot != std::string::npos && (leaf.substr(dot) == ".EXE" || leaf.substr(dot) == ".COM");
        int dfd = open_beneath(p.drive, r.parent_rel, O_PATH | O_DIRECTORY);
        if (dfd < 0) return E_PATH_NOT_FOUND;
        {
            KeepDirTime keep(dfd);
            fd = open_beneath(p.drive, join_rel(r.parent_rel, leaf),
                              O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY, program ? 0777 : 0666);
        }
        int e = errno;
        ::close(dfd);
        // EEXIST here is a host object DOS does not show (a pipe, a host link): it is
        // not replaced.
        if (fd < 0) return host_error(e, E_ACCESS_DENIED);
        invalidate(p.drive, r.parent_rel);
    }
    stamp_file(fd);
    write_xattr_bits_fd(fd, (attr & (A_HIDDEN | A_SYSTEM)) | A_ARCHIVE);
    files_changed();
    if (attr & A_READONLY) {
        struct stat st;
        if (fstat(fd, &st) == 0) fchmod(fd, st.st_mode & 07777 & ~S_IWUSR);
    }
    Handle h;
    h.fd = fd;
    h.access = O_READWRITE;
    h.drive = p.drive;
    h.dos_path = p.text();
    h.archived = true;
    h.stamp = true;
    return allocate(std::move(h), handle);
}

}  // namespace

void close_files() {
    for (Handle& h : handles) {
        if (!h.open || h.fd < 0) continue;
        if (h.stamp) stamp_file(h.fd);
        ::close(h.fd);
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
    DosPath p;
    int rc = qualify(path, false, p);
    if (rc) return rc;
    if (p.is_root()) return E_ACCESS_DENIED;
    rc = drive_checks(Op::open, p.drive, p.text());
    if (rc) return rc;
    Resolved r;
    rc = resolve(p, r);
    if (rc) return rc;
    if (!r.exists) {
        Device dev = device_of(p.leaf());
        return dev != Device::none ? open_device(dev, access, handle) : E_FILE_NOT_FOUND;
    }
    int fd;
    rc = open_existing(p, r, access, false, fd);
    if (rc) return rc;
    Handle h;
    h.fd = fd;
    h.access = access;
    h.drive = p.drive;
    h.dos_path = p.text();
    return allocate(std::move(h), handle);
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
    if (h->fd >= 0) {
        if (h->stamp) stamp_file(h->fd);
        ::close(h->fd);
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
        ssize_t n = ::read(h->fd, out + done, count - done);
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
    off_t pos = lseek(h->fd, 0, SEEK_CUR);
    if (pos < 0) return E_ACCESS_DENIED;
    files_changed();
    if (!h->archived) {
        mark_archive(h->fd);
        h->archived = true;
    }
    h->stamp = true;
    // A write of 0 bytes sets the file's size to the current position, as in DOS.
    if (count == 0) return ftruncate(h->fd, pos) == 0 ? OK : host_error(errno, E_ACCESS_DENIED);
    uint32_t allowed = count;
    if (drive_full(h->drive)) {
        // A full drive takes no new clusters: only the bytes within the present size.
        struct stat st;
        if (fstat(h->fd, &st) != 0) return E_ACCESS_DENIED;
        off_t room = st.st_size > pos ? st.st_size - pos : 0;
        if (static_cast<uint64_t>(room) < allowed) allowed = static_cast<uint32_t>(room);
    }
    if (static_cast<uint64_t>(pos) + allowed > 0xFFFFFFFFull)
        allowed = static_cast<uint32_t>(0xFFFFFFFFull - static_cast<uint64_t>(pos));
    const auto* in = static_cast<const uint8_t*>(buffer);
    while (done < allowed) {
        ssize_t n = ::write(h->fd, in + done, allowed - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) break;   // short write
            return done ? OK : host_error(errno, E_ACCESS_DENIED);
        }
        done += static_cast<uint32_t>(n);
    }
    return OK;
}

int seek(int handle, int32_t offset, uint8_t whence, uint32_t& position) {
    ServiceEntry entry;
    position = 0;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    if (whence > SEEK_FROM_END) return E_INVALID_FUNCTION;
    if (h->dev != Device::none) return OK;
    off_t base = 0;
    if (whence == SEEK_FROM_CURRENT) base = lseek(h->fd, 0, SEEK_CUR);
    if (whence == SEEK_FROM_END) base = lseek(h->fd, 0, SEEK_END);
    if (base < 0) return E_INVALID_HANDLE;
    // From the start the offset is unsigned, as DOS takes CX:DX; a position before the
    // start of the file, or beyond 4 GB, is refused.
    int64_t target = whence == SEEK_FROM_START ? static_cast<int64_t>(static_cast<uint32_t>(offset))
                                               : static_cast<int64_t>(base) + offset;
    if (target < 0 || target > 0xFFFFFFFFLL) return E_INVALID_FUNCTION;
    if (lseek(h->fd, static_cast<off_t>(target), SEEK_SET) < 0) return E_INVALID_FUNCTION;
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
    if (fstat(h->fd, &st) != 0) return E_INVALID_HANDLE;
    pack_time(st.st_mtime, time, date);
    return OK;
}

int set_file_time(int handle, uint16_t time, uint16_t date) {
    ServiceEntry entry;
    Handle* h = get(handle);
    if (!h) return E_INVALID_HANDLE;
    if (h->dev != Device::none) return OK;
    time_t t;
    if (!unpack_time(time, date, t)) return E_INVALID_FUNCTION;
    int rc = drive_checks(Op::write, h->drive, h->dos_path);
    if (rc == kIgnored) return OK;
    if (rc) return rc;
    struct timespec ts[2];
    ts[0].tv_sec = 0;
    ts[0].tv_nsec = UTIME_OMIT;
    ts[1].tv_sec = t;
    ts[1].tv_nsec = 0;
    files_changed();
    if (futimens(h->fd, ts) != 0) return host_error(errno, E_ACCESS_DENIED);
    h->stamp = false;   // the time set stays, as in DOS
    return OK;
}

bool is_device(int handle) {
    ServiceEntry entry;
    Handle* h = get(handle);
    return h && h->dev != Device::none;
}

int remove_file(std::string_view path) {
    ServiceEntry entry;
    DosPath p;
    int rc = qualify(path, false, p);
    if (rc) return rc;
    if (p.is_root()) return E_ACCESS_DENIED;
    rc = drive_checks(Op::remove, p.drive, p.text());
    if (rc == kIgnored) return OK;
    if (rc) return rc;
    Resolved r;
    rc = resolve(p, r);
    if (rc) return rc;
    if (!r.exists) return device_of(p.leaf()) != Device::none ? E_ACCESS_DENIED : E_FILE_NOT_FOUND;
    if (r.dir) return E_ACCESS_DENIED;
    int fd = open_beneath(p.drive, r.rel, O_PATH);
    if (fd < 0) return host_error(errno, E_FILE_NOT_FOUND);
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    ::close(fd);
    if (!ok) return E_FILE_NOT_FOUND;
    if (!(st.st_mode & S_IWUSR)) return E_ACCESS_DENIED;
    int dfd = open_beneath(p.drive, r.parent_rel, O_PATH | O_DIRECTORY);
    if (dfd < 0) return E_PATH_NOT_FOUND;
    int res, e;
    {
        KeepDirTime keep(dfd);
        res = unlinkat(dfd, r.host_leaf.c_str(), 0);
        e = errno;
    }
    ::close(dfd);
    invalidate(p.drive, r.parent_rel);
    return res == 0 ? OK : host_error(e, E_ACCESS_DENIED);
}

int rename(std::string_view from, std::string_view to) {
    ServiceEntry entry;
    DosPath a, b;
    int rc = qualify(from, false, a);
    if (rc) return rc;
    rc = qualify(to, false, b);
    if (rc) return rc;
    if (a.drive != b.drive) return E_NOT_SAME_DEVICE;
    if (a.is_root() || b.is_root()) return E_ACCESS_DENIED;
    rc = drive_checks(Op::rename, a.drive, a.text());
    if (rc == kIgnored) return OK;
    if (rc) return rc;
    Resolved ra, rb;
    rc = resolve(a, ra);
    if (rc) return rc;
    if (!ra.exists) return device_of(a.leaf()) != Device::none ? E_ACCESS_DENIED : E_FILE_NOT_FOUND;
    rc = resolve(b, rb);
    if (rc) return rc;
    if (rb.exists || device_of(b.leaf()) != Device::none) return E_ACCESS_DENIED;
    if (ra.dir) {
        // The current directory of the drive (or a directory holding it) stays put, as
        // in DOS; so does a directory moved into itself.
        std::vector<std::string> cwd = current_parts(a.drive);
        if (cwd.size() >= a.parts.size() && std::equal(a.parts.begin(), a.parts.end(), cwd.begin()))
            return E_ACCESS_DENIED;
        if (b.parts.size() > a.parts.size() && std::equal(a.parts.begin(), a.parts.end(), b.parts.begin()))
            return E_ACCESS_DENIED;
    }
    int fa = open_beneath(a.drive, ra.parent_rel, O_PATH | O_DIRECTORY);
    if (fa < 0) return E_PATH_NOT_FOUND;
    int fb = open_beneath(b.drive, rb.parent_rel, O_PATH | O_DIRECTORY);
    if (fb < 0) {
        ::close(fa);
        return E_PATH_NOT_FOUND;
    }
    int res, e;
    {
        KeepDirTime keep_from(fa), keep_to(fb);
        res = renameat2(fa, ra.host_leaf.c_str(), fb, b.leaf().c_str(), RENAME_NOREPLACE);
        if (res != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without RENAME_NOREPLACE: check by hand.
            struct stat st;
            if (fstatat(fb, b.leaf().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) errno = EEXIST;
            else res = renameat(fa, ra.host_leaf.c_str(), fb, b.leaf().c_str());
        }
        e = errno;
    }
    ::close(fa);
    ::close(fb);
    if (ra.dir) invalidate_all();
    invalidate(a.drive, ra.parent_rel);
    invalidate(b.drive, rb.parent_rel);
    return res == 0 ? OK : host_error(e, E_ACCESS_DENIED);
}

}  // namespace dos
