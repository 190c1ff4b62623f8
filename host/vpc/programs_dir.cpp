// Where vpc finds the DOS programs it installs into machines: beside a build's bin/
// (the build's dos/), or, for an installed vpc, in the installed program directory,
// given relative to vpc's own directory (ORVALE_INSTALLED_DOS_DIR, set by the build
// from the install layout, e.g. ../lib/orvale-dos), so that a relocated installation
// still finds its programs. The distribution diskette image is found the same way: the
// build's diskette/ORVALE.IMG, or the installed one (ORVALE_INSTALLED_DISKETTE_DIR).
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "host/vpc/vpc.h"

namespace fs = std::filesystem;

namespace vpc {

namespace {

// The directory vpc's own executable is in, or empty.
fs::path own_dir() {
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    self[n] = '\0';
    return fs::path(self).parent_path();
}

}  // namespace

std::string built_programs_dir() {
    const fs::path bin = own_dir();
    if (bin.empty()) return "dos";
    fs::path built = bin.parent_path() / "dos";
    std::error_code ec;
#ifdef ORVALE_INSTALLED_DOS_DIR
    if (!fs::is_directory(built, ec)) {
        fs::path installed = (bin / ORVALE_INSTALLED_DOS_DIR).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
#endif
    return built.string();
}

std::string distribution_image() {
    const fs::path built = fs::path(built_programs_dir()).parent_path() / "diskette" / "ORVALE.IMG";
    std::error_code ec;
    if (fs::is_regular_file(built, ec)) return built.string();
#ifdef ORVALE_INSTALLED_DISKETTE_DIR
    if (const fs::path bin = own_dir(); !bin.empty()) {
        const fs::path installed = (bin / ORVALE_INSTALLED_DISKETTE_DIR / "ORVALE.IMG").lexically_normal();
        if (fs::is_regular_file(installed, ec)) return installed.string();
    }
#endif
    return built.string();
}

}  // namespace vpc
