// The 8 x 16 VGA-style glyphs of the screen pictures, indexed by screen byte (code
// page 437): one byte per pixel row, the leftmost pixel in the high bit. Made at build
// time by make_font from a Debian console font.
#pragma once

#include <cstdint>

namespace frontend {

extern const uint8_t kFont8x16[256][16];

}  // namespace frontend
