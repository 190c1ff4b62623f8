// Diskette geometries: what a drive can format and the layout of a formatted diskette
// (boot sector, two FAT12 copies, root directory, data clusters).
#pragma once

#include <cstdint>

namespace format {

struct DriveLimits {
    int tracks = 80;  // the most the drive can format
    int sectors = 18;  // per track
    bool three_inch = false;  // 3.5-inch drives format 80 tracks only
};

// The limits of a drive of CMOS diskette type `code` (0 none, 1 360 KB, 2 1.2 MB,
// 3 720 KB, 4 1.44 MB, 5-15 other). A drive the CMOS does not record is taken as a
// 1.44 MB drive; other types as 80-track drives of 9 sectors.
DriveLimits limits_of(int code);

struct Layout {
    int tracks = 0;
    int sectors = 0;  // per track; two sides
    int sectors_per_cluster = 0;
    int clusters = 0;  // data clusters
    int64_t cluster_bytes() const { return int64_t{sectors_per_cluster} * 512; }
    int64_t total_bytes() const { return cluster_bytes() * clusters; }
};

// True for the geometries a diskette can have (40 tracks of 8 or 9 sectors, 80 tracks
// of 9, 15 or 18) and that the drive can give.
bool can_format(const DriveLimits& drive, int tracks, int sectors);

// The FAT12 layout of a two-sided diskette of that geometry.
Layout layout_of(int tracks, int sectors);

}  // namespace format
