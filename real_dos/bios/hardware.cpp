// The timer (INT 1Ah, INT 15h/86h), memory size (INT 12h), the diskette service
// (INT 13h), I/O ports, the CMOS and the reset.
#include <cstring>

#include "interface/bios/bios.h"
#include "real_dos/runtime/real_mode.h"

namespace bios {

namespace {
using real_dos::Regs;
}  // namespace

uint32_t ticks() {
    Regs r;
    r.eax = 0x0000;
    real_dos::interrupt(0x1A, r);
    return static_cast<uint32_t>(r.cx()) << 16 | r.dx();
}

void delay_ms(uint32_t ms) {
    // The BIOS wait (INT 15h/86h, in microseconds) where there is one, else the tick
    // count, watched through real-mode calls so that the timer keeps running.
    Regs r;
    const uint32_t us = ms > 4000000u ? 4000000000u : ms * 1000u;
    r.eax = 0x8600;
    r.ecx = us >> 16;
    r.edx = us & 0xFFFF;
    real_dos::interrupt(0x15, r);
    if (!r.carry()) return;
    const uint32_t wanted = (ms * 182u + 9999u) / 10000u;
    const uint32_t start = ticks();
    for (uint32_t now = start; now - start < wanted && now >= start; now = ticks()) {
    }
}

int64_t now_ms() {
    Regs d, t;
    d.eax = 0x2A00;
    real_dos::interrupt(0x21, d);
    t.eax = 0x2C00;
    real_dos::interrupt(0x21, t);
    // Days since 1970-01-01 of the civil date.
    int y = d.cx(), m = d.dx() >> 8, day = d.dx() & 0xFF;
    y -= m <= 2;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
    const int64_t seconds = days * 86400 + (t.cx() >> 8) * 3600 + (t.cx() & 0xFF) * 60 + (t.dx() >> 8);
    return seconds * 1000 + (t.dx() & 0xFF) * 10;
}

int memory_kb() {
    Regs r;
    real_dos::interrupt(0x12, r);
    return r.ax();
}

uint8_t disk_service(DiskOp op, int drive, int head, int track, int sector, uint8_t* buffer512) {
    uint8_t* t = real_dos::transfer();
    if (buffer512 && op != DISK_READ) std::memcpy(t, buffer512, 512);
    Regs r;
    r.eax = static_cast<uint32_t>(op) << 8 | (op == DISK_RESET ? 0 : 1);
    r.ecx = static_cast<uint32_t>((track & 0xFF) << 8 | (sector & 0x3F) | ((track >> 2) & 0xC0));
    r.edx = static_cast<uint32_t>((head & 0xFF) << 8 | (drive & 0xFF));
    r.es = real_dos::transfer_segment();
    r.ebx = 0;
    real_dos::interrupt(0x13, r);
    if (buffer512 && op == DISK_READ && !r.carry()) std::memcpy(buffer512, t, 512);
    return r.carry() ? r.ah() : 0;
}

uint8_t in_port(uint16_t port) {
    uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

void out_port(uint16_t port, uint8_t value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }

int cmos_diskette_type(int drive) {
    if (drive < 0 || drive > 1) return 0;
    out_port(0x70, 0x10);
    const uint8_t types = in_port(0x71);
    return drive == 0 ? types >> 4 : types & 0x0F;
}

void reset() {
    // The BIOS's start at FFFF:0000; 0040:0072 says whether the memory test is skipped.
    Regs r;
    real_dos::far_call(0xFFFF, 0x0000, r);
    for (;;) {
    }
}

}  // namespace bios
