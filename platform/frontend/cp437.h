// Code page 437 as Unicode: the glyph a PC text screen shows for each byte, and the
// byte a typed Unicode character stands for.
#pragma once

#include <cstdint>

namespace frontend {

// The character shown for a screen byte (0x00 and 0x20 a blank, 0x01-0x1F the PC's
// symbol glyphs, 0x7F the house, 0xFF a no-break space shown as a blank).
char32_t cp437_to_unicode(uint8_t byte);
// The code page 437 byte for a typed character, or -1 when the code page has none.
int unicode_to_cp437(char32_t ch);

}  // namespace frontend
