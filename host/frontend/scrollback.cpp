// Final-screen text for the scroll-back.
#include "host/frontend/scrollback.h"

#include "host/frontend/colours.h"
#include "host/frontend/glyph.h"

namespace frontend {
namespace {

constexpr int kRows = 25, kCols = 80;

bool blank_char(uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// A cell that shows nothing: a blank (or an invisible character) on black.
bool empty_cell(const uint8_t* video, int row, int col, bool mono) {
    const uint8_t* cell = video + (row * kCols + col) * 2;
    CellStyle s = cell_style(cell[1], mono);
    if (s.bg != 0 || s.underline) return false;
    return blank_char(cell[0]) || s.fg == 0;
}

std::string sgr(const CellStyle& s) {
    std::string out = "\x1b[0";
    int fg = ansi_colour(s.fg);
    out += s.fg >= 8 ? ";" + std::to_string(90 + fg) : ";" + std::to_string(30 + fg);
    out += ";" + std::to_string(40 + ansi_colour(s.bg));
    if (s.blink) out += ";5";
    if (s.underline) out += ";4";
    out += "m";
    return out;
}

}  // namespace

std::string scrollback_text(const uint8_t* video, bool mono) {
    int last_row = -1;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (!empty_cell(video, r, c, mono)) last_row = r;
    std::string out;
    for (int r = 0; r <= last_row; ++r) {
        int end = kCols;
        while (end > 0 && empty_cell(video, r, end - 1, mono)) --end;
        bool first = true;
        CellStyle current;
        for (int c = 0; c < end; ++c) {
            const uint8_t* cell = video + (r * kCols + c) * 2;
            CellStyle s = cell_style(cell[1], mono);
            if (first || !(s == current)) {
                out += sgr(s);
                current = s;
                first = false;
            }
            bios::append_utf8(out, screen_glyph(cell[0]));
        }
        out += "\x1b[0m\n";
    }
    return out;
}

}  // namespace frontend
