// Attribute decoding for the colour and the monochrome adapter.
#include "host/frontend/colours.h"

namespace frontend {

CellStyle cell_style(uint8_t a, bool mono) {
    CellStyle s;
    s.blink = (a & 0x80) != 0;
    if (!mono) {
        s.fg = a & 0x0F;
        s.bg = (a >> 4) & 0x07;
        return s;
    }
    // The monochrome adapter knows a few combinations: foreground 0 on background 7 is
    // reverse video, 0 on 0 shows nothing, 1 on 0 is underlined, anything else is the
    // normal green-grey; bit 3 makes the foreground intense.
    uint8_t fg = a & 0x07, bg = (a >> 4) & 0x07;
    bool intense = (a & 0x08) != 0;
    if (fg == 0 && bg == 7) {
        s.fg = 0;
        s.bg = 7;
    } else if (fg == 0 && bg == 0) {
        s.fg = 0;
        s.bg = 0;
    } else {
        s.fg = intense ? 15 : 7;
        s.bg = 0;
        s.underline = fg == 1 && bg == 0;
    }
    return s;
}

int ansi_colour(uint8_t pc) {
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsi[pc & 7];
}

}  // namespace frontend
