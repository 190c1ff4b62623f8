// The PC's character set, code page 437, as Unicode: the glyph a text screen shows for
// each byte (the ROM font's symbols for 01h-1Fh and 7Fh), the byte a typed Unicode
// character stands for, and UTF-8 text of screen cells and of byte streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bios {

// The character shown for a screen byte (0x00 and 0x20 a blank, 0x01-0x1F the PC's
// symbol glyphs, 0x7F the house, 0xFF the no-break space U+00A0).
char32_t cp437_to_unicode(uint8_t byte);
// The code page 437 byte for a typed character, or -1 when the code page has none.
int unicode_to_cp437(char32_t ch);
// The screen byte that shows a character: unicode_to_cp437, else the byte of one of the
// symbol glyphs of 01h-1Fh and 7Fh; -1 when no byte shows it.
int screen_byte(char32_t ch);
// The code point of the UTF-8 sequence at text[i], advancing i past it (a sequence cut
// short by the end of the text takes what is there).
char32_t next_code_point(std::string_view text, std::size_t& i);
// Code page 437 screen bytes of UTF-8 text (screen_byte of each character), '?' for a
// character that no byte shows: for box and arrow texts written in UTF-8 in the source.
std::string utf8_to_cp437(std::string_view utf8);
// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t cp);
// UTF-8 text of code page 437 bytes written as a stream: bytes below 80h (control
// characters included) stay as they are, the others become their Unicode characters.
std::string cp437_stream_text(std::string_view bytes);

}  // namespace bios
