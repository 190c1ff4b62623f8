// Diskette geometries and their FAT12 layout.
#include "programs/format/geometry.h"

namespace format {

DriveLimits limits_of(int code) {
    switch (code) {
        case 0: return {80, 18, true};
        case 1: return {40, 9, false};
        case 2: return {80, 15, false};
        case 3: return {80, 9, true};
        case 4: return {80, 18, true};
        default: return {80, 9, false};
    }
}

bool can_format(const DriveLimits& drive, int tracks, int sectors) {
    const bool known = (tracks == 40 && (sectors == 8 || sectors == 9)) ||
                       (tracks == 80 && (sectors == 9 || sectors == 15 || sectors == 18));
    if (!known || tracks > drive.tracks || sectors > drive.sectors) return false;
    return !(drive.three_inch && tracks != 80);
}

Layout layout_of(int tracks, int sectors) {
    Layout layout;
    layout.tracks = tracks;
    layout.sectors = sectors;
    const int total = tracks * 2 * sectors;
    // High-density diskettes have clusters of one sector and a 224-entry root
    // directory; the others two sectors and 112 entries.
    layout.sectors_per_cluster = sectors >= 15 ? 1 : 2;
    const int root_sectors = (sectors >= 15 ? 224 : 112) * 32 / 512;
    // The FAT must hold 1.5 bytes for each cluster plus the two reserved entries; its
    // size and the cluster count depend on each other, so grow it until it fits.
    int fat_sectors = 1;
    for (;;) {
        const int data = total - 1 - 2 * fat_sectors - root_sectors;
        layout.clusters = data / layout.sectors_per_cluster;
        const int fat_bytes = ((layout.clusters + 2) * 3 + 1) / 2;
        const int needed = (fat_bytes + 511) / 512;
        if (needed <= fat_sectors) break;
        fat_sectors = needed;
    }
    return layout;
}

}  // namespace format
