// The free-space query of one drive.
#include "programs/diskfree/drives.h"

#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/prompts.h"

namespace diskfree {

DriveEntry query_drive(int number) {
    DriveEntry entry;
    entry.number = number;
    support::set_foreground(support::colour_status());
    support::print("Checking drive %c:...", entry.letter());
    dos::DiskSpace space;
    if (number >= 0 && number < 26 && dos::get_free_space(number + 1, space) == dos::OK) {
        const int64_t cluster = int64_t{space.bytes_per_sector} * space.sectors_per_cluster;
        entry.free_bytes = cluster * space.free_clusters;
        entry.total_bytes = cluster * space.total_clusters;
    }
    support::clear_status_line();
    return entry;
}

}  // namespace diskfree
