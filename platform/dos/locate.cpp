// The first step of the path services: a DOS path made fully qualified, checked on its
// drive (media, write protection, injected faults) and walked name by name, then the
// host object or the directory holding it opened beneath the drive's directory.
#include <fcntl.h>

#include <cerrno>

#include "platform/dos/internal.h"

namespace dos::detail {

int locate(std::string_view dos_path, Op op, int root_error, Located& out) {
    int rc = qualify(dos_path, false, out.path);
    if (rc) return rc;
    if (out.path.is_root() && root_error != OK) return root_error;
    return locate_qualified(op, out);
}

int locate_qualified(Op op, Located& out) {
    int rc = drive_checks(op, out.path.drive, out.path.text());
    if (rc) return rc;
    return resolve(out.path, out.at);
}

int open_located(const Located& found, int flags, HostFd& out) {
    out.reset(open_beneath(found.path.drive, found.at.rel, flags));
    return out.valid() ? OK : host_error(errno, E_FILE_NOT_FOUND);
}

int open_parent(const Located& found, HostFd& out) {
    out.reset(open_beneath(found.path.drive, found.at.parent_rel, O_PATH | O_DIRECTORY));
    return out.valid() ? OK : E_PATH_NOT_FOUND;
}

}  // namespace dos::detail
