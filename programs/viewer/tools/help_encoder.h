// Encoding of help files for the viewer: see programs/viewer/help_format.h for the format.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace helpenc {

// Splits a plain text as the viewer splits a plain file: a carriage return or a line
// feed ends a line, the character after a carriage return is dropped, a last line
// without a line end counts, and a line end at the very end adds no empty line.
std::vector<std::string> split_lines(std::string_view text);

// The width of a line on the viewer's screen (a tab is 8 blanks).
std::size_t shown_width(std::string_view line);

// One encoded line: its key byte, its stored characters and the end-of-line byte.
// `seed` varies the key from line to line.
std::string encode_line(std::string_view line, unsigned seed);

// Encodes every line of a plain text. Returns false, with `error` set, for a text the
// viewer would refuse as too wide.
bool encode(std::string_view text, std::string& out, std::string& error);

}  // namespace helpenc
