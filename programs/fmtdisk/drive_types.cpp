// CMOS diskette drive types.
#include "programs/fmtdisk/drive_types.h"

#include "interface/bios/bios.h"

namespace fmtdisk {

namespace {

DriveType type_of(int code) {
    switch (code) {
        case 0: return {0, 0, 0};
        case 1: return {1, 40, 9};
        case 2: return {2, 80, 15};
        case 3: return {3, 80, 9};
        case 4: return {4, 80, 18};
        // Types the table does not know (a CMOS that cannot be read answers FFh, type 15
        // for both drives) are taken as 80-track drives of 9 sectors.
        default: return {code, 80, 9};
    }
}

}  // namespace

DriveType read_drive_type(int drive) { return type_of(bios::cmos_diskette_type(drive)); }

}  // namespace fmtdisk
