// Windows on the text screen: given by screen corners (or centred), with a single,
// double or no border, border and interior attributes, an optional shadow, titles on
// the top border, texts on the bottom border, text written at the window's own cursor
// (inline colour changes included), and save-under: closing a window puts back what it
// covered, whatever the order in which windows close, and a window can move.
//
// Positions inside a window count from 0 at the first cell inside the border (the
// first cell of the window when it has no border). Writing to a window that others
// cover changes what shows when they close, not the windows above it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winkit {

enum class Border { none, single, double_line };
enum class Place { left, centre };  // titles: two columns right of the corner, or centred

struct WindowSpec {
    int top = 0, left = 0, bottom = 0, right = 0;  // screen corners, border included
    Border border = Border::single;
    uint8_t border_attr = 0x07;
    uint8_t interior_attr = 0x07;
    // The shadow: two columns to the right (from the second row down to one row below
    // the window) and one row below (from the third column on); its cells keep their
    // characters and take attribute 07h. Clipped at the screen's edges.
    bool shadow = false;
};

// A window of `rows` by `cols` cells (border included) centred on the screen both ways.
WindowSpec centred(int rows, int cols, Border border, uint8_t border_attr, uint8_t interior_attr,
                   bool shadow);

// The sequences write_marked understands: fg(c) changes the foreground to colour c (0-15)
// and keeps the background and blink of the base attribute; base() goes back to it.
std::string fg(int colour);
std::string base();

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window on top of the others: saves what it covers, draws the border
    // and the blank interior (and the shadow), and puts its cursor at (0, 0). False,
    // with nothing drawn, when it is already open or its corners leave the screen or
    // enclose no interior.
    bool open(const WindowSpec& spec);
    // Puts back what the window covers (also under windows opened after it).
    void close();
    bool is_open() const { return open_; }
    const WindowSpec& spec() const { return spec_; }

    // Interior size and the window's cursor.
    int rows() const;
    int cols() const;
    int cursor_row() const { return row_; }
    int cursor_col() const { return col_; }
    // Screen position of an interior cell.
    int screen_row(int row) const;
    int screen_col(int col) const;

    // Texts on the borders (nothing without a border): the title on the top border,
    // and a text on the bottom border starting `offset` columns right of the
    // bottom-left corner. Cut at the window's right corner.
    void title(std::string_view text, Place place, uint8_t attr);
    void border_text(int offset, std::string_view text, uint8_t attr);

    // Blanks the interior in the interior attribute; the cursor goes to (0, 0).
    void clear();
    // Moves the window's cursor (the screen cursor follows).
    void at(int row, int col);
    // Writes at the window's cursor: "\n" goes to the start of the next row, "\r" to the
    // start of this row, a text reaching the right edge goes on in the next row, and the
    // interior scrolls up at the bottom. The screen cursor follows.
    void write(std::string_view text, uint8_t attr);
    // write with inline colour changes (fg() and base() in the text).
    void write_marked(std::string_view text, uint8_t base_attr);
    // at + write; put_centred centres the text in the row.
    void put(int row, int col, std::string_view text, uint8_t attr);
    void put_centred(int row, std::string_view text, uint8_t attr);
    // One interior cell without moving the cursor; out-of-window cells are ignored.
    void put_cell(int row, int col, uint8_t ch, uint8_t attr);
    // The character and attribute an interior cell holds (character | attribute << 8).
    uint16_t cell(int row, int col) const;

    // Moves the window (with what it shows) so that its top-left corner is at
    // (top, left); it comes to the top of the others. False when it would leave the
    // screen.
    bool move_to(int top, int left);
    // Adds or removes the shadow of an open window.
    void set_shadow(bool on);

    // Puts the screen cursor on the window's cursor.
    void place_cursor() const;

private:
    friend struct Layers;
    bool in_body(int r, int c) const;
    bool in_shadow(int r, int c) const;
    bool covers(int r, int c) const { return in_body(r, c) || in_shadow(r, c); }
    void draw_frame();
    void body_cell(int r, int c, uint16_t cell);  // screen position
    void newline();

    WindowSpec spec_;
    bool open_ = false;
    int row_ = 0, col_ = 0;
    // What the window covers (body and shadow), for the rectangle from (top, left) to
    // (bottom + 1, right + 2).
    std::vector<uint16_t> saved_;
    int saved_rows_ = 0, saved_cols_ = 0;
    uint16_t& saved_at(int r, int c) { return saved_[(r - spec_.top) * saved_cols_ + (c - spec_.left)]; }
};

// Closes every open window, the last opened first.
void close_all_windows();

}  // namespace winkit
