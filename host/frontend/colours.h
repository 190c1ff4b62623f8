// How a PC text attribute looks: the colours and effects of one cell, for the colour
// adapter (16 foreground colours, 8 background colours, bit 7 blink) and for the
// monochrome adapter (normal, intense, underlined, reverse, invisible).
#pragma once

#include <cstdint>

namespace frontend {

struct CellStyle {
    uint8_t fg = 7;  // PC colour 0-15 (0 black, 1 blue, ... 7 light grey, 8-15 bright)
    uint8_t bg = 0;  // PC colour 0-7
    bool blink = false;
    bool underline = false;
    bool operator==(const CellStyle&) const = default;
};

CellStyle cell_style(uint8_t attribute, bool mono);

// The ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white) of a PC colour's base hue; PC and ANSI order red and blue the other way round.
int ansi_colour(uint8_t pc_colour);

}  // namespace frontend
