// The key summary box (F1), drawn over the text rows until a key is pressed.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "programs/viewer/viewer.h"

namespace viewer {

namespace {

constexpr std::array<std::string_view, 16> kSummary = {
    "     ** CURSOR CONTROLS **        ║       ** FUNCTION KEYS **       ",
    "  →        - Move cursor right    ║   F1   - Show this help         ",
    "  ←        - Move cursor left     ║   F2   - Jump to top of file    ",
    "  ↑        - Move cursor up       ║   F3   - Jump to end of file    ",
    "  ↓        - Move cursor down     ║   F9   - Print file on printer  ",
    "                                  ║   F10  - Exit file viewer       ",
    " ** ADDITIONAL CURSOR CONTROLS ** ║                                 ",
    " Home      - Jump to line start   ║                                 ",
    " End       - Jump to line end     ║                                 ",
    " PgUp      - Page up              ║                                 ",
    " PgDn      - Page down            ║                                 ",
    " Ctrl-Home - Jump to top of file  ║                                 ",
    " Ctrl-End  - Jump to end of file  ║                                 ",
    "                                  ║                                 ",
    "                    ╔═════════════╩═════════════╗                   ",
    "                    ║ Press Any Key To Continue ║                   ",
};

constexpr bool all_68_wide() {
    for (std::string_view line : kSummary)
        if (glyph_count(line) != 68) return false;
    return true;
}
static_assert(all_68_wide());

constexpr int kLeft = 5;
constexpr int kTop = 5;

// A border of 70 characters: the corners, and double bars with some replaced by a tee.
std::string border(std::string_view left, std::string_view right, std::string_view tee,
                   std::initializer_list<int> tee_positions) {
    std::string line = cp437(left) + std::string(68, '\xCD');
    for (int position : tee_positions) line[position - 1] = cp437(tee)[0];
    return line + cp437(right);
}

}  // namespace

void show_key_summary() {
    hide_cursor();
    put_text(kTop, kLeft, border("╔", "╗", "╦", {36}), v.attr.box);
    const std::string bar = cp437("║");
    for (std::size_t i = 0; i < kSummary.size(); ++i)
        put_text(kTop + 1 + static_cast<int>(i), kLeft, bar + cp437(kSummary[i]) + bar, v.attr.box);
    put_text(kTop + 17, kLeft, border("╚", "╝", "╩", {22, 50}), v.attr.box);

    const uint16_t key = bios::read_key();
    while (bios::key_available()) bios::read_key();
    if (key == 0) {
        // Ctrl-Break closed the box: let DOS take the pending break now, so that the
        // key loop does not see it again as a key of its own. DOS echoes "^C" at the
        // hidden cursor on row 1, which the frame covers again.
        dos::check_break();
        bios::set_cursor(0, 0);
        draw_frame();
    }
}

}  // namespace viewer
