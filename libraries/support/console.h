// The console: text written at the cursor into video memory in the current attribute.
//
//   support::set_foreground(support::colour_text());
//   support::print("Found: %ld files\n\r", count);   // printf-style, checked by the compiler
//   support::print_in(support::colour_name(), path);  // set foreground, then write
//
// Columns and rows count from 1 (column 1-80, row 1-25). "\n" moves the cursor down one
// row (the screen scrolls up, the new row blank in the current attribute, when it is on
// row 25), "\r" to column 1, "\b" one column left, "\a" beeps; any other character is
// stored with the current attribute and the cursor advances, wrapping past column 80 to
// column 1 of the next row.
//
// Re-entry: the critical-error and Ctrl-Break handlers print and read keys from inside
// DOS calls. Every character is written as one complete step (cell, then cursor in the
// BIOS data area, which is the only cursor state), so a handler that runs between two
// characters finds a consistent screen and cursor, and the interrupted write goes on at
// wherever the handler left the cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace support {

// Sets the foreground (low four bits) and the blink bit (128) of the current attribute;
// the background bits stay.
void set_foreground(int colour);
// Replaces the whole current attribute (7 is light grey on black).
void set_attribute(int attribute);
int current_attribute();

// Writes text at the cursor.
void write(std::string_view text);
// Formatted write (printf rules). The format is always the program's own text: a path
// or any other outside text goes in as an argument ("%s") or through write().
void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
// set_foreground(colour), then write(text).
void print_in(int colour, std::string_view text);
// printf-style formatting into a string.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Cursor position, 1-based.
int cursor_column();
int cursor_row();
// Moving the cursor also starts a new line of text there (line_start_row).
void set_cursor_position(int column, int row);

// The row where the text written since the last "\n" or cursor move began: the first
// row of a status text or question that wrapped past column 80 (never below the
// cursor's row). With `back` > 0, the first row of the line that many lines before it
// (the row just above when that is not known). The screen scrolling up moves them too.
int line_start_row(int back = 0);

// What line_start_row knows, to be put back with the screen it belongs to.
struct LineMarks {
    std::array<int, 4> starts;  // 0-based rows, -1 where not known
    int row;  // where the console left the cursor, 0-based
    int column;
};
LineMarks line_marks();
void set_line_marks(const LineMarks& marks);

// Deletes the row that holds the cursor: the rows below move up, row 25 becomes blank
// in the current attribute, the cursor stays where it was.
void delete_line();

// One key without echo; an extended key comes as 0, then its scan code on the next
// read. A pushed-back key comes first.
int read_key();
// A key is waiting (or pushed back); never waits.
bool key_waiting();
// The next read_key returns `ch`.
void push_back_key(int ch);

}  // namespace support
