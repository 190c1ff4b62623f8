// Screen services of the window kit: saving the screen, the cursor, the monochrome
// mapping and the keys.
#include "interface/winkit/screen.h"

#include <cctype>
#include <cstring>

#include "interface/bios/bios.h"
#include "interface/winkit/window.h"

namespace winkit {
namespace {

bool g_mono = false;
constexpr int kCells = bios::kRows * bios::kCols;

}  // namespace

void init() { g_mono = bios::video_mode() == 7; }

void shutdown() { close_all_windows(); }

void set_monochrome(bool on) { g_mono = on; }
bool monochrome() { return g_mono; }

uint8_t map_attr(uint8_t attr) {
    if (!g_mono) return attr;
    uint8_t blink = attr & 0x80;
    int bg = (attr >> 4) & 0x07;
    int fg = attr & 0x0F;
    if (fg == bg) return blink;
    if (bg == 7) return static_cast<uint8_t>(blink | 0x70);
    return static_cast<uint8_t>(blink | ((fg & 0x08) ? 0x0F : 0x07));
}

SavedScreen save_screen() {
    SavedScreen s;
    const uint8_t* video = bios::video_memory();
    s.cells.assign(video, video + kCells * 2);
    bios::get_cursor(s.row, s.col);
    bios::get_cursor_shape(s.shape_start, s.shape_end);
    return s;
}

void restore_screen(const SavedScreen& saved) {
    if (saved.cells.size() == static_cast<size_t>(kCells * 2)) {
        std::memcpy(bios::video_memory(), saved.cells.data(), saved.cells.size());
        bios::video_changed();
    }
    bios::set_cursor_shape(saved.shape_start, saved.shape_end);
    bios::set_cursor(saved.row, saved.col);
}

void hide_cursor() {
    uint8_t start, end;
    bios::get_cursor_shape(start, end);
    bios::set_cursor_shape(static_cast<uint8_t>(start | 0x20), end);
}

void show_cursor() {
    uint8_t start, end;
    bios::get_cursor_shape(start, end);
    start &= static_cast<uint8_t>(~0x20);
    // A shape with no visible scan lines stands for none: the mode's underline cursor.
    if ((start & 0x1F) > 0x0F) {
        bool mono = bios::video_mode() == 7;
        start = mono ? 11 : 6;
        end = mono ? 12 : 7;
    }
    bios::set_cursor_shape(start, end);
}

bool cursor_shown() { return bios::cursor_visible(); }

char key_upper(uint16_t key) { return static_cast<char>(std::toupper(key_char(key))); }

// A Ctrl-Break gives the BIOS's 0000h word and leaves the break pending for DOS, which
// would echo "^C" over the windows at its next call and then end the program or ask
// its handler. The kit takes the break at once and waits on: a break changes nothing.
uint16_t read_key() {
    for (;;) {
        const uint16_t key = bios::read_key();
        if (key != 0x0000) return key;
        bios::take_break();
    }
}

void discard_typed_keys() {
    while (bios::key_available()) bios::read_key();
    bios::take_break();
}

uint16_t screen_cell(int row, int col) {
    if (row < 0 || row >= bios::kRows || col < 0 || col >= bios::kCols) return 0;
    const uint8_t* p = bios::video_memory() + (row * bios::kCols + col) * 2;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void set_screen_cell(int row, int col, uint16_t cell) {
    if (row < 0 || row >= bios::kRows || col < 0 || col >= bios::kCols) return;
    uint8_t* p = bios::video_memory() + (row * bios::kCols + col) * 2;
    p[0] = static_cast<uint8_t>(cell & 0xFF);
    p[1] = static_cast<uint8_t>(cell >> 8);
    bios::video_changed();
}

}  // namespace winkit
