// What formatting does to a diskette drive of the virtual PC: its files go, its
// geometry and free space are set in machine.ini, and a system disk gets the system
// files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/programs/format/geometry.h"

namespace format {

// Removes every file and directory behind the drive. False with `error` set when the
// host refuses.
bool empty_drive(int drive, std::string& error);

// Records the new geometry: 512-byte sectors, the layout's clusters (free space then
// follows from what the diskette holds), media present, no volume label; in machine.ini
// and in this process's view of the machine.
bool record_geometry(int drive, const Layout& layout, std::string& error);

// Writes the hidden system files IO.SYS and MSDOS.SYS and a copy of the command
// interpreter named by COMSPEC into the root. Returns the bytes they take on the
// diskette (whole clusters), or -1 with `error` set.
int64_t transfer_system(int drive, const Layout& layout, std::string& error);

}  // namespace format
