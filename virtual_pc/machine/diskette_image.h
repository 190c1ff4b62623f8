// Diskette images: a FAT12 file system in one host file (a .IMG as DOS PCs, emulators and
// diskette writers use it), read as DOS reads a diskette and unpacked into the host
// directory behind a diskette drive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace machine {

// One file or directory of an image, as its directory entry gives it.
struct ImageEntry {
    std::string path;  // DOS path below the root, "SUB\\FILE.TXT"
    uint8_t attr = 0;  // the entry's DOS attributes (0x10 for a directory)
    uint16_t time = 0, date = 0;  // DOS packed time and date
    std::string data;  // a file's bytes
};

struct DisketteImage {
    std::string label;  // the volume label, blanks at its end cut; empty for none
    int bytes_per_sector = 512;
    int sectors_per_cluster = 1;
    uint32_t total_clusters = 0;
    uint32_t free_clusters = 0;  // the clusters the FAT marks free
    std::vector<ImageEntry> entries;  // every directory before what it holds
};

// Reads the image file at `path`: it must be a FAT12 file system of a diskette (at most
// 2.88 MB, 512-byte sectors, a FAT12 cluster count) whose directories and cluster chains
// stay within it. Long-name entries and deleted entries are left out, as DOS leaves
// them. False with `error` set to one clause ("does not exist", "is not a FAT12
// diskette image (...)", "cannot be read (...)").
bool read_diskette_image(const std::string& path, DisketteImage& image, std::string& error);

// Puts the image's files into the empty host directory `dir`: directories made, files
// written with their DOS dates and attributes (read-only as the host write permission;
// .EXE, .COM and .BAT files executable). False with `error` set when the host refuses.
bool unpack_diskette_image(const DisketteImage& image, const std::string& dir, std::string& error);

}  // namespace machine
