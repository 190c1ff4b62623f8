// The character a host terminal draws for a screen byte.
#pragma once

#include <cstdint>

#include "interface/bios/charset.h"

namespace frontend {

// Code page 437's glyph, except that 0xFF (a no-break space) is drawn as a plain blank:
// not every terminal draws U+00A0.
inline char32_t screen_glyph(uint8_t byte) { return byte == 0xFF ? U' ' : bios::cp437_to_unicode(byte); }

}  // namespace frontend
