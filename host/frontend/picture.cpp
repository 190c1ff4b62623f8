// Drawing video memory into a picture, cell by cell, through the attribute decoding that
// the terminal uses too (cell_style).
#include "host/frontend/picture.h"

#include "host/frontend/colours.h"
#include "host/frontend/font.h"
#include "interface/bios/bios_data_area.h"

namespace frontend {
namespace {

constexpr int kCols = 80, kRows = 25, kCellW = 8, kCellH = 16;

void put(Picture& p, int x, int y, uint32_t rgb) {
    uint8_t* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
    px[0] = static_cast<uint8_t>(rgb >> 16);
    px[1] = static_cast<uint8_t>(rgb >> 8);
    px[2] = static_cast<uint8_t>(rgb);
}

// A scan line of the adapter's own cell (8 lines on colour adapters, 14 on the
// monochrome one) as a line of the 16-line cell.
int scaled_line(int line, bool mono, bool last) {
    int height = mono ? 14 : 8;
    line &= 0x1F;
    if (line >= height) line = height - 1;
    return last ? (line + 1) * kCellH / height - 1 : line * kCellH / height;
}

}  // namespace

uint32_t vga_rgb(uint8_t colour) {
    static constexpr uint32_t kPalette[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    return kPalette[colour & 0x0F];
}

CursorLook cursor_look(const uint8_t* bda) {
    CursorLook c;
    c.column = bda[machine::bda::kCursorColumn];
    c.row = bda[machine::bda::kCursorRow];
    c.start = bda[machine::bda::kCursorStart];
    c.end = bda[machine::bda::kCursorEnd];
    c.visible = (c.start & machine::bda::kCursorHidden) == 0;
    return c;
}

Picture screen_picture(const uint8_t* video, const CursorLook& cursor, bool mono) {
    Picture p;
    p.width = kCols * kCellW;
    p.height = kRows * kCellH;
    p.rgb.assign(static_cast<size_t>(p.width) * p.height * 3, 0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            uint8_t ch = video[(r * kCols + c) * 2];
            CellStyle s = cell_style(video[(r * kCols + c) * 2 + 1], mono);
            uint32_t fg = vga_rgb(s.fg), bg = vga_rgb(s.bg);
            const uint8_t* glyph = kFont8x16[ch];
            for (int y = 0; y < kCellH; ++y) {
                uint8_t bits = glyph[y];
                if (s.underline && y == kCellH - 2) bits = 0xFF;
                for (int x = 0; x < kCellW; ++x)
                    put(p, c * kCellW + x, r * kCellH + y, (bits & (0x80 >> x)) ? fg : bg);
            }
        }
    if (cursor.visible && cursor.row >= 0 && cursor.row < kRows && cursor.column >= 0 &&
        cursor.column < kCols) {
        int first = scaled_line(cursor.start, mono, false), last = scaled_line(cursor.end, mono, true);
        CellStyle s = cell_style(video[(cursor.row * kCols + cursor.column) * 2 + 1], mono);
        uint32_t colour = vga_rgb(s.fg);
        // A start line after the end line draws nothing, as on the adapter.
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < kCellW; ++x)
                put(p, cursor.column * kCellW + x, cursor.row * kCellH + y, colour);
    }
    return p;
}

}  // namespace frontend
