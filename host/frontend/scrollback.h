// The final screen of a session as text with ANSI colour sequences, printed after the
// front end has given the terminal back so that it stays in the scroll-back.
#pragma once

#include <cstdint>
#include <string>

namespace frontend {

// Rows of the 80 x 25 screen in `video` up to the last one that is not blank (a blank
// row holds only blanks on a black background), each row without its blank tail and
// ended by a colour reset and a line feed. Empty when the whole screen is blank.
std::string scrollback_text(const uint8_t* video, bool mono);

}  // namespace frontend
