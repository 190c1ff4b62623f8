// Real-mode calls through the switch of start16.S.
#include "real_dos/runtime/real_mode.h"

#include <cstddef>
#include <cstring>

extern "C" {
extern real_dos::Regs __rm_regs;  // 50 bytes in the real-mode data
extern uint32_t __rm_target;
extern uint8_t __rm_is_interrupt;
extern uint32_t __image_base;
extern uint16_t __rm_base_segment;
extern uint16_t __rm_psp_segment;
void __orvale_real_call();
}

namespace real_dos {

namespace {
alignas(16) uint8_t transfer_buffer[kTransferSize];

void call(Regs& r) {
    std::memcpy(&__rm_regs, &r, sizeof(Regs));
    __orvale_real_call();
    std::memcpy(&r, &__rm_regs, sizeof(Regs));
}
}  // namespace

static_assert(offsetof(Regs, flags) == 32 && offsetof(Regs, ds) == 36 && sizeof(Regs) <= 50);

void interrupt(uint8_t n, Regs& r) {
    __rm_target = *linear<uint32_t>(static_cast<uint32_t>(n) * 4);
    __rm_is_interrupt = 1;
    call(r);
}

void far_call(uint16_t segment, uint16_t offset, Regs& r) {
    __rm_target = static_cast<uint32_t>(segment) << 16 | offset;
    __rm_is_interrupt = 0;
    call(r);
}

uint32_t image_base() { return __image_base; }

uint8_t* transfer() { return transfer_buffer; }

uint16_t transfer_segment() { return static_cast<uint16_t>(linear_of(transfer_buffer) >> 4); }

uint16_t psp_segment() { return __rm_psp_segment; }

void set_vector(uint8_t n, uint16_t segment, uint16_t offset) {
    Regs r;
    r.eax = 0x2500u | n;
    r.ds = segment;
    r.edx = offset;
    interrupt(0x21, r);
}

uint32_t get_vector(uint8_t n) { return *linear<uint32_t>(static_cast<uint32_t>(n) * 4); }

}  // namespace real_dos
