// Where vpc finds the DOS programs it installs into machines: beside a build's bin/
// (the build's dos/), or, for an installed vpc, in the installed program directory,
// given relative to vpc's own directory (ORVALE_INSTALLED_DOS_DIR, set by the build
// from the install layout, e.g. ../lib/orvale-dos), so that a relocated installation
// still finds its programs.
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "host/vpc/vpc.h"

namespace fs = std::filesystem;

namespace vpc {

std::string built_programs_dir() {
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "dos";
    self[n] = '\0';
    fs::path bin = fs::path(self).parent_path();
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

}  // namespace vpc
