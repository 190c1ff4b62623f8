// The system files of a system diskette. (Emptying the diskette and recording its new
// geometry is the platform's reformat call, machine::reformat_diskette.)
#pragma once

#include <cstdint>
#include <string>

#include "programs/format/geometry.h"

namespace format {

// Writes the hidden system files IO.SYS and MSDOS.SYS and a COMMAND.COM into the root,
// each a small marker (see diskette.cpp). Returns the bytes they take on the diskette
// (whole clusters), or -1 with `error` set.
int64_t transfer_system(int drive, const Layout& layout, std::string& error);

}  // namespace format
