// Calls from the protected-mode program into real mode: DOS and BIOS interrupts and
// far calls (XMS), with the registers of the call in a block, the transfer buffer
// below 1 MB that such calls read and write, and pointers to linear addresses (video
// memory, the BIOS data area). See real_dos/README.md for the switch itself.
#pragma once

#include <cstdint>

namespace real_dos {

// The registers of a real-mode call, in and out (the layout DPMI uses).
struct Regs {
    uint32_t edi = 0, esi = 0, ebp = 0, reserved = 0, ebx = 0, edx = 0, ecx = 0, eax = 0;
    uint16_t flags = 0, es = 0, ds = 0;

    uint16_t ax() const { return static_cast<uint16_t>(eax); }
    uint16_t bx() const { return static_cast<uint16_t>(ebx); }
    uint16_t cx() const { return static_cast<uint16_t>(ecx); }
    uint16_t dx() const { return static_cast<uint16_t>(edx); }
    uint8_t al() const { return static_cast<uint8_t>(eax); }
    uint8_t ah() const { return static_cast<uint8_t>(eax >> 8); }
    bool carry() const { return (flags & 1) != 0; }
    bool zero() const { return (flags & 0x40) != 0; }
};

// INT n in real mode, interrupts on, with the registers in `r` (also the result).
void interrupt(uint8_t n, Regs& r);
// A far call to segment:offset in real mode.
void far_call(uint16_t segment, uint16_t offset, Regs& r);

// The linear address where the program's segments begin.
uint32_t image_base();
// A pointer to linear address `address` (below 1 MB: video memory, 0040:0000, ...).
template <typename T = uint8_t>
T* linear(uint32_t address) {
    return reinterpret_cast<T*>(address - image_base());
}
inline uint8_t* real_pointer(uint16_t segment, uint16_t offset) {
    return linear<uint8_t>(static_cast<uint32_t>(segment) * 16 + offset);
}
// The linear address of a pointer of the program.
inline uint32_t linear_of(const void* p) { return reinterpret_cast<uint32_t>(p) + image_base(); }

// The transfer buffer: kTransferSize bytes below 1 MB, at transfer_segment():0.
inline constexpr uint32_t kTransferSize = 32768;
uint8_t* transfer();
uint16_t transfer_segment();

// The program's PSP segment.
uint16_t psp_segment();

// Sets a real-mode interrupt vector (INT 21h/25h) and reads one (35h).
void set_vector(uint8_t n, uint16_t segment, uint16_t offset);
uint32_t get_vector(uint8_t n);  // segment << 16 | offset

}  // namespace real_dos
