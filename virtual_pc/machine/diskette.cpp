// Reformatting a diskette: its host directory emptied without following a link, its
// geometry written into machine.ini.
#include "virtual_pc/machine/diskette.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace machine {
namespace {

struct CloseDir {
    void operator()(DIR* d) const { ::closedir(d); }
};

// The names in an open directory, "." and ".." left out. The directory stream gets a
// descriptor of its own, so `dirfd` stays open for the removals.
bool names_in(int dirfd, std::vector<std::string>& names) {
    const int own = ::dup(dirfd);
    if (own < 0) return false;
    const std::unique_ptr<DIR, CloseDir> dir(::fdopendir(own));
    if (!dir) {
        ::close(own);
        return false;
    }
    ::rewinddir(dir.get());
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return true;
}

// Removes everything in the open directory `dirfd`. A directory is entered only
// through a descriptor opened without following a link; anything else, a link
// included, is unlinked where it stands.
bool remove_entries(int dirfd) {
    std::vector<std::string> names;
    if (!names_in(dirfd, names)) return false;
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) return false;
            // A read-only directory would keep its entries from anyone but root.
            ::fchmod(sub, 0755);
            const bool emptied = remove_entries(sub);
            ::close(sub);
            if (!emptied || ::unlinkat(dirfd, name.c_str(), AT_REMOVEDIR) != 0) return false;
        } else if (::unlinkat(dirfd, name.c_str(), 0) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool reformat_diskette(Config& config, int drive, const DisketteGeometry& geometry, std::string& error) {
    if (drive < 0 || drive >= 26 || !config.drives[drive].configured ||
        config.drives[drive].kind != DriveKind::diskette) {
        error = "the drive is no diskette drive";
        return false;
    }
    DriveConfig& d = config.drives[drive];
    const int root = ::open(d.host_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        error = "the diskette cannot be read";
        return false;
    }
    const bool emptied = remove_entries(root);
    ::close(root);
    if (!emptied) {
        error = "the diskette's files cannot be removed";
        return false;
    }
    if (!set_ini_file_values(config.ini_path, drive_section(static_cast<char>('A' + drive)),
                             {{"media", "present"},
                              {"label", ""},
                              {"bytes_per_sector", "512"},
                              {"sectors_per_cluster", std::to_string(geometry.sectors_per_cluster)},
                              {"total_clusters", std::to_string(geometry.clusters)},
                              {"free_clusters", "auto"}},
                             error))
        return false;
    d.media = Media::present;
    d.label.clear();
    d.bytes_per_sector = 512;
    d.sectors_per_cluster = static_cast<uint16_t>(geometry.sectors_per_cluster);
    d.total_clusters = static_cast<uint32_t>(geometry.clusters);
    d.free_clusters.reset();  // the total less what the files on the diskette take
    return true;
}

}  // namespace machine
