// The first step of the path services: a DOS path made fully qualified, checked on its
// drive (media, write protection, injected faults) and walked name by name, then the
// host object or the directory holding it opened beneath the drive's directory.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "virtual_pc/dos/internal.h"

namespace dos::detail {

namespace {

// The drive checks of `op` for the whole path (injected faults match a pattern as it
// was given, wildcards and all), then the walk: to the last name, or for a pattern to
// the directory holding it, which has to be there.
int check_and_walk(Op op, bool pattern, Located& out) {
    int rc = drive_checks(op, out.path.drive, out.path.text());
    if (rc) return rc;
    if (!pattern) return resolve(out.path, out.at);
    rc = resolve(out.path.parent(), out.at);
    if (rc) return rc;
    return out.at.exists && out.at.dir ? OK : E_PATH_NOT_FOUND;
}

int qualify_and_walk(std::string_view dos_path, bool pattern, Op op, int root_error, Located& out) {
    int rc = qualify(dos_path, pattern, out.path);
    if (rc) return rc;
    if (out.path.is_root() && root_error != OK) return root_error;
    return check_and_walk(op, pattern, out);
}

}  // namespace

int locate(std::string_view dos_path, Op op, int root_error, Located& out) {
    return qualify_and_walk(dos_path, false, op, root_error, out);
}

int locate_pattern(std::string_view pattern, Op op, int root_error, Located& out) {
    return qualify_and_walk(pattern, true, op, root_error, out);
}

int locate_qualified(Op op, Located& out) { return check_and_walk(op, false, out); }

int open_located(const Located& found, int flags, HostFd& out) {
    out.reset(open_beneath(found.path.drive, found.at.rel, flags));
    if (!out.valid()) return host_error(errno, E_FILE_NOT_FOUND);
    // A name given by the platform goes with one host file: should the host have put
    // another in its place since the listing was checked, that is not the file named.
    struct stat st;
    if (found.at.named_ino && (fstat(out.get(), &st) != 0 || st.st_ino != found.at.named_ino)) {
        out.reset();
        return E_FILE_NOT_FOUND;
    }
    return OK;
}

int open_parent(const Located& found, HostFd& out) {
    out.reset(open_beneath(found.path.drive, found.at.parent_rel, O_PATH | O_DIRECTORY));
    return out.valid() ? OK : E_PATH_NOT_FOUND;
}

}  // namespace dos::detail
