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

// Puts the diskette image of drive `drive` in: unpacks its files into the drive's host
// directory (unless they are there already, from the same image unchanged) and records
// in machine.ini and in `config` what DOS sees of it: media present, write-protected, the
// image's label and geometry, its free clusters. The directory is emptied first only
// when it is empty or was unpacked from an image before (the mark user.ORVALE_IMAGE on
// it), so that no folder of the user's is lost. False with `error` set ("drive A: its
// diskette image PATH is not a FAT12 diskette image (...)") when the image cannot be
// used or the host refuses.
bool insert_diskette_image(Config& config, int drive, std::string& error);

// Takes the diskette out of drive `drive`, or puts it back in (its image, when the
// drive has one, unpacked as above): media in machine.ini and in `config`. False with
// `error` set when the drive is no diskette drive or the host refuses.
bool eject_diskette(Config& config, int drive, std::string& error);
bool insert_diskette(Config& config, int drive, std::string& error);

}  // namespace machine
