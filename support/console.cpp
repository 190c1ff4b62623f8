// The console over video memory and the BIOS cursor.
#include "support/console.h"

#include <cstdarg>
#include <cstdio>

#include "platform/bios/bios.h"
#include "platform/crt/crt.h"

namespace support {

namespace {

// The current text attribute. The cursor lives only in the BIOS data area.
int attribute = 0x07;

std::string vformat(const char* format, std::va_list args) {
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

void set_foreground(int colour) {
    attribute = (attribute & 0x70) | (colour & 0x8F);
}

void set_attribute(int value) { attribute = value & 0xFF; }

int current_attribute() { return attribute; }

// Characters take the current attribute; a line feed at the last row scrolls in a row
// of it.
void write(std::string_view text) {
    bios::teletype_run(text, attribute, attribute);
    bios::video_changed();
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
}

void delete_line() {
    int row = 0, col = 0;
    bios::get_cursor(row, col);
    bios::scroll_up(row, 0, bios::kRows - 1, bios::kCols - 1, 1,
                    static_cast<uint8_t>(attribute));
    bios::set_cursor(row, col);
    bios::video_changed();
}

int read_key() { return crt::getch(); }

bool key_waiting() { return crt::kbhit(); }

void push_back_key(int ch) { crt::ungetch(ch); }

}  // namespace support
