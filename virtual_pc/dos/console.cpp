// Console character services (INT 21h/07h, 08h, 0Bh; 02h and the text output are
// interface/dos/console_forms.cpp's) and the CON device; the line input of 0Ah and of
// CON reads is in line_input.cpp.
// Output goes to the screen through BIOS teletype, with tabs expanded to the next
// multiple of eight columns as DOS's console driver does.
#include <cstring>

#include "interface/bios/bios.h"
#include "virtual_pc/dos/internal.h"

namespace dos::detail {

namespace {
int pending_scan = -1;  // second half of an extended key
std::string con_pending;  // the rest of a line read from CON

// One key, Ctrl-Break and Ctrl-C handled as DOS does when `check` is set. Inside the
// program's critical-error or Ctrl-Break handler DOS takes no notice of a break: it is
// dropped, and the handler's question goes on waiting for its answer (a break at the
// abort offer does not ask a second time); Ctrl-C is then an ordinary key.
uint8_t next_key(bool check) {
    const bool notice = check && !in_handler();
    while (true) {
        if (pending_scan >= 0) {
            uint8_t s = static_cast<uint8_t>(pending_scan);
            pending_scan = -1;
            return s;
        }
        if (notice) dos::check_break();
        uint16_t k = bios::read_key();
        if (k == 0x0000) {
            if (notice) {
                state().break_pending = 1;
                dos::check_break();
                continue;
            }
            drop_break();
            // A read that does not check (07h) gets the break's 0000h word as a key, 0
            // and then 0; inside a handler the break is not a key at all.
            if (in_handler()) continue;
            pending_scan = 0;
            return 0;
        }
        uint8_t ascii = k & 0xFF, scan = k >> 8;
        if (notice && ascii == 0x03) {
            state().break_pending = 1;
            dos::check_break();
            continue;
        }
        if (ascii == 0 || (ascii == 0xE0 && scan != 0)) {
            pending_scan = scan;
            return 0;
        }
        return ascii;
    }
}

void echo(std::string_view s) { console_out(s.data(), s.size()); }

}  // namespace

void console_out(const void* data, size_t n) {
    std::string_view text(static_cast<const char*>(data), n);
    while (!text.empty()) {
        const size_t tab = text.find('\t');
        bios::teletype_run(text.substr(0, tab));
        if (tab == std::string_view::npos) return;
        int row, col;
        bios::get_cursor(row, col);
        do {
            bios::teletype(' ');
            ++col;
        } while (col % 8 != 0 && col < bios::kCols);
        text.remove_prefix(tab + 1);
    }
}

int con_read(void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    if (count == 0) return OK;
    if (con_pending.empty()) {
        con_pending = line_input(126);
        echo("\n");
        con_pending += "\r\n";
    }
    uint32_t n = count < con_pending.size() ? count : static_cast<uint32_t>(con_pending.size());
    std::memcpy(buffer, con_pending.data(), n);
    con_pending.erase(0, n);
    done = n;
    return OK;
}

}  // namespace dos::detail

namespace dos {

uint8_t read_char_noecho(bool check_break) {
    detail::ServiceEntry entry(check_break);
    return detail::next_key(check_break);
}

bool char_ready() {
    detail::ServiceEntry entry;
    if (detail::pending_scan >= 0) return true;
    uint16_t k;
    if (bios::key_available(&k) && k == 0x0000) {
        if (detail::in_handler()) {
            detail::drop_break();  // a handler's question takes no notice of a break
        } else {
            detail::state().break_pending = 1;
            dos::check_break();  // takes the break words out of the buffer
        }
    }
    return bios::key_available();
}

}  // namespace dos
