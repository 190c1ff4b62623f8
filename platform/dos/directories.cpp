// Drives and directories (INT 21h/0Eh, 19h, 39h-3Bh, 47h): the current drive and each
// drive's current directory live in the machine's shared state, so they outlast the
// program as DOS keeps them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/internal.h"

namespace dos {

using namespace detail;

int get_current_drive() {
    ServiceEntry entry;
    return state().current_drive;
}

int select_drive(int drive) {
    ServiceEntry entry;
    if (drive_exists(drive)) state().current_drive = static_cast<uint8_t>(drive);
    int count = config().lastdrive;
    for (int d = 0; d < 26; ++d)
        if (config().drives[d].configured && d + 1 > count) count = d + 1;
    return count;
}

int get_current_directory(int drive_1based, std::string& out) {
    ServiceEntry entry;
    out.clear();
    int drive = drive_1based == 0 ? state().current_drive : drive_1based - 1;
    if (!drive_exists(drive)) return E_INVALID_DRIVE;
    DosPath p;
    p.drive = drive;
    p.parts = current_parts(drive);
    int rc = drive_checks(Op::query, drive, p.text());
    if (rc) return rc;
    std::string s = p.text();
    out = s.substr(3);
    return OK;
}

int change_directory(std::string_view path) {
    ServiceEntry entry;
    DosPath p;
    int rc = qualify(path, false, p);
    if (rc) return rc;
    std::string dir = p.text().substr(2);   // "\WORK\SUB"
    if (dir.size() - 1 > kMaxCurrentDir) return E_PATH_NOT_FOUND;
    rc = drive_checks(Op::chdir, p.drive, p.text());
    if (rc) return rc;
    Resolved r;
    rc = resolve(p, r);
    if (rc) return rc;
    if (!r.exists || !r.dir) return E_PATH_NOT_FOUND;
    char* cwd = state().cwd[p.drive];
    std::memset(cwd, 0, machine::kMaxDirLen + 1);
    std::memcpy(cwd, dir.data(), std::min(dir.size(), static_cast<size_t>(machine::kMaxDirLen)));
    return OK;
}

int make_directory(std::string_view path) {
    ServiceEntry entry;
    DosPath p;
    int rc = qualify(path, false, p);
    if (rc) return rc;
    if (p.is_root()) return E_ACCESS_DENIED;
    rc = drive_checks(Op::mkdir, p.drive, p.text());
    if (rc) return rc;
    Resolved r;
    rc = resolve(p, r);
    if (rc) return rc;
    if (r.exists || device_of(p.leaf()) != Device::none) return E_ACCESS_DENIED;
    const auto& fc = config().drives[p.drive].free_clusters;
    if (fc.has_value() && *fc == 0) return E_ACCESS_DENIED;   // no cluster for it
    int res, e;
    {
        const HostFd dfd(open_beneath(p.drive, r.parent_rel, O_PATH | O_DIRECTORY));
        if (!dfd.valid()) return E_PATH_NOT_FOUND;
        KeepDirTime keep(dfd.get());
        res = mkdirat(dfd.get(), p.leaf().c_str(), 0777);
        e = errno;
        if (res == 0) stamp_entry(dfd.get(), p.leaf());   // made now, by the machine's clock
    }
    invalidate(p.drive, r.parent_rel);
    return res == 0 ? OK : host_error(e, E_ACCESS_DENIED);
}

int remove_directory(std::string_view path) {
    ServiceEntry entry;
    DosPath p;
    int rc = qualify(path, false, p);
    if (rc) return rc;
    if (p.is_root()) return E_ACCESS_DENIED;
    rc = drive_checks(Op::rmdir, p.drive, p.text());
    if (rc) return rc;
    Resolved r;
    rc = resolve(p, r);
    if (rc) return rc;
    if (!r.exists || !r.dir) return E_PATH_NOT_FOUND;
    std::vector<std::string> cwd = current_parts(p.drive);
    if (cwd == p.parts) return E_CURRENT_DIRECTORY;
    if (cwd.size() > p.parts.size() && std::equal(p.parts.begin(), p.parts.end(), cwd.begin()))
        return E_ACCESS_DENIED;
    struct stat st;
    {
        const HostFd fd(open_beneath(p.drive, r.rel, O_PATH | O_DIRECTORY));
        if (!fd.valid() || fstat(fd.get(), &st) != 0) return E_PATH_NOT_FOUND;
    }
    if (!(st.st_mode & S_IWUSR)) return E_ACCESS_DENIED;
    // The host refuses a directory with anything in it, including entries DOS does not
    // show, so nothing is lost.
    int res, e;
    {
        const HostFd dfd(open_beneath(p.drive, r.parent_rel, O_PATH | O_DIRECTORY));
        if (!dfd.valid()) return E_PATH_NOT_FOUND;
        KeepDirTime keep(dfd.get());
        res = unlinkat(dfd.get(), r.host_leaf.c_str(), AT_REMOVEDIR);
        e = errno;
    }
    invalidate_all();
    return res == 0 ? OK : host_error(e, E_ACCESS_DENIED);
}

}  // namespace dos
