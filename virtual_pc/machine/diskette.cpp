// Reformatting a diskette: its host directory emptied without following a link, its
// geometry written into machine.ini. Diskettes taken out and put in, images unpacked.
#include "virtual_pc/machine/diskette.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "virtual_pc/machine/diskette_image.h"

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

bool is_diskette_drive(const Config& config, int drive) {
    return drive >= 0 && drive < 26 && config.drives[drive].configured &&
           config.drives[drive].kind == DriveKind::diskette;
}

// The mark an unpacked image leaves on the drive's directory: the image's size, time
// and path, so that an image unchanged since is not unpacked again.
constexpr const char* kImageMark = "user.ORVALE_IMAGE";

std::string image_mark(const std::string& image) {
    struct stat st {};
    if (::stat(image.c_str(), &st) != 0) return "";
    return std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + " " + image;
}

std::string read_mark(int dirfd) {
    char buf[4096];
    const ssize_t n = ::fgetxattr(dirfd, kImageMark, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

// The label as machine.ini can hold it: characters of DOS labels only.
std::string usable_label(const std::string& label) {
    for (char c : label)
        if (c < ' ' || c > '~' || c == ';' || c == '=' || c == ':' || c == '[') return "";
    return label;
}

// The image's files in the drive's directory, unless they are there already.
bool unpack_into(const DriveConfig& d, const DisketteImage& image, std::string& error) {
    const int root = ::open(d.host_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        error = "its host directory " + d.host_path + " cannot be opened";
        return false;
    }
    const std::string mark = read_mark(root), wanted = image_mark(d.image);
    if (!mark.empty() && mark == wanted) {
        ::close(root);
        return true;
    }
    std::vector<std::string> names;
    bool ok = names_in(root, names);
    if (ok && !names.empty() && mark.empty()) {
        ::close(root);
        error =
            "its host directory " + d.host_path + " holds files that are not the image's; it is not emptied";
        return false;
    }
    ok = ok && remove_entries(root);
    ::fremovexattr(root, kImageMark);
    if (!ok) {
        ::close(root);
        error = "the files of the last diskette in " + d.host_path + " cannot be removed";
        return false;
    }
    ok = unpack_diskette_image(image, d.host_path, error);
    if (ok) ::fsetxattr(root, kImageMark, wanted.data(), wanted.size(), 0);
    ::close(root);
    return ok;
}

bool set_media(Config& config, int drive, Media media, std::string& error) {
    if (!is_diskette_drive(config, drive)) {
        error = "drive " + std::string(1, static_cast<char>('A' + drive)) + ": is no diskette drive";
        return false;
    }
    if (!set_ini_file_values(config.ini_path, drive_section(static_cast<char>('A' + drive)),
                             {{"media", media_word(media)}}, error))
        return false;
    config.drives[drive].media = media;
    return true;
}

}  // namespace

bool insert_diskette_image(Config& config, int drive, std::string& error) {
    const std::string letter(1, static_cast<char>('A' + drive));
    if (!is_diskette_drive(config, drive) || config.drives[drive].image.empty()) {
        error = "drive " + letter + ": has no diskette image";
        return false;
    }
    DriveConfig& d = config.drives[drive];
    DisketteImage image;
    std::string why;
    if (!read_diskette_image(d.image, image, why)) {
        error = "drive " + letter + ": its diskette image " + d.image + " " + why;
        return false;
    }
    if (!unpack_into(d, image, why)) {
        error = "drive " + letter + ": " + why;
        return false;
    }
    const std::string label = usable_label(image.label);
    if (!set_ini_file_values(config.ini_path, drive_section(letter[0]),
                             {{"media", "present"},
                              {"write_protect", "yes"},
                              {"label", label},
                              {"bytes_per_sector", "512"},
                              {"sectors_per_cluster", std::to_string(image.sectors_per_cluster)},
                              {"total_clusters", std::to_string(image.total_clusters)},
                              {"free_clusters", std::to_string(image.free_clusters)}},
                             error))
        return false;
    d.media = Media::present;
    d.write_protect = true;
    d.label = label;
    d.bytes_per_sector = 512;
    d.sectors_per_cluster = static_cast<uint16_t>(image.sectors_per_cluster);
    d.total_clusters = image.total_clusters;
    d.free_clusters = image.free_clusters;
    return true;
}

bool eject_diskette(Config& config, int drive, std::string& error) {
    return set_media(config, drive, Media::absent, error);
}

bool insert_diskette(Config& config, int drive, std::string& error) {
    if (is_diskette_drive(config, drive) && !config.drives[drive].image.empty())
        return insert_diskette_image(config, drive, error);
    return set_media(config, drive, Media::present, error);
}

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
