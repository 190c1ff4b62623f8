// Keyboard services (INT 16h), the BIOS data area's key buffer and flags, and the
// pending break that the program's INT 1Bh notes.
#include "interface/bios/bios.h"
#include "real_dos/runtime/real_mode.h"
#include "real_dos/runtime/runtime.h"

namespace bios {

namespace {

using real_dos::Regs;

uint16_t word_at(uint16_t offset) { return static_cast<uint16_t>(peek(offset) | peek(offset + 1) << 8); }
void set_word(uint16_t offset, uint16_t value) {
    poke(offset, static_cast<uint8_t>(value));
    poke(static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

// The buffer's bounds (0040:0080 and 0082) and its head and tail (1Ah, 1Ch).
constexpr uint16_t kHead = 0x1A, kTail = 0x1C, kStart = 0x80, kEnd = 0x82;

uint16_t advance(uint16_t at) {
    at = static_cast<uint16_t>(at + 2);
    return at >= word_at(kEnd) ? word_at(kStart) : at;
}

}  // namespace

uint8_t* data_area() { return real_dos::linear(0x400); }
uint8_t peek(uint16_t offset) { return data_area()[offset]; }
void poke(uint16_t offset, uint8_t value) { data_area()[offset] = value; }

uint16_t read_key() {
    Regs r;
    r.eax = 0x0000;
    real_dos::interrupt(0x16, r);
    return r.ax();
}

bool key_available(uint16_t* key) {
    Regs r;
    r.eax = 0x0100;
    real_dos::interrupt(0x16, r);
    if (r.zero()) return false;
    if (key) *key = r.ax();
    return true;
}

bool push_key(uint16_t key) {
    Regs r;
    r.eax = 0x0500;
    r.ecx = key;
    real_dos::interrupt(0x16, r);
    return r.al() == 0;
}

void push_break() {
    push_key(0x0000);
    real_dos::set_break_flag();
}

uint16_t keyboard_flags() { return word_at(bda::kKeyboardFlags); }
void set_keyboard_flags(uint16_t flags) { set_word(bda::kKeyboardFlags, flags); }

void flush_keys() { set_word(kHead, word_at(kTail)); }

bool take_break() {
    // Interrupts are off in protected mode: the buffer cannot change while it is read.
    bool taken = real_dos::take_break_flag();
    const uint16_t head = word_at(kHead), tail = word_at(kTail);
    uint16_t out = head;
    for (uint16_t at = head; at != tail; at = advance(at)) {
        const uint16_t key = word_at(at);
        if (key == 0x0000) {
            taken = true;
            continue;
        }
        set_word(out, key);
        out = advance(out);
    }
    set_word(kTail, out);
    return taken;
}

void wait_for_input() {
    while (!key_available() && !real_dos::break_flag()) {
    }
}

}  // namespace bios
