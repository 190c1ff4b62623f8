// Disk space (INT 21h/36h) and disk reset (0Dh). The numbers come from machine.ini, or
// for "auto" from the host file system of the drive's directory, clamped to the 16-bit
// cluster counts DOS reports; with a total given, "auto" free space is that total less
// what the drive's files take.
//
// A drive of a fixed size (a number for its total or its free clusters) is full when
// its clusters are: each program keeps a running count of the drive's free clusters,
// counted at the first change that takes or frees room and kept up to date by every
// change through DOS after that (room_taken), so a write never walks the drive.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "virtual_pc/dos/internal.h"

namespace dos::detail {

namespace {

// A host path below the drive's directory longer than this is not opened by path: the
// directories beyond are counted through the fds of their parents.
constexpr size_t kMaxRel = 3800;

// The clusters a directory of `entries` entries takes ("." and ".." besides).
uint64_t directory_clusters(size_t entries, uint64_t cluster) {
    return clusters_of(32 * (entries + 2), cluster);
}

// Clusters below a directory reached only through an fd (a path too long for the host),
// as clusters_used counts them: the directory itself, its files, and every directory
// below, each once (a directory met again, through a bind mount, is not counted again).
uint64_t clusters_by_fd(HostFd top, uint64_t cluster) {
    struct Level {
        HostFd fd;
        std::vector<std::string> subdirectories;
    };
    std::vector<Level> levels;
    std::set<std::pair<dev_t, ino_t>> seen;
    uint64_t used = 0;
    auto enter = [&](HostFd fd) {
        struct stat st;
        if (fstat(fd.get(), &st) != 0 || !seen.emplace(st.st_dev, st.st_ino).second) return;
        const int listed = ::openat(fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
        if (!dir) {
            if (listed >= 0) ::close(listed);
            return;
        }
        Level level;
        size_t entries = 0;
        while (const struct dirent* d = readdir(dir)) {
            const std::string_view name = d->d_name;
            if (name == "." || name == "..") continue;
            struct stat est;
            if (fstatat(fd.get(), d->d_name, &est, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISREG(est.st_mode)) {
                used += clusters_of(static_cast<uint64_t>(est.st_size), cluster);
            } else if (S_ISDIR(est.st_mode)) {
                level.subdirectories.emplace_back(name);
            } else {
                continue;  // not shown by DOS
            }
            ++entries;
        }
        closedir(dir);
        used += directory_clusters(entries, cluster);
        level.fd = std::move(fd);
        levels.push_back(std::move(level));
    };
    enter(std::move(top));
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.subdirectories.empty()) {
            levels.pop_back();
            continue;
        }
        const std::string name = std::move(level.subdirectories.back());
        level.subdirectories.pop_back();
        HostFd sub(::openat(level.fd.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (sub.valid()) enter(std::move(sub));
    }
    return used;
}

// Clusters that the files and subdirectories of a drive take, as on a FAT disk: each
// file its size in whole clusters, each subdirectory the clusters of its entries (32
// bytes each, "." and ".." included), however deep. Host links are not listed, so
// nothing is counted twice. The files' sizes come from what searches learnt of them (a
// walker that just searched the drive has them all) and are read from the host only
// where they are not known.
uint64_t clusters_used(int drive, uint64_t cluster) {
    uint64_t used = 0;
    std::vector<std::string> pending{""};  // the directories still to count
    while (!pending.empty()) {
        const std::string rel = std::move(pending.back());
        pending.pop_back();
        HostFd dirfd;
        time_t mtime;
        const std::vector<HostEntry>* listed = list_directory(drive, rel, dirfd, mtime);
        if (!listed) continue;
        if (!rel.empty()) used += directory_clusters(listed->size(), cluster);
        std::vector<const HostEntry*> files;
        std::vector<std::string> deep;
        for (const HostEntry& e : *listed) {
            if (!e.dir)
                files.push_back(&e);
            else if (rel.size() + 1 + e.host.size() <= kMaxRel)
                pending.push_back(join_rel(rel, e.host));
            else
                deep.push_back(e.host);
        }
        // The files first: the listing stays as it is while nothing else is listed.
        learn_entries(drive, rel, dirfd, files);
        for (const HostEntry* e : files)
            if (e->info_ok) used += clusters_of(e->info.size, cluster);
        if (deep.empty()) continue;
        if (!dirfd.valid()) dirfd.reset(open_beneath(drive, rel, O_PATH | O_DIRECTORY));
        for (const std::string& name : deep)
            if (dirfd.valid())
                used += clusters_by_fd(HostFd(::openat(dirfd.get(), name.c_str(),
                                                       O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
                                       cluster);
    }
    return used;
}

// The running count of each drive's free clusters, while known, with the host
// directory it was counted for (tools and tests attach to one machine after another).
struct FreeCount {
    std::string host;
    int64_t free = 0;
};
std::optional<FreeCount> free_count[26];

// The free clusters of a drive as machine.ini gives them or its files leave them (a
// drive of a fixed size), counted now.
int64_t count_free(int drive) {
    const machine::DriveConfig& d = config().drives[drive];
    if (d.free_clusters) return *d.free_clusters;
    const int64_t total = *d.total_clusters;
    const auto used = static_cast<int64_t>(clusters_used(drive, cluster_size(drive)));
    return used >= total ? 0 : total - used;
}

}  // namespace

uint64_t cluster_size(int drive) {
    const machine::DriveConfig& d = config().drives[drive];
    const uint64_t bps = d.bytes_per_sector ? d.bytes_per_sector : 512;
    const uint64_t spc = d.sectors_per_cluster ? d.sectors_per_cluster : 1;
    return bps * spc;
}

bool fixed_size(int drive) {
    const machine::DriveConfig& d = config().drives[drive];
    return d.total_clusters.has_value() || d.free_clusters.has_value();
}

int64_t free_clusters_now(int drive) {
    const std::string& host = config().drives[drive].host_path;
    if (!free_count[drive] || free_count[drive]->host != host)
        free_count[drive] = FreeCount{host, count_free(drive)};
    return free_count[drive]->free;
}

void room_taken(int drive, int64_t clusters) {
    if (free_count[drive] && free_count[drive]->host == config().drives[drive].host_path)
        free_count[drive]->free -= clusters;
}

void forget_free_counts() {
    for (auto& count : free_count) count.reset();
}

bool room_for(int drive, int64_t clusters) {
    return clusters <= 0 || !fixed_size(drive) || free_clusters_now(drive) >= clusters;
}

int64_t entry_room(int drive, const std::string& rel) {
    if (rel.empty() || !fixed_size(drive)) return 0;
    const std::vector<HostEntry>* listed = list_directory(drive, rel);
    if (!listed) return 0;
    const uint64_t cluster = cluster_size(drive);
    return static_cast<int64_t>(directory_clusters(listed->size() + 1, cluster) -
                                directory_clusters(listed->size(), cluster));
}

}  // namespace dos::detail

namespace dos {

using namespace detail;

int get_free_space(int drive_1based, DiskSpace& space) {
    ServiceEntry entry;
    space = DiskSpace{};
    int drive = drive_1based == 0 ? state().current_drive : drive_1based - 1;
    if (!drive_exists(drive)) return E_INVALID_DRIVE;
    std::string root = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    int rc = drive_checks(Op::space, drive, root);
    if (rc) return rc;
    const machine::DriveConfig& d = config().drives[drive];
    const uint64_t cluster = cluster_size(drive);
    uint64_t total = 0, free = 0;
    if (!d.total_clusters) {
        struct statvfs vfs {};
        const HostFd fd(open_beneath(drive, "", O_RDONLY | O_DIRECTORY));
        if (!fd.valid() || fstatvfs(fd.get(), &vfs) != 0) return E_GENERAL_FAILURE;
        total = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize / cluster;
        free = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize / cluster;
    }
    if (d.total_clusters) total = *d.total_clusters;
    if (fixed_size(drive)) {
        // Counted afresh where the drive's files decide it (a disk of a given size, a
        // diskette), so that the host's changes show; the number of machine.ini less
        // what this program took of it otherwise.
        if (!d.free_clusters) free_count[drive] = FreeCount{d.host_path, count_free(drive)};
        const int64_t now = free_clusters_now(drive);
        free = now > 0 ? static_cast<uint64_t>(now) : 0;
    }
    if (total > 65535) total = 65535;
    if (free > 65535) free = 65535;
    if (free > total) free = total;
    space.sectors_per_cluster =
        static_cast<uint16_t>(cluster / (d.bytes_per_sector ? d.bytes_per_sector : 512));
    space.bytes_per_sector = static_cast<uint16_t>(d.bytes_per_sector ? d.bytes_per_sector : 512);
    space.total_clusters = static_cast<uint16_t>(total);
    space.free_clusters = static_cast<uint16_t>(free);
    return OK;
}

void disk_reset() {
    // DOS keeps no buffers of its own here: every write went to the host at once and
    // every later reader sees it, so there is nothing to commit before a reboot. A
    // host flush (syncfs) would wait for every other writer of the host's file system
    // too, seconds on a busy machine, for no effect the machine can see.
    ServiceEntry entry;
}

}  // namespace dos
