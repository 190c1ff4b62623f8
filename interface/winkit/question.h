// Single-key questions in a window.
#pragma once

#include <cstdint>
#include <string_view>

#include "interface/winkit/window.h"

namespace winkit {

// Shows `shown` (the default answer) at the window's cursor in `attr`, with the cursor
// on it, and waits for a key among `valid` (letters in either case; other keys are
// ignored). Enter answers `shown`; Esc answers `on_escape`, or, when that is 0, ends
// the question with kKeyEsc's character (1Bh) and shows nothing. The answer, upper
// case, is written over the default; the window's cursor stays on it.
char ask_key(Window& window, std::string_view valid, char shown, uint8_t attr, char on_escape = 0);

// Waits for any key and returns it.
uint16_t wait_any_key();

}  // namespace winkit
