// File attributes (INT 21h/43h). Read-only is the host write permission of the owner;
// hidden, system and archive live in the extended attribute user.DOSATTRIB in the form
// of virtual_pc/machine/dos_attributes.h; the directory bit comes from the host. The
// platform refuses itself what DOS refuses on read-only files, because the
// host would let root do anything.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string_view>

#include "virtual_pc/dos/internal.h"
#include "virtual_pc/machine/dos_attributes.h"

namespace dos::detail {

namespace {
constexpr const char* kXattr = machine::kDosAttribName;
constexpr uint8_t kXattrBits = machine::kDosAttribBits;
constexpr const char* kNameXattr = "user.DOSNAME";
#ifdef SYS_getxattrat
constexpr long kSysGetxattrat = SYS_getxattrat;
#else
constexpr long kSysGetxattrat = 464;  // the same number on every architecture
#endif

// The attribute bits of what a read of the attribute gave (`n` bytes, or -1).
uint8_t bits_of(const char* buf, ssize_t n) {
    return n > 0 ? machine::dos_attrib_bits(std::string_view(buf, static_cast<size_t>(n))) : 0;
}

// getxattrat(2) (Linux 6.13) reads an attribute by directory fd and name, without a
// path through /proc; older kernels are asked through an fd of the object. The object
// of an O_PATH fd itself (no name) is read through its /proc path: the host reads no
// attribute through an O_PATH fd.
struct XattrArgs {
    uint64_t value;
    uint32_t size;
    uint32_t flags;
};
// Read and cleared from any thread that reads entries (entry_reads.cpp).
std::atomic<bool> have_getxattrat = true;

ssize_t get_xattr_at(int dirfd, const char* name, const char* attribute, char* buf, size_t size) {
    if (!*name) return getxattr(fd_path(dirfd).c_str(), attribute, buf, size);
    if (have_getxattrat) {
        XattrArgs args{reinterpret_cast<uintptr_t>(buf), static_cast<uint32_t>(size), 0};
        long n = syscall(kSysGetxattrat, dirfd, name, AT_SYMLINK_NOFOLLOW, attribute, &args, sizeof args);
        // A kernel without it says ENOSYS; a sandbox that does not know it, EPERM.
        if (n >= 0 || (errno != ENOSYS && errno != EPERM)) return n;
        have_getxattrat = false;
    }
    const HostFd fd(::openat(dirfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.valid()) return fgetxattr(fd.get(), attribute, buf, size);
    // Not readable by this user: the name through the directory's /proc path.
    return lgetxattr((fd_path(dirfd) + "/" + name).c_str(), attribute, buf, size);
}

// The read-only bit that set_attributes cleared last, not yet applied to the host.
struct ClearedReadOnly {
    HostFd fd;  // O_PATH, so that a rename in between does not lose the file
    dev_t dev;
    ino_t ino;
    mode_t mode;  // the host mode to set
};
std::optional<ClearedReadOnly> cleared;

}  // namespace

void apply_cleared_read_only() {
    if (!cleared) return;
    ::chmod(fd_path(cleared->fd.get()).c_str(), cleared->mode);
    cleared.reset();
}

bool read_only_cleared(const struct stat& st) {
    return cleared && cleared->dev == st.st_dev && cleared->ino == st.st_ino;
}

void drop_cleared_read_only() { cleared.reset(); }

uint8_t read_xattr_bits_at(int dirfd, const std::string& name) {
    char buf[64];
    return bits_of(buf, get_xattr_at(dirfd, name.c_str(), kXattr, buf, sizeof buf - 1));
}

std::string read_kept_name_at(int dirfd, const std::string& name) {
    char buf[64];
    const ssize_t n = get_xattr_at(dirfd, name.c_str(), kNameXattr, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

void forget_kept_name_at(int dirfd, const std::string& name) {
    lremovexattr((fd_path(dirfd) + "/" + name).c_str(), kNameXattr);
}

bool write_kept_name_at(int dirfd, const std::string& name, const std::string& text) {
    // Through the directory's /proc path: the entry itself may be one that this user
    // cannot open, and a link at `name` is not followed (lsetxattr).
    return lsetxattr((fd_path(dirfd) + "/" + name).c_str(), kNameXattr, text.data(), text.size(), 0) == 0;
}

bool write_xattr_bits(const std::string& path, uint8_t bits) { return machine::write_dos_attrib(path, bits); }

uint8_t attr_from(const struct stat& st, uint8_t xattr_bits) {
    uint8_t a = xattr_bits & kXattrBits;
    if (S_ISDIR(st.st_mode)) a |= A_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) a |= A_READONLY;
    return a;
}

bool write_xattr_bits_fd(int fd, uint8_t bits) {
    const std::string text = machine::dos_attrib_text(bits);
    return fsetxattr(fd, kXattr, text.data(), text.size(), 0) == 0;
}

void mark_archive(int fd) {
    char buf[64];
    uint8_t bits = bits_of(buf, fgetxattr(fd, kXattr, buf, sizeof buf - 1));
    if (!(bits & A_ARCHIVE)) write_xattr_bits_fd(fd, bits | A_ARCHIVE);
}

}  // namespace dos::detail

namespace dos {

using namespace detail;

int get_attributes(std::string_view path, uint8_t& attr) {
    ServiceEntry entry;
    attr = 0;
    Located f;
    int rc = locate(path, Op::attrib, E_PATH_NOT_FOUND, f);
    if (rc == kIgnored) rc = E_FILE_NOT_FOUND;
    if (rc) return rc;
    if (!f.at.exists) return device_of(f.path.leaf()) != Device::none ? OK : E_FILE_NOT_FOUND;
    HostFd fd;
    rc = open_located(f, O_PATH, fd);
    if (rc) return rc;
    HostInfo info;
    if (!stat_fd(fd.get(), info)) return E_FILE_NOT_FOUND;
    attr = info.attr;
    return OK;
}

int set_attributes(std::string_view path, uint8_t attr) {
    ServiceEntry entry;
    if (attr & ~(A_READONLY | A_HIDDEN | A_SYSTEM | A_ARCHIVE)) return E_ACCESS_DENIED;
    Located f;
    int rc = locate(path, Op::set_attrib, E_PATH_NOT_FOUND, f);
    if (rc == kIgnored) return OK;
    if (rc) return rc;
    if (!f.at.exists) return device_of(f.path.leaf()) != Device::none ? E_ACCESS_DENIED : E_FILE_NOT_FOUND;
    HostFd fd;
    rc = open_located(f, O_PATH, fd);
    if (rc) return rc;
    std::string fp = fd_path(fd.get());
    struct stat st;
    if (fstat(fd.get(), &st) != 0) return E_FILE_NOT_FOUND;
    files_changed();
    uint8_t want = attr & kXattrBits;
    if (read_xattr_bits_at(fd.get(), "") != want && !write_xattr_bits(fp, want)) return E_ACCESS_DENIED;
    mode_t mode = st.st_mode & 07777;
    mode_t new_mode = (attr & A_READONLY) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    if (new_mode == mode) return OK;
    // A read-only bit cleared waits for the next call (apply_cleared_read_only), where
    // the host will let the change be made: by the file's owner, or by root.
    if (!(mode & S_IWUSR) && (st.st_uid == geteuid() || geteuid() == 0)) {
        cleared = ClearedReadOnly{std::move(fd), st.st_dev, st.st_ino, new_mode};
        return OK;
    }
    if (chmod(fp.c_str(), new_mode) != 0) return host_error(errno, E_ACCESS_DENIED);
    return OK;
}

}  // namespace dos
