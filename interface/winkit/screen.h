// The window kit's screen services: the whole screen saved and put back, the cursor
// shown and hidden, the monochrome mapping of attributes, and the keys.
//
// Rows and columns are 0-based screen positions, as the BIOS counts them. Attributes are
// PC text attributes (background in the high half, foreground in the low half, bit 7
// blink); every attribute the kit draws with goes through map_attr first.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace winkit {

// Starts the kit: monochrome mapping on when the screen is in mode 7. Every window is
// closed by shutdown(), as are windows still open when the program ends.
void init();
void shutdown();

// Monochrome mapping: when on, every attribute the kit draws with becomes one a
// monochrome display shows: on a light grey background, reverse video (70h); on any
// other background, normal (07h) or, for an intense foreground, bright (0Fh); a
// foreground like its background, nothing visible (00h). Blink is kept.
void set_monochrome(bool on);
bool monochrome();
uint8_t map_attr(uint8_t attr);

// The whole screen (every cell, character and attribute), the cursor position and the
// cursor shape.
struct SavedScreen {
    std::vector<uint8_t> cells;
    int row = 0, col = 0;
    uint8_t shape_start = 6, shape_end = 7;
};
SavedScreen save_screen();
void restore_screen(const SavedScreen& saved);

// The cursor: hidden by bit 5 of the shape's start line; shown again with the shape it
// had, or the mode's normal shape when it had none.
void hide_cursor();
void show_cursor();
bool cursor_shown();

// Keys, as the BIOS keyboard service gives them: scan code << 8 | character.
inline constexpr uint16_t kKeyEnter = 0x1C0D, kKeyEsc = 0x011B, kKeyTab = 0x0F09, kKeyBackspace = 0x0E08,
                          kKeyUp = 0x4800, kKeyDown = 0x5000, kKeyLeft = 0x4B00, kKeyRight = 0x4D00,
                          kKeyHome = 0x4700, kKeyEnd = 0x4F00, kKeyPgUp = 0x4900, kKeyPgDn = 0x5100,
                          kKeyIns = 0x5200, kKeyDel = 0x5300, kKeyF1 = 0x3B00;
// The character of a key word (its low byte), and its letter folded to upper case.
inline uint8_t key_char(uint16_t key) { return static_cast<uint8_t>(key & 0xFF); }
char key_upper(uint16_t key);
// Waits for a key (BIOS service 00h). A Ctrl-Break is taken here, before DOS could
// echo it or act on it, and the wait goes on: every key wait of the kit (menus, fields,
// questions) ignores breaks, and this never returns the break's 0000h word.
uint16_t read_key();
// Throws away the keys already typed, and a break typed with them.
void discard_typed_keys();

// Cells written straight into video memory, attributes as given (no mapping).
uint16_t screen_cell(int row, int col);  // character | attribute << 8
void set_screen_cell(int row, int col, uint16_t cell);

}  // namespace winkit
