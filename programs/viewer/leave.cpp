// Console messages, the keyboard flags and the two ways the viewer ends.
#include <string_view>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "programs/viewer/viewer.h"

namespace viewer {

namespace {

constexpr uint16_t kNumLock = 0x20;
constexpr uint8_t kLightGreyOnBlack = 0x07;

void restore_console() {
    bios::set_cursor_shape(v.cursor_start, v.cursor_end);
    restore_keyboard_state();
}

}  // namespace

void console_write(std::string_view text) { dos::write_string(text); }

void console_beep() { dos::write_char(7); }

// NumLock off while the viewer runs, so that the keypad keys act as cursor keys.
void save_keyboard_state() {
    const uint16_t flags = bios::keyboard_flags();
    v.saved_keyboard_flags = static_cast<uint8_t>(flags & 0xFF);
    bios::set_keyboard_flags(static_cast<uint16_t>(flags & ~kNumLock));
}

void restore_keyboard_state() {
    const uint16_t flags = bios::keyboard_flags();
    bios::set_keyboard_flags(static_cast<uint16_t>((flags & 0xFF00) | v.saved_keyboard_flags));
}

void leave() {
    clear_screen();
    restore_console();
    dos::exit(0);
}

void leave_after_error() {
    int row = 0, column = 0;
    bios::get_cursor(row, column);
    bios::scroll_up(row, 0, bios::kRows - 1, bios::kCols - 1, 0, kLightGreyOnBlack);
    restore_console();
    dos::exit(0);
}

}  // namespace viewer
