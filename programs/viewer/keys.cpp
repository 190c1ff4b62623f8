// The key loop: a status update before every key, then the key's action.
#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "programs/viewer/viewer.h"

namespace viewer {

namespace {

enum Scan : uint8_t {
    SCAN_F1 = 0x3B,
    SCAN_F2 = 0x3C,
    SCAN_F3 = 0x3D,
    SCAN_F9 = 0x43,
    SCAN_F10 = 0x44,
    SCAN_HOME = 0x47,
    SCAN_UP = 0x48,
    SCAN_PGUP = 0x49,
    SCAN_LEFT = 0x4B,
    SCAN_RIGHT = 0x4D,
    SCAN_END = 0x4F,
    SCAN_DOWN = 0x50,
    SCAN_PGDN = 0x51,
    SCAN_CTRL_END = 0x75,
    SCAN_CTRL_PGDN = 0x76,
    SCAN_CTRL_HOME = 0x77,
    SCAN_CTRL_PGUP = 0x84,
};

constexpr uint8_t kEsc = 27;
constexpr uint8_t kCtrlD = 4;
constexpr uint8_t kCtrlE = 5;

void to_file_top() {
    v.column = 1;
    v.current = 1;
    v.top = 1;
}

void to_file_bottom() {
    const int n = line_count();
    v.current = n;
    if (n > kPageStep) v.top = n - kPageStep;
}

void page_up() {
    if (v.top > kPageStep) {
        v.top -= kPageStep;
        v.current -= kPageStep;
    } else {
        v.top = 1;
        v.current = 1;
    }
}

void page_down() {
    const int n = line_count();
    if (n - 2 * kPageStep - 2 >= v.top) {
        v.top += kPageStep;
        v.current += kPageStep;
    } else if (n > kPageStep) {
        v.current = v.current - v.top + n - kPageStep;
        v.top = n - kPageStep;
    }
}

void unlisted_key() {
    console_beep();
    draw_frame();
}

void extended_key(uint8_t scan) {
    const int n = line_count();
    switch (scan) {
        case SCAN_F10: leave();
        case SCAN_F1: show_key_summary(); break;
        case SCAN_F9:
            print_file();
            draw_frame();
            break;
        case SCAN_F2:
        case SCAN_CTRL_HOME:
        case SCAN_CTRL_PGUP: to_file_top(); break;
        case SCAN_F3:
        case SCAN_CTRL_END:
        case SCAN_CTRL_PGDN: to_file_bottom(); break;
        case SCAN_UP:
            if (v.current > 1) v.current = v.top - 1;
            break;
        case SCAN_DOWN:
            if (v.current < n) v.current = v.top + kTextRows;
            break;
        case SCAN_PGUP: page_up(); break;
        case SCAN_PGDN: page_down(); break;
        case SCAN_HOME: v.column = 1; break;
        case SCAN_END: v.column = kMaxColumn; break;
        case SCAN_RIGHT: v.column += kColumnStep; break;
        case SCAN_LEFT:
            if (v.column > kColumnStep) v.column -= kColumnStep;
            break;
        default: unlisted_key(); break;
    }
}

void control_key(uint8_t code) {
    switch (code) {
        case kEsc: leave();
        case kCtrlD:
            if (v.top > 1) {
                --v.top;
                --v.current;
            }
            break;
        case kCtrlE:
            if (line_count() + kPageStep > v.top) {
                ++v.top;
                ++v.current;
            }
            break;
        default: unlisted_key(); break;
    }
}

}  // namespace

void key_loop() {
    for (;;) {
        update_status();
        const uint16_t key = bios::read_key();
        const auto code = static_cast<uint8_t>(key & 0xFF);
        if (code >= 32) continue;
        if (key == 0) {
            // Ctrl-Break: let DOS deal with the pending break now (it echoes "^C" at
            // the hidden cursor, which the redraw covers), then beep like any other
            // unlisted key.
            dos::check_break();
            bios::set_cursor(0, 0);
        }
        if (code == 0)
            extended_key(static_cast<uint8_t>(key >> 8));
        else
            control_key(code);
    }
}

}  // namespace viewer
