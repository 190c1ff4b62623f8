// Diskette probe (INT 13h), ports (CMOS, CGA status), the CMOS diskette types and the
// processor reset.
#include <unistd.h>

#include "interface/bios/bios.h"
#include "virtual_pc/bios/internal.h"

namespace bios {
namespace {

constexpr uint16_t kCmosIndexPort = 0x70;
constexpr uint16_t kCmosDataPort = 0x71;
constexpr uint8_t kCmosDisketteTypes = 0x10;  // the register of the diskette drive types

uint8_t g_cmos_index = 0;
unsigned g_status_reads = 0;

}  // namespace

uint8_t disk_service(DiskOp op, int drive, int /*head*/, int /*track*/, int sector, uint8_t* buffer512) {
    machine::refresh_drives();  // a diskette ejected or inserted meanwhile
    const machine::Config& c = machine::process().config;
    if (drive < 0 || drive > 1 || !c.drives[drive].configured ||
        c.drives[drive].kind != machine::DriveKind::diskette)
        return 0x01;
    const machine::DriveConfig& d = c.drives[drive];
    if (op == DISK_RESET) return 0x00;
    if (d.media == machine::Media::absent) return 0x80;
    if (d.media == machine::Media::unformatted) return 0x02;
    if (sector < 1 || sector > 18) return 0x04;
    if (op == DISK_READ && buffer512)
        for (int i = 0; i < 512; ++i) buffer512[i] = 0xF6;
    return 0x00;
}

void out_port(uint16_t port, uint8_t value) {
    if (port == kCmosIndexPort) g_cmos_index = value & 0x7F;
}

uint8_t in_port(uint16_t port) {
    if (port == kCmosDataPort) {
        if (g_cmos_index == kCmosDisketteTypes) return machine::process().config.cmos_floppy;
        return 0;
    }
    if (port == 0x3DA) {
        // Display enable (bit 0) and vertical retrace (bit 3) cycle, so that every wait
        // for a retrace ends after a few reads.
        static const uint8_t cycle[] = {0x00, 0x01, 0x09, 0x08};
        return cycle[g_status_reads++ % 4];
    }
    return 0xFF;
}

int cmos_diskette_type(int drive) {
    if (drive < 0 || drive > 1) return 0;
    out_port(kCmosIndexPort, kCmosDisketteTypes);
    const uint8_t types = in_port(kCmosDataPort);
    return drive == 0 ? types >> 4 : types & 0x0F;
}

void reset() {
    machine::State& s = detail::state();
    uint16_t flag = bda::word(s.bda, bda::kResetFlag);
    s.reset_requested = flag == bda::kWarmReset ? 1 : 2;
    detail::end_run(flag == bda::kWarmReset ? machine::Outcome::rebooted_warm
                                            : machine::Outcome::rebooted_cold);
}

}  // namespace bios
