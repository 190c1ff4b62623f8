// Drives and directories (INT 21h/0Eh, 19h, 39h-3Bh, 47h): the current drive and each
// drive's current directory live in the machine's shared state, so they outlast the
// program as DOS keeps them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "virtual_pc/dos/internal.h"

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
    Located f;
    int rc = qualify(path, false, f.path);
    if (rc) return rc;
    std::string dir = f.path.text().substr(2);  // "\WORK\SUB"
    if (dir.size() - 1 > kMaxCurrentDir) return E_PATH_NOT_FOUND;
    rc = locate_qualified(Op::chdir, f);
    if (rc) return rc;
    if (!f.at.exists || !f.at.dir) return E_PATH_NOT_FOUND;
    char* cwd = state().cwd[f.path.drive];
    std::memset(cwd, 0, machine::kMaxDirLen + 1);
    std::memcpy(cwd, dir.data(), std::min(dir.size(), static_cast<size_t>(machine::kMaxDirLen)));
    return OK;
}

int make_directory(std::string_view path) {
    ServiceEntry entry;
    Located f;
    int rc = locate(path, Op::mkdir, E_ACCESS_DENIED, f);
    if (rc) return rc;
    if (f.at.exists || device_of(f.path.leaf()) != Device::none) return E_ACCESS_DENIED;
    // A cluster for its own entries, and maybe one more for its parent's.
    const int64_t room = 1 + entry_room(f.path.drive, f.at.parent_rel);
    if (!room_for(f.path.drive, room)) return E_ACCESS_DENIED;
    int res, e;
    {
        HostFd dir;
        rc = open_parent(f, dir);
        if (rc) return rc;
        KeepDirTime keep(dir.get());
        res = mkdirat(dir.get(), f.host_name().c_str(), 0777);
        e = errno;
        if (res == 0) stamp_entry(dir.get(), f.host_name());  // made now, by the machine's clock
    }
    if (res == 0) {
        if (fixed_size(f.path.drive)) room_taken(f.path.drive, room);
        forget_name(f.path.drive, f.at.parent_rel, f.host_name(), f.path.leaf());
    }
    invalidate(f.path.drive, f.at.parent_rel);
    return res == 0 ? OK : host_error(e, E_ACCESS_DENIED);
}

int remove_directory(std::string_view path) {
    ServiceEntry entry;
    Located f;
    int rc = locate(path, Op::rmdir, E_ACCESS_DENIED, f);
    if (rc) return rc;
    if (!f.at.exists || !f.at.dir) return E_PATH_NOT_FOUND;
    const std::vector<std::string>& parts = f.path.parts;
    std::vector<std::string> cwd = current_parts(f.path.drive);
    if (cwd == parts) return E_CURRENT_DIRECTORY;
    if (cwd.size() > parts.size() && std::equal(parts.begin(), parts.end(), cwd.begin()))
        return E_ACCESS_DENIED;
    struct stat st;
    {
        HostFd fd;
        if (open_located(f, O_PATH | O_DIRECTORY, fd) != OK || fstat(fd.get(), &st) != 0)
            return E_PATH_NOT_FOUND;
    }
    if (!(st.st_mode & S_IWUSR)) return E_ACCESS_DENIED;
    // The host refuses a directory with anything in it, including entries DOS does not
    // show, so nothing is lost.
    int res, e;
    {
        HostFd dir;
        rc = open_parent(f, dir);
        if (rc) return rc;
        KeepDirTime keep(dir.get());
        res = unlinkat(dir.get(), f.host_name().c_str(), AT_REMOVEDIR);
        e = errno;
    }
    if (res == 0) {
        room_taken(f.path.drive, -1);  // the cluster of its "." and ".."
        forget_name(f.path.drive, f.at.parent_rel, f.host_name(), f.path.leaf());
    }
    invalidate_all();
    return res == 0 ? OK : host_error(e, E_ACCESS_DENIED);
}

}  // namespace dos
