// The console over video memory and the BIOS cursor.
#include "libraries/support/console.h"

#include <cstdarg>
#include <cstdio>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"

namespace support {

namespace {

// The current text attribute. The cursor lives only in the BIOS data area.
int attribute = 0x07;

// The lines of text as written: marks.starts[0] is the row (0-based) where the text
// written since the last line feed or cursor move began, so that a status text or
// question that wrapped past column 80 can be erased whole; [1] and on are the lines
// before it (-1 where not known). They move up with the screen when it scrolls. They
// hold only while the cursor is where this console left it: output that went around it
// (DOS's own prompts, the break echo) starts a new line at the cursor.
LineMarks marks{{0, -1, -1, -1}, 0, 0};

void new_line_at(int row) {
    for (std::size_t i = marks.starts.size() - 1; i > 0; --i) marks.starts[i] = marks.starts[i - 1];
    marks.starts[0] = row;
}

// Follows `text`, written from (row, col), as teletype writes it: line feeds start
// lines, a wrap past column 80 continues one, a feed at the last row scrolls them up;
// the marks end where teletype left the cursor.
void follow_lines(std::string_view text, int row, int col) {
    auto feed = [&] {
        if (row < bios::kRows - 1) {
            ++row;
            return;
        }
        for (int& start : marks.starts)
            if (start > 0) --start;
    };
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (!bios::teletype_control(c)) {
            // Written characters: the run up to the next control character moves the
            // column, and each wrap past column 80 feeds a line.
            std::size_t run = 1;
            while (i + run < size && !bios::teletype_control(static_cast<uint8_t>(text[i + run]))) ++run;
            i += run;
            while (run > 0) {
                const std::size_t room = static_cast<std::size_t>(bios::kCols - col);
                if (run < room) {
                    col += static_cast<int>(run);
                    break;
                }
                run -= room;
                col = 0;
                feed();
            }
            continue;
        }
        ++i;
        switch (c) {
            case '\n':
                feed();
                new_line_at(row);
                break;
            case '\r': col = 0; break;
            case '\b':
                if (col > 0) --col;
                break;
            default:  // '\a'
                break;
        }
    }
    marks.row = row;
    marks.column = col;
}

std::string vformat(const char* format, std::va_list args) {
    // Most texts fit the string's own small buffer: formatted once, straight into it.
    std::string text;
    text.resize(text.capacity());
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(text.data(), text.size() + 1, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    const auto size = static_cast<std::size_t>(length);
    if (size > text.size()) {
        text.resize(size);
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    text.resize(size);
    return text;
}

}  // namespace

void set_foreground(int colour) { attribute = (attribute & 0x70) | (colour & 0x8F); }

void set_attribute(int value) { attribute = value & 0xFF; }

int current_attribute() { return attribute; }

// Characters take the current attribute; a line feed at the last row scrolls in a row
// of it.
void write(std::string_view text) {
    int row = 0, col = 0;
    bios::get_cursor(row, col);
    if (row != marks.row || col != marks.column) marks.starts = {row, -1, -1, -1};
    bios::teletype_run(text, attribute, attribute);
    bios::video_changed();
    follow_lines(text, row, col);
}

void print(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    write(text);
}

void print_in(int colour, std::string_view text) {
    set_foreground(colour);
    write(text);
}

std::string format_text(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

int cursor_column() {
    int row = 0, col = 0;
    bios::get_cursor(row, col);
    return col + 1;
}

int cursor_row() {
    int row = 0, col = 0;
    bios::get_cursor(row, col);
    return row + 1;
}

void set_cursor_position(int column, int row) {
    if (column < 1) column = 1;
    if (column > bios::kCols) column = bios::kCols;
    if (row < 1) row = 1;
    if (row > bios::kRows) row = bios::kRows;
    bios::set_cursor(row - 1, column - 1);
    marks = {{row - 1, -1, -1, -1}, row - 1, column - 1};
}

int line_start_row(int back) {
    int row = 0, col = 0;
    bios::get_cursor(row, col);
    const bool known = row == marks.row && col == marks.column;
    int start = known ? marks.starts[0] : row;
    if (start > row) start = row;
    for (int i = 1; i <= back; ++i) {
        const int before = known && i < static_cast<int>(marks.starts.size())
                               ? marks.starts[static_cast<std::size_t>(i)]
                               : -1;
        // Not known: the row above the line after it.
        start = before >= 0 && before < start ? before : (start > 0 ? start - 1 : 0);
    }
    return start + 1;
}

LineMarks line_marks() { return marks; }

void set_line_marks(const LineMarks& saved) { marks = saved; }

void delete_line() {
    int row = 0, col = 0;
    bios::get_cursor(row, col);
    bios::scroll_up(row, 0, bios::kRows - 1, bios::kCols - 1, 1, static_cast<uint8_t>(attribute));
    bios::set_cursor(row, col);
    bios::video_changed();
}

int read_key() { return crt::getch(); }

bool key_waiting() { return crt::kbhit(); }

void push_back_key(int ch) { crt::ungetch(ch); }

}  // namespace support
