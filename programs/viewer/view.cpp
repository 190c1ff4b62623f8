// The viewer screen: the frame with its title, read-out and key line, the 22 text
// rows, and the status update made before every key.
#include <algorithm>
#include <string>
#include <string_view>

#include "programs/viewer/viewer.h"

namespace viewer {

namespace {

constexpr std::string_view kBottomFrame =
    "╚══ Viewing Lines:      to      of      ═ Columns:     to     ═════════════════╝";
constexpr std::string_view kKeyLine =
    "  ↓ ↑ ← →=MOVE │ F1=HELP │ F2=FILE TOP  │ F3=FILE BOTTOM │ F9=PRINT │ F10=EXIT  ";
static_assert(glyph_count(kBottomFrame) == 80);
static_assert(glyph_count(kKeyLine) == 80);

constexpr int kTitleCutColumn = 68;  // row 1, columns 68 to 78 are always frame

const char kDoubleBar = '\xCD';

std::string top_frame() { return cp437("╔") + std::string(78, kDoubleBar) + cp437("╗"); }

// The piece of a line shown from the view's column, and its attribute.
struct Row {
    std::string text;  // 80 characters
    uint8_t attr;
};

Row text_row(int line_number) {
    const int n = line_count();
    const std::string_view line = line_number <= n ? line_text(line_number) : std::string_view();
    Row row{std::string(), v.attr.text};
    std::size_t start = static_cast<std::size_t>(v.column - 1);
    if (!line.empty()) {
        const auto first = static_cast<uint8_t>(line[0]);
        if (first == kFirstMarker || first == kSecondMarker) {
            row.attr = first == kFirstMarker ? v.attr.first_marker : v.attr.second_marker;
            ++start;
        }
    }
    if (start < line.size()) row.text = line.substr(start, 80);
    const bool full = row.text.size() == 80;
    row.text.resize(80, ' ');
    if (full)
        row.text[79] = '+';
    else if (line_number <= n)
        row.text[79] = '<';
    return row;
}

}  // namespace

void draw_frame() {
    put_text(24, 1, cp437(kBottomFrame), v.attr.frame);
    put_text(1, 1, top_frame(), v.attr.frame);

    const std::string title =
        v.help_mode ? std::string(12, ' ') + v.topic : std::string(9, ' ') + v.display_name + " ";
    const int c = 42 - static_cast<int>(title.size()) / 2;
    put_text(1, c, title, v.attr.title);
    put_text(25, 1, cp437(kKeyLine), v.attr.key_line);
    put_text(1, c - 1, v.help_mode ? " HELP TOPIC: " : " VIEWING: ", v.attr.label);
}

void draw_text_rows() {
    for (int r = 0; r < kTextRows; ++r) {
        const Row row = text_row(v.top + r);
        put_text(kFirstTextRow + r, 1, row.text, row.attr);
    }
}

void update_status() {
    const int n = line_count();
    v.current = std::clamp(v.current, 1, n);
    v.column = std::clamp(v.column, 1, kMaxColumn);
    if (v.current < v.top) v.top = v.current;
    if (v.top + kPageStep < v.current) v.top = v.current - kPageStep;

    draw_text_rows();
    put_text(1, kTitleCutColumn, std::string(11, kDoubleBar), v.attr.frame);
    // Each number is right-aligned in its field; a line number of five digits takes
    // the blank after its field.
    put_number(24, 20, 4, v.top, v.attr.number);
    put_number(24, 28, 4, std::min(v.top + kPageStep, n), v.attr.number);
    put_number(24, 36, 4, n, v.attr.frame);
    put_number(24, 52, 3, v.column, v.attr.number);
    put_number(24, 59, 3, v.column + kMaxColumn, v.attr.number);
}

}  // namespace viewer
