// Windows and their save-under.
//
// The open windows form a stack, the first opened at the bottom. Each window keeps what
// it covers (its body and its shadow) as it was when it opened. What shows at a cell
// "at the level" of window i is the save-under of the first window above i that covers
// the cell, or the screen when none does; writing at that level stores the cell there
// instead of on the screen, and a shadow that covers the cell passes the character on,
// in 07h, one level up. Closing a window stores its save-under at its own level, so
// windows may close in any order and the screen always shows what the remaining
// windows would.
#include "interface/winkit/window.h"

#include <algorithm>

#include "interface/bios/bios.h"
#include "interface/text/text.h"
#include "interface/winkit/screen.h"

namespace winkit {
namespace {

std::vector<Window*> g_stack;

constexpr uint16_t make_cell(uint8_t ch, uint8_t attr) { return static_cast<uint16_t>(ch | attr << 8); }
constexpr uint16_t shadowed(uint16_t cell) { return static_cast<uint16_t>((cell & 0xFF) | 0x0700); }

struct BorderChars {
    uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr BorderChars kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr BorderChars kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

constexpr char kMark = '\x1B';

}  // namespace

// The layer operations, with access to the windows' save-unders.
struct Layers {
    static int index_of(const Window* w) {
        auto it = std::find(g_stack.begin(), g_stack.end(), w);
        return it == g_stack.end() ? -1 : static_cast<int>(it - g_stack.begin());
    }
    static uint16_t seen_at(int level, int r, int c) {
        for (size_t j = static_cast<size_t>(level + 1); j < g_stack.size(); ++j)
            if (g_stack[j]->covers(r, c)) return g_stack[j]->saved_at(r, c);
        return screen_cell(r, c);
    }
    static void store_at(int level, int r, int c, uint16_t cell) {
        for (size_t j = static_cast<size_t>(level + 1); j < g_stack.size(); ++j) {
            Window& above = *g_stack[j];
            if (!above.covers(r, c)) continue;
            above.saved_at(r, c) = cell;
            if (above.in_shadow(r, c)) store_at(static_cast<int>(j), r, c, shadowed(cell));
            return;
        }
        set_screen_cell(r, c, cell);
    }
};

WindowSpec centred(int rows, int cols, Border border, uint8_t border_attr, uint8_t interior_attr,
                   bool shadow) {
    WindowSpec s;
    s.top = (bios::kRows - rows) / 2;
    s.left = (bios::kCols - cols) / 2;
    s.bottom = s.top + rows - 1;
    s.right = s.left + cols - 1;
    s.border = border;
    s.border_attr = border_attr;
    s.interior_attr = interior_attr;
    s.shadow = shadow;
    return s;
}

std::string fg(int colour) {
    static const char kHex[] = "0123456789ABCDEF";
    return std::string{kMark, kHex[colour & 0x0F]};
}

std::string base() { return std::string{kMark, '.'}; }

Window::~Window() { close(); }

namespace {

bool fits(const WindowSpec& s) {
    int inset = s.border == Border::none ? 0 : 1;
    return s.top >= 0 && s.left >= 0 && s.bottom < bios::kRows && s.right < bios::kCols &&
           s.bottom - s.top >= 2 * inset && s.right - s.left >= 2 * inset;
}

}  // namespace

bool Window::open(const WindowSpec& spec) {
    if (open_ || !fits(spec)) return false;
    spec_ = spec;
    saved_rows_ = std::min(spec_.bottom + 1, bios::kRows - 1) - spec_.top + 1;
    saved_cols_ = std::min(spec_.right + 2, bios::kCols - 1) - spec_.left + 1;
    saved_.assign(static_cast<size_t>(saved_rows_ * saved_cols_), 0);
    open_ = true;
    for (int r = spec_.top; r < spec_.top + saved_rows_; ++r)
        for (int c = spec_.left; c < spec_.left + saved_cols_; ++c)
            if (covers(r, c)) saved_at(r, c) = screen_cell(r, c);
    g_stack.push_back(this);
    draw_frame();
    for (int r = spec_.top; r < spec_.top + saved_rows_; ++r)
        for (int c = spec_.left; c < spec_.left + saved_cols_; ++c)
            if (in_shadow(r, c)) set_screen_cell(r, c, shadowed(saved_at(r, c)));
    row_ = col_ = 0;
    return true;
}

void Window::close() {
    if (!open_) return;
    int level = Layers::index_of(this);
    for (int r = spec_.top; r < spec_.top + saved_rows_; ++r)
        for (int c = spec_.left; c < spec_.left + saved_cols_; ++c)
            if (covers(r, c)) Layers::store_at(level, r, c, saved_at(r, c));
    g_stack.erase(g_stack.begin() + level);
    open_ = false;
}

void close_all_windows() {
    while (!g_stack.empty()) g_stack.back()->close();
}

bool Window::in_body(int r, int c) const {
    return open_ && r >= spec_.top && r <= spec_.bottom && c >= spec_.left && c <= spec_.right;
}

bool Window::in_shadow(int r, int c) const {
    if (!open_ || !spec_.shadow || r >= bios::kRows || c >= bios::kCols) return false;
    bool right_side =
        r >= spec_.top + 1 && r <= spec_.bottom + 1 && c >= spec_.right + 1 && c <= spec_.right + 2;
    bool below = r == spec_.bottom + 1 && c >= spec_.left + 2 && c <= spec_.right + 2;
    return right_side || below;
}

int Window::rows() const { return spec_.bottom - spec_.top + 1 - (spec_.border == Border::none ? 0 : 2); }

int Window::cols() const { return spec_.right - spec_.left + 1 - (spec_.border == Border::none ? 0 : 2); }

int Window::screen_row(int row) const { return spec_.top + (spec_.border == Border::none ? 0 : 1) + row; }
int Window::screen_col(int col) const { return spec_.left + (spec_.border == Border::none ? 0 : 1) + col; }

void Window::body_cell(int r, int c, uint16_t cell) {
    if (in_body(r, c)) Layers::store_at(Layers::index_of(this), r, c, cell);
}

void Window::draw_frame() {
    uint8_t battr = map_attr(spec_.border_attr), iattr = map_attr(spec_.interior_attr);
    for (int r = spec_.top; r <= spec_.bottom; ++r)
        for (int c = spec_.left; c <= spec_.right; ++c) body_cell(r, c, make_cell(' ', iattr));
    if (spec_.border == Border::none) return;
    const BorderChars& b = spec_.border == Border::single ? kSingle : kDouble;
    for (int c = spec_.left + 1; c < spec_.right; ++c) {
        body_cell(spec_.top, c, make_cell(b.horizontal, battr));
        body_cell(spec_.bottom, c, make_cell(b.horizontal, battr));
    }
    for (int r = spec_.top + 1; r < spec_.bottom; ++r) {
        body_cell(r, spec_.left, make_cell(b.vertical, battr));
        body_cell(r, spec_.right, make_cell(b.vertical, battr));
    }
    body_cell(spec_.top, spec_.left, make_cell(b.top_left, battr));
    body_cell(spec_.top, spec_.right, make_cell(b.top_right, battr));
    body_cell(spec_.bottom, spec_.left, make_cell(b.bottom_left, battr));
    body_cell(spec_.bottom, spec_.right, make_cell(b.bottom_right, battr));
}

void Window::title(std::string_view text, Place place, uint8_t attr) {
    if (!open_ || spec_.border == Border::none) return;
    // The top border again first, so that a shorter title leaves no rest of a longer one.
    const BorderChars& b = spec_.border == Border::single ? kSingle : kDouble;
    uint8_t battr = map_attr(spec_.border_attr);
    for (int c = spec_.left + 1; c < spec_.right; ++c)
        body_cell(spec_.top, c, make_cell(b.horizontal, battr));
    int width = spec_.right - spec_.left + 1;
    int start = place == Place::left ? spec_.left + 2
                                     : spec_.left + std::max(1, (width - static_cast<int>(text.size())) / 2);
    uint8_t a = map_attr(attr);
    for (size_t i = 0; i < text.size() && start + static_cast<int>(i) < spec_.right; ++i)
        body_cell(spec_.top, start + static_cast<int>(i), make_cell(static_cast<uint8_t>(text[i]), a));
}

void Window::border_text(int offset, std::string_view text, uint8_t attr) {
    if (!open_ || spec_.border == Border::none) return;
    uint8_t a = map_attr(attr);
    int start = spec_.left + offset;
    for (size_t i = 0; i < text.size(); ++i) {
        int c = start + static_cast<int>(i);
        if (c <= spec_.left) continue;
        if (c >= spec_.right) break;
        body_cell(spec_.bottom, c, make_cell(static_cast<uint8_t>(text[i]), a));
    }
}

void Window::clear() {
    if (!open_) return;
    uint8_t iattr = map_attr(spec_.interior_attr);
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) body_cell(screen_row(r), screen_col(c), make_cell(' ', iattr));
    at(0, 0);
}

void Window::at(int row, int col) {
    row_ = std::clamp(row, 0, std::max(0, rows() - 1));
    col_ = std::clamp(col, 0, std::max(0, cols() - 1));
    place_cursor();
}

void Window::place_cursor() const {
    if (!open_) return;
    bios::set_cursor(screen_row(row_), screen_col(std::min(col_, cols() - 1)));
}

void Window::newline() {
    col_ = 0;
    if (row_ + 1 < rows()) {
        ++row_;
        return;
    }
    // The interior scrolls up one row; the last row comes in blank.
    for (int r = 0; r + 1 < rows(); ++r)
        for (int c = 0; c < cols(); ++c) body_cell(screen_row(r), screen_col(c), cell(r + 1, c));
    uint8_t iattr = map_attr(spec_.interior_attr);
    for (int c = 0; c < cols(); ++c) body_cell(screen_row(rows() - 1), screen_col(c), make_cell(' ', iattr));
}

void Window::write(std::string_view text, uint8_t attr) {
    if (!open_) return;
    uint8_t a = map_attr(attr);
    for (char ch : text) {
        if (ch == '\n') {
            newline();
        } else if (ch == '\r') {
            col_ = 0;
        } else {
            if (col_ >= cols()) newline();
            body_cell(screen_row(row_), screen_col(col_), make_cell(static_cast<uint8_t>(ch), a));
            ++col_;
        }
    }
    place_cursor();
}

void Window::write_marked(std::string_view text, uint8_t base_attr) {
    uint8_t attr = base_attr;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kMark || i + 1 >= text.size()) continue;
        write(text.substr(start, i - start), attr);
        char code = text[i + 1];
        int value = machine::hex_digit(code);
        if (value >= 0)
            attr = static_cast<uint8_t>((base_attr & 0xF0) | value);
        else
            attr = base_attr;
        start = i + 2;
        ++i;
    }
    write(text.substr(start), attr);
}

void Window::put(int row, int col, std::string_view text, uint8_t attr) {
    at(row, col);
    write(text, attr);
}

void Window::put_centred(int row, std::string_view text, uint8_t attr) {
    put(row, std::max(0, (cols() - static_cast<int>(text.size())) / 2), text, attr);
}

void Window::put_cell(int row, int col, uint8_t ch, uint8_t attr) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols()) return;
    body_cell(screen_row(row), screen_col(col), make_cell(ch, map_attr(attr)));
}

uint16_t Window::cell(int row, int col) const {
    if (!open_ || row < 0 || row >= rows() || col < 0 || col >= cols()) return 0;
    return Layers::seen_at(Layers::index_of(this), screen_row(row), screen_col(col));
}

bool Window::move_to(int top, int left) {
    if (!open_) return false;
    WindowSpec moved = spec_;
    moved.bottom += top - spec_.top;
    moved.right += left - spec_.left;
    moved.top = top;
    moved.left = left;
    if (!fits(moved)) return false;
    int level = Layers::index_of(this);
    std::vector<uint16_t> body;
    for (int r = spec_.top; r <= spec_.bottom; ++r)
        for (int c = spec_.left; c <= spec_.right; ++c) body.push_back(Layers::seen_at(level, r, c));
    int row = row_, col = col_;
    close();
    open(moved);
    size_t k = 0;
    for (int r = spec_.top; r <= spec_.bottom; ++r)
        for (int c = spec_.left; c <= spec_.right; ++c) set_screen_cell(r, c, body[k++]);
    row_ = row;
    col_ = col;
    return true;
}

void Window::set_shadow(bool on) {
    if (!open_ || spec_.shadow == on) return;
    int level = Layers::index_of(this);
    if (on) {
        spec_.shadow = true;
        for (int r = spec_.top; r < spec_.top + saved_rows_; ++r)
            for (int c = spec_.left; c < spec_.left + saved_cols_; ++c) {
                if (!in_shadow(r, c)) continue;
                saved_at(r, c) = Layers::seen_at(level, r, c);
                Layers::store_at(level, r, c, shadowed(saved_at(r, c)));
            }
        return;
    }
    for (int r = spec_.top; r < spec_.top + saved_rows_; ++r)
        for (int c = spec_.left; c < spec_.left + saved_cols_; ++c)
            if (in_shadow(r, c)) Layers::store_at(level, r, c, saved_at(r, c));
    spec_.shadow = false;
}

}  // namespace winkit
