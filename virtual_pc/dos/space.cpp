// Disk space (INT 21h/36h) and disk reset (0Dh). The numbers come from machine.ini, or
// for "auto" from the host file system of the drive's directory, clamped to the 16-bit
// cluster counts DOS reports; with a total given, "auto" free space is that total less
// what the drive's files take.
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "virtual_pc/dos/internal.h"

namespace dos {

using namespace detail;

namespace {

constexpr int kMaxDepth = 40;   // deeper than any DOS path can reach

// Clusters that the files and subdirectories below the drive directory `rel` take, as
// on a FAT disk: each file its size in whole clusters, each subdirectory the clusters of
// its entries (32 bytes each, "." and ".." included). Host links are not listed, so
// nothing is counted twice.
// The files' sizes come from what searches learnt of them (a walker that just searched
// the drive has them all) and are read from the host only where they are not known.
uint64_t clusters_used(int drive, const std::string& rel, uint64_t cluster, int depth) {
    if (depth > kMaxDepth) return 0;
    HostFd dirfd;
    time_t mtime;
    const std::vector<HostEntry>* listed = list_directory(drive, rel, dirfd, mtime);
    if (!listed) return 0;
    uint64_t used = 0;
    std::vector<std::string> subdirectories;
    std::vector<const HostEntry*> files;
    // The files first: the listing stays as it is while nothing else is listed.
    for (const HostEntry& e : *listed) {
        if (e.dir)
            subdirectories.push_back(e.host);
        else
            files.push_back(&e);
    }
    learn_entries(drive, rel, dirfd, files);
    for (const HostEntry* e : files)
        if (e->info_ok) used += (static_cast<uint64_t>(e->info.size) + cluster - 1) / cluster;
    dirfd.reset();
    for (const std::string& name : subdirectories) {
        const std::string sub = join_rel(rel, name);
        const std::vector<HostEntry>* inner = list_directory(drive, sub);
        uint64_t bytes = 32 * ((inner ? inner->size() : 0) + 2);
        used += (bytes + cluster - 1) / cluster + clusters_used(drive, sub, cluster, depth + 1);
    }
    return used;
}

}  // namespace

int get_free_space(int drive_1based, DiskSpace& space) {
    ServiceEntry entry;
    space = DiskSpace{};
    int drive = drive_1based == 0 ? state().current_drive : drive_1based - 1;
    if (!drive_exists(drive)) return E_INVALID_DRIVE;
    std::string root = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    int rc = drive_checks(Op::space, drive, root);
    if (rc) return rc;
    const machine::DriveConfig& d = config().drives[drive];
    uint32_t bps = d.bytes_per_sector ? d.bytes_per_sector : 512;
    uint32_t spc = d.sectors_per_cluster ? d.sectors_per_cluster : 1;
    uint64_t cluster = static_cast<uint64_t>(bps) * spc;
    uint64_t total = 0, free = 0;
    if (!d.total_clusters) {
        struct statvfs vfs {};
        const HostFd fd(open_beneath(drive, "", O_RDONLY | O_DIRECTORY));
        if (!fd.valid() || fstatvfs(fd.get(), &vfs) != 0) return E_GENERAL_FAILURE;
        total = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize / cluster;
        free = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize / cluster;
    }
    if (d.total_clusters) total = *d.total_clusters;
    if (d.free_clusters) {
        free = *d.free_clusters;
    } else if (d.total_clusters) {
        // A disk of a given size (a diskette): what its files leave free of it, not
        // what the host's file system has.
        uint64_t used = clusters_used(drive, "", cluster, 0);
        free = used >= total ? 0 : total - used;
    }
    if (total > 65535) total = 65535;
    if (free > 65535) free = 65535;
    if (free > total) free = total;
    space.sectors_per_cluster = static_cast<uint16_t>(spc);
    space.bytes_per_sector = static_cast<uint16_t>(bps);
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
