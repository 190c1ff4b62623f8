// Cursor shape: saved at start-up, hidden while printing, restored for prompts and at
// the end.
#include "libraries/support/cursor.h"

#include <cstdint>

#include "interface/bios/bios.h"

namespace support {

namespace {
bool saved = false;
uint8_t saved_start = 0;
uint8_t saved_end = 0;
}  // namespace

void save_cursor_shape() {
    bios::get_cursor_shape(saved_start, saved_end);
    saved = true;
}

void hide_cursor() { bios::set_cursor_shape(0x20, 0x20); }

void restore_cursor() {
    if (saved) {
        bios::set_cursor_shape(saved_start, saved_end);
    } else if (bios::video_mode() == 7) {
        // Never saved: give the adapter's normal underline cursor rather than leave it
        // hidden.
        bios::set_cursor_shape(11, 12);
    } else {
        bios::set_cursor_shape(6, 7);
    }
}

}  // namespace support
