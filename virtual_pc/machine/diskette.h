// Reformatting a diskette of the machine on the host: what FORMAT.COM asks of the
// platform once the user has put the diskette in.
#pragma once

#include <string>

#include "virtual_pc/machine/config.h"

namespace machine {

// The geometry a format gives a diskette: 512-byte sectors in clusters of this many.
struct DisketteGeometry {
    int sectors_per_cluster = 1;
    int clusters = 0;
};

// Reformats the diskette in drive `drive` (0 = A:), a diskette drive of `config`:
// empties the drive's host directory and records the new geometry in machine.ini's
// [drive X] entry and in `config` (media present, no label, 512-byte sectors, the
// geometry's clusters, free space from what the diskette holds). Nothing outside the
// drive's directory is touched: a host symbolic link in it goes as a link, its target
// stays as it was, and a directory that is swapped for a link on the way is not
// entered. False with `error` set (one short clause, such as "the diskette's files
// cannot be removed") when the drive is no diskette drive or the host refuses.
bool reformat_diskette(Config& config, int drive, const DisketteGeometry& geometry, std::string& error);

}  // namespace machine
