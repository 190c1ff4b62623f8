// The protected-mode start of a DOS program (start16.S has switched and zeroed the
// .bss): the C++ constructors, the program's interrupt handlers (Ctrl-Break at the
// keyboard, DOS's Ctrl-C, critical errors) and its terminate address, then the program;
// and its end.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "real_dos/runtime/output.h"
#include "real_dos/runtime/real_mode.h"
#include "real_dos/runtime/runtime.h"

extern "C" {
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();
extern uint16_t __rm_base_segment;
extern uint8_t __rm_break;
extern uint8_t __rm_critical;
extern uint16_t __rm_critical_ax;
extern uint16_t __rm_critical_di;
extern uint32_t __rm_old_int1b;
extern uint32_t __rm_old_int24;
extern uint32_t __rm_parent_int22;
extern char __rm_int1b[], __rm_int22[], __rm_int23[], __rm_int24[];
extern char _memory_end[];
[[noreturn]] void __orvale_start();
[[noreturn]] void __orvale_exception(uint32_t number, uint32_t address);
}

namespace real_dos {

size_t write_handle(int handle, const void* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const size_t n = size - done < kTransferSize ? size - done : kTransferSize;
        std::memcpy(transfer(), static_cast<const char*>(data) + done, n);
        Regs r;
        r.eax = 0x4000;
        r.ebx = static_cast<uint32_t>(handle);
        r.ecx = static_cast<uint32_t>(n);
        r.ds = transfer_segment();
        r.edx = 0;
        interrupt(0x21, r);
        if (r.carry() || r.ax() == 0) break;
        done += r.ax();
        if (r.ax() < n) break;
    }
    return done;
}

void terminate(uint8_t code) {
    release_memory();
    set_vector(0x1b, static_cast<uint16_t>(__rm_old_int1b >> 16), static_cast<uint16_t>(__rm_old_int1b));
    Regs r;
    r.eax = 0x4c00u | code;
    interrupt(0x21, r);
    for (;;) {
    }
}

void fatal(const char* text) {
    write_handle(2, text, std::strlen(text));
    write_handle(2, "\r\n", 2);
    terminate(255);
}

bool break_flag() { return __rm_break != 0; }

void set_break_flag() { __rm_break = 1; }

bool take_break_flag() {
    const bool was = __rm_break != 0;
    __rm_break = 0;
    return was;
}

bool take_critical(uint16_t& ax, uint16_t& di) {
    if (!__rm_critical) return false;
    __rm_critical = 0;
    ax = __rm_critical_ax;
    di = __rm_critical_di;
    return true;
}

}  // namespace real_dos

void __orvale_start() {
    using namespace real_dos;
    const uint16_t segment = __rm_base_segment;
    // The program's memory block down to what it needs, whatever DOS gave it (DOSBox
    // gives a program all it has): from the PSP to the end of the .bss.
    Regs r;
    r.eax = 0x4a00;
    r.es = psp_segment();
    r.ebx = static_cast<uint32_t>(segment - psp_segment()) + reinterpret_cast<uint32_t>(_memory_end) / 16;
    interrupt(0x21, r);
    __rm_old_int1b = get_vector(0x1b);
    __rm_old_int24 = get_vector(0x24);
    // The program's own terminate address, before anything is allocated: however the
    // program ends, DOS goes there first, and it gives back what DOS does not know of.
    auto* terminate_address = reinterpret_cast<uint32_t*>(real_pointer(psp_segment(), 0x0A));
    __rm_parent_int22 = *terminate_address;
    *terminate_address = static_cast<uint32_t>(segment) << 16 | reinterpret_cast<uint32_t>(__rm_int22);
    for (auto* f = __init_array_start; f != __init_array_end; ++f) (*f)();
    set_vector(0x1b, segment, static_cast<uint16_t>(reinterpret_cast<uint32_t>(__rm_int1b)));
    set_vector(0x23, segment, static_cast<uint16_t>(reinterpret_cast<uint32_t>(__rm_int23)));
    set_vector(0x24, segment, static_cast<uint16_t>(reinterpret_cast<uint32_t>(__rm_int24)));
    terminate(static_cast<uint8_t>(__orvale_main()));
}

void __orvale_exception(uint32_t number, uint32_t address) {
    char text[64] = "Processor exception 00 at 00000000";
    text[20] = static_cast<char>('0' + number / 10);
    text[21] = static_cast<char>('0' + number % 10);
    for (int i = 0; i < 8; ++i) text[33 - i] = "0123456789ABCDEF"[(address >> (4 * i)) & 15];
    real_dos::fatal(text);
}

extern "C" [[noreturn]] void __orvale_fatal(const char* text) { real_dos::fatal(text); }
