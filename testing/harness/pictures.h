// Screens of test runs as PNG pictures: what a failed screen check saw and what it
// expected, written beside the test log (the CTest log directory of the build,
// Testing/Temporary) so that a failure can be looked at rather than read cell by cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testing/harness/harness.h"

namespace harness {

// Writes a frame's screen (colour adapter, the frame's cursor) as a PNG file.
bool write_frame_png(const Frame& frame, const std::string& path);

// The frame with row `row` (1-based) replaced from `column` on by `text` (UTF-8, one
// code point a cell) in the attributes `attrs` (one for each byte of `text`; a
// character takes the attribute of its first byte).
Frame with_row_text(const Frame& frame, int row, int column, std::string_view text,
                    const std::vector<uint8_t>& attrs);

// The path for a picture of the running test: the log directory, then
// "SUITE.TEST.WHAT.png".
std::string failure_picture_path(std::string_view test_name, std::string_view what);

}  // namespace harness
