// Helpers of the viewer's tests: a machine with the viewer installed, and the rows and
// attributes of the viewer screen as a user sees them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interface/text/text.h"
#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace viewer_test {

inline constexpr std::string_view kViewer = "C:\\ORVALDOS\\$VIEWER$.EXE";

inline const std::string kKeyLine =
    "  ↓ ↑ ← →=MOVE │ F1=HELP │ F2=FILE TOP  │ F3=FILE BOTTOM │ F9=PRINT │ F10=EXIT  ";

struct ViewerMachine : harness::Machine {
    ViewerMachine() { install_program("$VIEWER$.EXE", kViewer); }
    harness::Result view(std::string_view args, std::string_view keys) {
        return run(std::string(kViewer) + " " + std::string(args), keys);
    }
};

using harness::glyphs;
using harness::repeat;

inline std::string right(long value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// Row 24 with its read-out.
inline std::string readout(long top, long bottom, long n, int column) {
    return "╚══ Viewing Lines: " + right(top, 4) + " to " + right(bottom, 4) + " of " + right(n, 4) +
           " ═ Columns: " + right(column, 3) + " to " + right(column + 78, 3) + " " + repeat("═", 17) + "╝";
}

// A text row holding a line of the file (ASCII, or UTF-8 as the screen shows code page
// 437): padded, with `<` in column 80, or `+` over the 80th character when the piece
// fills the row.
inline std::string line_row(std::string_view piece) {
    std::string row(piece);
    const std::size_t n = glyphs(row);
    if (n >= 80) {
        std::size_t cut = 0, seen = 0;
        while (seen < 79) {
            ++cut;
            while (cut < row.size() && (static_cast<unsigned char>(row[cut]) & 0xC0) == 0x80) ++cut;
            ++seen;
        }
        return row.substr(0, cut) + "+";
    }
    return row + std::string(79 - n, ' ') + "<";
}

inline const std::string kEmptyRow(80, ' ');

// Attribute hex of a row from runs of (attribute, cells).
inline std::string attr_runs(std::initializer_list<std::pair<int, int>> runs) {
    std::string out;
    char buffer[3];
    for (auto [attr, count] : runs)
        for (int i = 0; i < count; ++i) {
            std::snprintf(buffer, sizeof buffer, "%02X", attr);
            out += buffer;
        }
    return out;
}

inline std::string row_attrs(const harness::Frame& f, int row) {
    return machine::ascii_upper(f.attributes.at(row - 1));
}

// Colour attributes of row 24 (the numbers but the total in light magenta).
inline std::string readout_attrs() {
    return attr_runs({{0x1B, 19},
                      {0x1D, 4},
                      {0x1B, 4},
                      {0x1D, 4},
                      {0x1B, 20},
                      {0x1D, 3},
                      {0x1B, 4},
                      {0x1D, 3},
                      {0x1B, 19}});
}

// Lines "Line 001" ... joined with CR LF, each ended.
inline std::string numbered_lines(int n) {
    std::string text;
    char buffer[32];
    for (int i = 1; i <= n; ++i) {
        std::snprintf(buffer, sizeof buffer, "Line %03d\r\n", i);
        text += buffer;
    }
    return text;
}

}  // namespace viewer_test
