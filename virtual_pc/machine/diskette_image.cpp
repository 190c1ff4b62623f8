// Reading a FAT12 diskette image and unpacking it into a host directory.
#include "virtual_pc/machine/diskette_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "virtual_pc/machine/dos_attributes.h"
#include "virtual_pc/machine/dos_time.h"
#include "virtual_pc/machine/host_file.h"

namespace machine {
namespace {

constexpr size_t kSector = 512;
constexpr uint32_t kMaxSectors = 5760;  // a 2.88 MB diskette
constexpr uint32_t kMaxFat12Clusters = 4084;
constexpr int kMaxDepth = 32;  // DOS's 64-character paths hold fewer levels

uint16_t word_at(const std::string& b, size_t off) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[off]) | static_cast<uint8_t>(b[off + 1]) << 8);
}
uint32_t dword_at(const std::string& b, size_t off) {
    return static_cast<uint32_t>(word_at(b, off)) | static_cast<uint32_t>(word_at(b, off + 2)) << 16;
}

// The layout of the file system, from the boot sector.
struct Layout {
    uint32_t sectors_per_cluster = 0;
    uint32_t fat_start = 0;  // byte offsets in the image
    uint32_t root_start = 0, root_entries = 0;
    uint32_t data_start = 0;
    uint32_t clusters = 0;
    uint32_t cluster_bytes() const { return sectors_per_cluster * kSector; }
};

// The walk of one image: its bytes, layout, and the first fault found.
struct Reader {
    const std::string& bytes;
    Layout layout;
    DisketteImage& out;
    std::string fault;  // what is wrong with a damaged image

    bool damaged(std::string what) {
        if (fault.empty()) fault = std::move(what);
        return false;
    }

    uint32_t fat_entry(uint32_t cluster) const {
        const size_t off = layout.fat_start + cluster * 3 / 2;
        const uint16_t v = word_at(bytes, off);
        return cluster & 1 ? v >> 4 : v & 0x0FFF;
    }

    // The clusters of the chain that starts at `first`, in order.
    bool chain(uint32_t first, const std::string& name, std::vector<uint32_t>& clusters) {
        clusters.clear();
        for (uint32_t c = first; c < 0xFF8;) {
            if (c < 2 || c >= layout.clusters + 2 || clusters.size() >= layout.clusters)
                return damaged("the clusters of " + name + " leave the diskette");
            clusters.push_back(c);
            c = fat_entry(c);
        }
        return true;
    }

    std::string cluster_bytes(const std::vector<uint32_t>& clusters) const {
        std::string data;
        data.reserve(clusters.size() * layout.cluster_bytes());
        for (uint32_t c : clusters)
            data.append(bytes, layout.data_start + (c - 2) * layout.cluster_bytes(), layout.cluster_bytes());
        return data;
    }

    bool directory(const std::string& entries, const std::string& prefix, int depth);
};

// The DOS name of a directory entry ("README.TXT"), or "" when a host file could not
// take it (a '/' or a NUL, which no DOS name holds).
std::string entry_name(const std::string& e) {
    std::string base = e.substr(0, 8), ext = e.substr(8, 3);
    if (static_cast<uint8_t>(base[0]) == 0x05) base[0] = static_cast<char>(0xE5);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    while (!ext.empty() && ext.back() == ' ') ext.pop_back();
    std::string name = ext.empty() ? base : base + "." + ext;
    if (base.empty() || name.find_first_of(std::string("/\0", 2)) != std::string::npos) return "";
    return name;
}

bool Reader::directory(const std::string& entries, const std::string& prefix, int depth) {
    if (depth > kMaxDepth) return damaged("its directories nest deeper than DOS goes");
    for (size_t off = 0; off + 32 <= entries.size(); off += 32) {
        const std::string e = entries.substr(off, 32);
        const uint8_t first = static_cast<uint8_t>(e[0]);
        const uint8_t attr = static_cast<uint8_t>(e[11]);
        if (first == 0x00) break;  // no entry beyond
        if (first == 0xE5 || attr == 0x0F) continue;  // deleted, or a long name's piece
        if (attr & 0x08) {  // the volume label, in the root only
            if (depth == 0 && out.label.empty()) {
                std::string label = e.substr(0, 11);
                while (!label.empty() && label.back() == ' ') label.pop_back();
                out.label = label;
            }
            continue;
        }
        const std::string name = entry_name(e);
        if (name == "." || name == "..") continue;
        if (name.empty()) return damaged("an entry of " + (prefix.empty() ? "\\" : prefix) + " has no name");
        ImageEntry item;
        item.path = prefix + name;
        item.attr = attr;
        item.time = word_at(e, 22);
        item.date = word_at(e, 24);
        const uint32_t start = word_at(e, 26);
        const uint32_t size = dword_at(e, 28);
        std::vector<uint32_t> clusters;
        if (attr & 0x10) {
            if (!chain(start, item.path, clusters)) return false;
            out.entries.push_back(item);
            if (!directory(cluster_bytes(clusters), item.path + "\\", depth + 1)) return false;
            continue;
        }
        if (size > 0) {
            if (!chain(start, item.path, clusters)) return false;
            if (static_cast<uint64_t>(clusters.size()) * layout.cluster_bytes() < size)
                return damaged("the clusters of " + item.path + " end before its size");
            item.data = cluster_bytes(clusters);
            item.data.resize(size);
        }
        out.entries.push_back(std::move(item));
    }
    return true;
}

// The layout from the boot sector; "" when it is a FAT12 diskette's, else what is wrong.
std::string read_layout(const std::string& b, Layout& l) {
    if (b.size() < kSector) return "shorter than a boot sector";
    const uint32_t bytes_per_sector = word_at(b, 11);
    const uint32_t spc = static_cast<uint8_t>(b[13]);
    const uint32_t reserved = word_at(b, 14);
    const uint32_t fats = static_cast<uint8_t>(b[16]);
    const uint32_t root_entries = word_at(b, 17);
    uint32_t total = word_at(b, 19);
    if (total == 0) total = dword_at(b, 32);
    const uint32_t media = static_cast<uint8_t>(b[21]);
    const uint32_t fat_sectors = word_at(b, 22);
    if (bytes_per_sector != kSector) return "its sectors are not of 512 bytes";
    if (spc == 0 || (spc & (spc - 1)) != 0 || reserved == 0 || fats == 0 || fats > 2 || root_entries == 0 ||
        fat_sectors == 0 || media < 0xF0)
        return "no DOS boot sector";
    if (total > kMaxSectors) return "larger than a diskette";
    if (static_cast<uint64_t>(total) * kSector > b.size()) return "shorter than its boot sector says";
    const uint32_t root_sectors = (root_entries * 32 + kSector - 1) / kSector;
    const uint32_t data_sector = reserved + fats * fat_sectors + root_sectors;
    if (data_sector >= total) return "no room for data";
    l.sectors_per_cluster = spc;
    l.fat_start = reserved * kSector;
    l.root_start = (reserved + fats * fat_sectors) * kSector;
    l.root_entries = root_entries;
    l.data_start = data_sector * kSector;
    l.clusters = (total - data_sector) / spc;
    if (l.clusters == 0 || l.clusters > kMaxFat12Clusters) return "not FAT12";
    if (static_cast<uint64_t>(fat_sectors) * kSector * 2 / 3 < l.clusters + 2) return "its FAT is too small";
    return "";
}

}  // namespace

bool read_diskette_image(const std::string& path, DisketteImage& image, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error =
            errno == ENOENT ? "does not exist" : "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "is not a file";
        return false;
    }
    if (st.st_size > static_cast<off_t>(kMaxSectors * kSector)) {
        error = "is not a FAT12 diskette image (larger than a diskette)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    Layout layout;
    if (std::string why = read_layout(bytes, layout); !why.empty()) {
        error = "is not a FAT12 diskette image (" + why + ")";
        return false;
    }
    image = DisketteImage{};
    image.sectors_per_cluster = static_cast<int>(layout.sectors_per_cluster);
    image.total_clusters = layout.clusters;
    Reader reader{bytes, layout, image, ""};
    for (uint32_t c = 2; c < layout.clusters + 2; ++c)
        if (reader.fat_entry(c) == 0) ++image.free_clusters;
    if (!reader.directory(bytes.substr(layout.root_start, layout.root_entries * 32), "", 0)) {
        error = "is damaged (" + reader.fault + ")";
        return false;
    }
    return true;
}

namespace {

std::string host_path_of(const std::string& dir, const std::string& dos_path) {
    std::string path = dir + "/" + dos_path;
    for (size_t i = dir.size() + 1; i < path.size(); ++i)
        if (path[i] == '\\') path[i] = '/';
    return path;
}

bool is_program(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = name.substr(dot);
    return ext == ".EXE" || ext == ".COM" || ext == ".BAT";
}

void stamp(const std::string& path, const ImageEntry& e) {
    std::time_t when;
    if (unpack_dos_time(e.time, e.date, when)) set_host_time(path, when);
}

}  // namespace

bool unpack_diskette_image(const DisketteImage& image, const std::string& dir, std::string& error) {
    std::vector<const ImageEntry*> dirs;
    for (const ImageEntry& e : image.entries) {
        const std::string path = host_path_of(dir, e.path);
        if (e.attr & 0x10) {
            if (::mkdir(path.c_str(), 0755) != 0) {
                error = "cannot make " + path + " (" + std::strerror(errno) + ")";
                return false;
            }
            dirs.push_back(&e);
        } else {
            const mode_t mode = is_program(e.path) ? 0755 : 0644;
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            bool ok = fd >= 0;
            for (size_t done = 0; ok && done < e.data.size();) {
                const ssize_t n = ::write(fd, e.data.data() + done, e.data.size() - done);
                ok = n > 0;
                if (ok) done += static_cast<size_t>(n);
            }
            const int err = errno;
            if (fd >= 0 && ::close(fd) != 0) ok = false;
            if (!ok) {
                error = "cannot write " + path + " (" + std::strerror(err) + ")";
                return false;
            }
            set_host_dos_attributes(path, e.attr & (0x01 | kDosAttribBits));
            stamp(path, e);
        }
    }
    // A directory takes its attributes and date once everything in it is written.
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) {
        const std::string path = host_path_of(dir, (*it)->path);
        set_host_dos_attributes(path, (*it)->attr & (0x01 | kDosAttribBits));
        stamp(path, **it);
    }
    return true;
}

}  // namespace machine
