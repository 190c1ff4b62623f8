// Console input: keys from the BIOS keyboard as DOS's 07h and 08h give them (an
// extended key as 0 and then its scan code; 08h noticing Ctrl-Break and Ctrl-C), and
// line input through DOS's own editor (0Ah), with its template, ended at once by a
// break (line_keys.S). Output is interface/dos/console_forms.cpp's.
#include <cstring>

#include "interface/bios/bios.h"
#include "real_dos/dos/internal.h"
#include "real_dos/runtime/runtime.h"

extern "C" {
extern uint32_t __line_old_int16;
extern uint8_t __line_broken;
extern uint16_t __line_cursor;
extern char __line_int16[];
extern uint16_t __rm_base_segment;
}

namespace dos {

namespace {

int pending_scan = -1;  // the second half of an extended key

// DOS's 0Ah on the buffer in the transfer buffer; true when a break ended it
// (line_keys.S), the cursor then back where the break found it. Inside the program's
// handlers DOS takes no notice of a break, and the keyboard is DOS's own.
bool dos_line_input() {
    const bool notice = !detail::in_handler();
    if (notice) {
        __line_broken = 0;
        __line_old_int16 = real_dos::get_vector(0x16);
        real_dos::set_vector(0x16, __rm_base_segment,
                             static_cast<uint16_t>(reinterpret_cast<uint32_t>(__line_int16)));
    }
    detail::Regs r;
    r.eax = 0x0A00;
    r.ds = real_dos::transfer_segment();
    r.edx = detail::kDataOffset;
    real_dos::interrupt(0x21, r);
    if (!notice) return false;
    real_dos::set_vector(0x16, static_cast<uint16_t>(__line_old_int16 >> 16),
                         static_cast<uint16_t>(__line_old_int16));
    if (!__line_broken) return false;
    bios::set_cursor(__line_cursor >> 8, __line_cursor & 0xFF);
    return true;
}

// The keys waiting when a break ends the line go with it: the buffer up to the break's
// 0000h word, or all of it when there is none (a Ctrl-C, or the word was read).
void drop_keys_before_break() {
    uint16_t k = 0;
    while (bios::key_available(&k)) {
        bios::read_key();
        if (k == 0x0000) return;
    }
}

}  // namespace

uint8_t read_char_noecho(bool check) {
    const bool notice = check && !detail::in_handler();
    for (;;) {
        if (pending_scan >= 0) {
            const uint8_t s = static_cast<uint8_t>(pending_scan);
            pending_scan = -1;
            return s;
        }
        if (notice) check_break();
        const uint16_t k = bios::read_key();
        if (k == 0x0000) {
            if (notice) {
                check_break();
                continue;
            }
            bios::take_break();
            if (detail::in_handler()) continue;
            pending_scan = 0;
            return 0;
        }
        const uint8_t ascii = k & 0xFF, scan = k >> 8;
        if (notice && ascii == 0x03) {
            bios::push_break();
            check_break();
            continue;
        }
        if (ascii == 0 || (ascii == 0xE0 && scan != 0)) {
            pending_scan = scan;
            return 0;
        }
        return ascii;
    }
}

bool char_ready() {
    if (pending_scan >= 0) return true;
    uint16_t k;
    if (bios::key_available(&k) && k == 0x0000) {
        if (detail::in_handler())
            bios::take_break();
        else
            check_break();
    }
    return bios::key_available();
}

bool read_line(LineBuffer& buffer) {
    const int max = buffer.max < 1 ? 1 : (buffer.max > 254 ? 254 : buffer.max);
    uint8_t* t = real_dos::transfer() + detail::kDataOffset;
    for (;;) {
        // DOS's buffer: its size (the CR counted), the template's length, the template
        // and its CR, which F1-F3 copy from.
        t[0] = static_cast<uint8_t>(max + 1);
        const size_t kept =
            buffer.text.size() < static_cast<size_t>(max) ? buffer.text.size() : static_cast<size_t>(max);
        t[1] = static_cast<uint8_t>(kept);
        std::memcpy(t + 2, buffer.text.data(), kept);
        t[2 + kept] = '\r';
        if (dos_line_input()) {
            // "^C" where the break found the line, the program's handler; when it lets
            // the program go on, the line starts again on the new row (or ends).
            drop_keys_before_break();
            check_break();
            if (buffer.end_at_break) return false;
            continue;
        }
        const bool broke = real_dos::break_flag();
        if (broke && !detail::in_handler()) check_break();
        if (broke && buffer.end_at_break) return false;
        buffer.text.assign(reinterpret_cast<const char*>(t + 2), t[1]);
        return true;
    }
}

}  // namespace dos
