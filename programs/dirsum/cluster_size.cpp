// The cluster size from the drive's geometry.
//
// A drive that does not answer the free-space question (or answers with a zero
// geometry) has no cluster size of its own; the count then uses 512 bytes, one sector
// of the usual size in a cluster of one sector, the smallest unit any DOS drive
// allocates, so that files are still rounded up to whole allocation units and every
// directory still counts one.
#include <cstdint>

#include "interface/dos/dos.h"
#include "programs/dirsum/dirsum.h"

namespace dirsum {

namespace {

constexpr uint32_t kFallbackClusterSize = 512;

}  // namespace

uint32_t cluster_size_of(char drive_letter) {
    dos::DiskSpace space;
    if (dos::get_free_space(drive_letter - 'A' + 1, space) != dos::OK) return kFallbackClusterSize;
    const uint32_t size = static_cast<uint32_t>(space.bytes_per_sector) * space.sectors_per_cluster;
    return size == 0 ? kFallbackClusterSize : size;
}

}  // namespace dirsum
