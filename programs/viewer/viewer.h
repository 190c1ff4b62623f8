// $VIEWER$: a full-screen, read-only viewer for one text file or encoded help file.
//
// The state of a run is global to the program (`v`). Every routine that can fail
// prints its own message and leaves through leave() or leave_after_error(); the
// program always ends with exit code 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interface/bios/charset.h"
#include "interface/crt/huge_buffer.h"

namespace viewer {

// --- Limits and geometry ------------------------------------------------------------
inline constexpr std::size_t kMaxNameLength = 64;  // file name as entered; display name
inline constexpr std::size_t kMaxTopicLength = 60;
inline constexpr std::size_t kMaxRawLine = 255;  // characters kept of one line
inline constexpr std::size_t kMaxLineLength = 156;  // after tab expansion
inline constexpr std::size_t kTabWidth = 8;  // a tab is always 8 blanks
inline constexpr int kFirstTextRow = 2;  // screen rows count from 1
inline constexpr int kLastTextRow = 23;
inline constexpr int kTextRows = 22;
inline constexpr int kPageStep = 21;
inline constexpr int kColumnStep = 7;
inline constexpr int kMaxColumn = 78;
inline constexpr int kBytesPerLine = 176;  // memory reserved per line in the estimate
inline constexpr int kFallbackLineLimit = 1500;
// Line numbers beyond this would run into the words of the read-out.
inline constexpr long kMaxLineLimit = 99999;

inline constexpr uint8_t kFirstMarker = 0xE1;
inline constexpr uint8_t kSecondMarker = 0xE2;

// Screen attributes (background * 16 + foreground) for colour or monochrome.
struct Attributes {
    uint8_t text;
    uint8_t first_marker;
    uint8_t second_marker;
    uint8_t frame;  // frame lines and the total line count
    uint8_t number;  // the other numbers of the read-out
    uint8_t label;  // "HELP TOPIC:" / "VIEWING:"
    uint8_t title;  // topic or file name
    uint8_t key_line;
    uint8_t box;  // key summary and printing boxes
};
inline constexpr Attributes kColourAttributes{0x1F, 0x1E, 0x1D, 0x1B, 0x1D, 0x76, 0x74, 0x70, 0x74};
inline constexpr Attributes kMonoAttributes{0x07, 0x0E, 0x0E, 0x07, 0x07, 0x07, 0x0E, 0x0E, 0x0E};

// One line of the store: a piece of the file's text, or, for a line that held a tab,
// of the expanded text.
struct Line {
    uint32_t offset = 0;
    uint16_t length = 0;
    bool expanded = false;
};

struct Viewer {
    // Screen
    Attributes attr = kColourAttributes;
    bool retrace_wait = false;  // CGA: write each cell during a retrace
    uint8_t cursor_start = 6, cursor_end = 7;
    uint8_t saved_keyboard_flags = 0;

    // The file
    std::string display_name;  // first 64 characters of the full path
    std::string full_path;  // what is opened
    std::string topic;  // help mode only, `*` and `_` already replaced
    bool help_mode = false;
    bool encoded = false;
    // The line store: the file read into one buffer, in which the lines stay where they
    // are (control characters blanked in place, an encoded file decoded in place); only
    // lines with a tab are copied, expanded. N lines; the empty end line is implied.
    crt::HugeBuffer text;
    std::string expanded_text;
    std::vector<Line> lines;

    // View state (line numbers and columns count from 1)
    int top = 1;
    int current = 1;
    int column = 1;

    // Printer (LPT1), opened at start-up
    int printer = -1;
};
extern Viewer v;

inline int line_count() { return static_cast<int>(v.lines.size()); }
// Line `number` (from 1) of the store.
inline std::string_view line_text(int number) {
    const Line& l = v.lines[static_cast<std::size_t>(number - 1)];
    return {(l.expanded ? v.expanded_text.data() : v.text.data()) + l.offset, l.length};
}

// --- start.cpp: arguments -----------------------------------------------------------
bool argument_present(std::string_view argument);
void take_arguments(int argc, char* argv[]);
void start_up(int argc, char* argv[]);

// --- leave.cpp: console messages and the two ways out -------------------------------
void console_write(std::string_view text);
void console_beep();  // BEL written to the console
void save_keyboard_state();
void restore_keyboard_state();
[[noreturn]] void leave();  // F10, Esc, empty answer
[[noreturn]] void leave_after_error();  // keeps the message above the cursor

// --- load.cpp -----------------------------------------------------------------------
long line_limit();
void load_file();
std::string expand_line(std::string_view raw);

// --- screen.cpp: straight into video memory -----------------------------------------
void choose_video();
void put_text(int row, int column, std::string_view cp437, uint8_t attr);
void put_number(int row, int column, int width, long value, uint8_t attr);
void clear_screen();  // attribute 07h, cursor home
void hide_cursor();

// --- view.cpp: frame, text rows, read-out -------------------------------------------
void draw_frame();
void draw_text_rows();
void update_status();

// --- keys.cpp -----------------------------------------------------------------------
[[noreturn]] void key_loop();

// --- summary.cpp --------------------------------------------------------------------
void show_key_summary();

// --- print.cpp ----------------------------------------------------------------------
bool open_printer();  // LPT1 for text output; true when open
void print_file();

// --- Screen texts ---------------------------------------------------------------------
// The box, bar and arrow characters of the screen texts, written in the sources as
// UTF-8, turned into their code page 437 bytes. ASCII passes unchanged.
inline std::string cp437(std::string_view utf8) { return bios::utf8_to_cp437(utf8); }
// Characters (not bytes) of a UTF-8 text, to check screen texts at compile time.
constexpr std::size_t glyph_count(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace viewer
