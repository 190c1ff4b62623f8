// CMOS diskette drive types.
#include "fmtdisk/drive_types.h"

#include <cstdint>

#include "platform/bios/bios.h"

namespace fmtdisk {

namespace {

constexpr uint16_t kCmosIndex = 0x70;
constexpr uint16_t kCmosData = 0x71;
constexpr uint8_t kDisketteTypes = 0x10;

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

DriveType read_drive_type(int drive) {
    bios::out_port(kCmosIndex, kDisketteTypes);
    const uint8_t types = bios::in_port(kCmosData);
    return type_of(drive == 0 ? types >> 4 : types & 0x0F);
}

}  // namespace fmtdisk
