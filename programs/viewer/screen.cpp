// Screen output straight into video memory, as character and attribute pairs, with
// the retrace wait that keeps a CGA free of snow.
#include <string>
#include <string_view>

#include "interface/bios/bios.h"
#include "programs/viewer/viewer.h"

namespace viewer {

namespace {

constexpr uint16_t kStatusPort = 0x3DA;
constexpr uint8_t kDisplayInactive = 0x01;  // horizontal or vertical retrace
constexpr uint8_t kVerticalRetrace = 0x08;
// A status port that never changes must not hang the viewer.
constexpr int kMaxStatusReads = 100000;

// Returns when a cell may be written: at once during a vertical retrace; otherwise at
// the start of the next horizontal retrace (or a vertical one seen meanwhile).
void wait_for_retrace() {
    uint8_t status = bios::in_port(kStatusPort);
    if (status & kVerticalRetrace) return;
    int reads = 0;
    while ((status & kDisplayInactive) && reads++ < kMaxStatusReads) {
        status = bios::in_port(kStatusPort);
        if (status & kVerticalRetrace) return;
    }
    while (!(status & kDisplayInactive) && reads++ < kMaxStatusReads) status = bios::in_port(kStatusPort);
}

}  // namespace

void choose_video() {
    const bool mono = bios::video_mode() == 7;
    v.attr = mono ? kMonoAttributes : kColourAttributes;
    v.retrace_wait = !mono && !bios::ega_present();
}

void put_text(int row, int column, std::string_view text, uint8_t attr) {
    if (row < 1 || row > bios::kRows || column < 1) return;
    uint8_t* memory = bios::video_memory();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int col = column + static_cast<int>(i);
        if (col > bios::kCols) break;
        const int cell = ((row - 1) * bios::kCols + (col - 1)) * 2;
        if (v.retrace_wait) wait_for_retrace();
        memory[cell] = static_cast<uint8_t>(text[i]);
        memory[cell + 1] = attr;
    }
    bios::video_changed();
}

// Right-aligned in `width` characters; a longer number runs on to the right.
void put_number(int row, int column, int width, long value, uint8_t attr) {
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    put_text(row, column, digits, attr);
}

void clear_screen() {
    bios::scroll_up(0, 0, bios::kRows - 1, bios::kCols - 1, 0, 0x07);
    bios::set_cursor(0, 0);
}

void hide_cursor() { bios::set_cursor_shape(0x20, 0x20); }

}  // namespace viewer
