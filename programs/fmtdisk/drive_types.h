// The diskette drive types that the CMOS setup memory records (register 10h: drive A:
// in the high four bits, drive B: in the low four).
#pragma once

namespace fmtdisk {

struct DriveType {
    int code = 0;  // 0 no drive, 1 360 KB, 2 1.2 MB, 3 720 KB, 4 1.44 MB, 5-15 other
    int tracks = 0;
    int sectors = 0;  // per track
    bool present() const { return code != 0; }
};

// The type of drive A: (0) or B: (1), as the CMOS records it.
DriveType read_drive_type(int drive);

}  // namespace fmtdisk
