// The drive table of a run: each listed drive with its free and total bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace diskfree {

struct DriveEntry {
    int number = 0;  // 0 = A:
    int64_t free_bytes = 0;  // 0 for a drive that did not answer
    int64_t total_bytes = -1;  // -1: the drive did not answer
    bool answered() const { return total_bytes >= 0; }
    char letter() const { return static_cast<char>('A' + number); }
};

using DriveTable = std::vector<DriveEntry>;

// Asks DOS for the free space of one drive, showing "Checking drive C:..." while it
// does. A drive number outside A: to Z: is never asked for (DOS would take the number
// below A: as "the current drive") and counts as a drive that did not answer.
DriveEntry query_drive(int number);

}  // namespace diskfree
