// Video services: video memory, cursor, scrolling, teletype.
#include <cstring>

#include "platform/bios/bios.h"
#include "platform/bios/internal.h"

namespace bios {
namespace {

using detail::state;

uint8_t* cell(int row, int col) { return &state().video[(row * kCols + col) * 2]; }

void clamp_cursor(int& row, int& col) {
    if (row < 0) row = 0;
    if (row >= kRows) row = kRows - 1;
    if (col < 0) col = 0;
    if (col >= kCols) col = kCols - 1;
}

}  // namespace

uint8_t* data_area() { return state().bda; }
uint8_t peek(uint16_t offset) { return offset < 256 ? state().bda[offset] : 0; }
void poke(uint16_t offset, uint8_t value) {
    if (offset < 256) state().bda[offset] = value;
}

uint8_t video_mode() { return state().bda[bda::kVideoMode]; }
uint16_t video_segment() { return video_mode() == bda::kModeMono ? 0xB000 : 0xB800; }
uint8_t* video_memory() { return state().video; }
void video_changed() { state().video_generation.fetch_add(1, std::memory_order_release); }

void get_cursor(int& row, int& col) {
    col = state().bda[bda::kCursorColumn];
    row = state().bda[bda::kCursorRow];
    clamp_cursor(row, col);
}

void set_cursor(int row, int col) {
    clamp_cursor(row, col);
    state().bda[bda::kCursorColumn] = static_cast<uint8_t>(col);
    state().bda[bda::kCursorRow] = static_cast<uint8_t>(row);
    video_changed();
}

void get_cursor_shape(uint8_t& start, uint8_t& end) {
    start = state().bda[bda::kCursorStart];
    end = state().bda[bda::kCursorEnd];
}

void set_cursor_shape(uint8_t start, uint8_t end) {
    state().bda[bda::kCursorStart] = start;
    state().bda[bda::kCursorEnd] = end;
    video_changed();
}

bool cursor_visible() {
    uint8_t start = state().bda[bda::kCursorStart];
    return (start & bda::kCursorHidden) == 0 && (start & 0x1F) <= 0x0F;
}

namespace {

// The window of a scroll, clamped to the screen; false when nothing is left of it.
bool clamp_window(int& top, int& left, int& bottom, int& right) {
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (bottom >= kRows) bottom = kRows - 1;
    if (right >= kCols) right = kCols - 1;
    return top <= bottom && left <= right;
}

void fill_rows(int first, int last, int left, int right, uint8_t attr) {
    for (int r = first; r <= last; ++r)
        for (int c = left; c <= right; ++c) {
            cell(r, c)[0] = ' ';
            cell(r, c)[1] = attr;
        }
}

// Scrolling without telling the screen's watchers; the callers do that once.
void move_up(int top, int left, int bottom, int right, int lines, uint8_t attr) {
    int height = bottom - top + 1;
    if (lines <= 0 || lines > height) lines = height;
    int width = (right - left + 1) * 2;
    if (left == 0 && right == kCols - 1) {
        // Whole rows lie one after another in video memory: one move.
        if (lines < height) std::memmove(cell(top, 0), cell(top + lines, 0), static_cast<size_t>((height - lines) * width));
    } else {
        for (int r = top; r + lines <= bottom; ++r) std::memmove(cell(r, left), cell(r + lines, left), width);
    }
    fill_rows(bottom - lines + 1, bottom, left, right, attr);
}

}  // namespace

void scroll_up(int top, int left, int bottom, int right, int lines, uint8_t attr) {
    if (!clamp_window(top, left, bottom, right)) return;
    move_up(top, left, bottom, right, lines, attr);
    video_changed();
}

void scroll_down(int top, int left, int bottom, int right, int lines, uint8_t attr) {
    if (!clamp_window(top, left, bottom, right)) return;
    int height = bottom - top + 1;
    if (lines <= 0 || lines > height) lines = height;
    int width = (right - left + 1) * 2;
    for (int r = bottom; r - lines >= top; --r) std::memmove(cell(r, left), cell(r - lines, left), width);
    fill_rows(top, top + lines - 1, left, right, attr);
    video_changed();
}

void write_char_attr(uint8_t ch, uint8_t attr, int count) {
    int row, col;
    get_cursor(row, col);
    for (int i = 0; i < count; ++i) {
        int pos = row * kCols + col + i;
        if (pos >= kRows * kCols) break;
        state().video[pos * 2] = ch;
        state().video[pos * 2 + 1] = attr;
    }
    video_changed();
}

void read_char_attr(uint8_t& ch, uint8_t& attr) {
    int row, col;
    get_cursor(row, col);
    ch = cell(row, col)[0];
    attr = cell(row, col)[1];
}

void teletype_run(std::string_view text, int attr, int scroll_attr) {
    if (text.empty()) return;
    int row, col;
    get_cursor(row, col);
    uint8_t* video = state().video;
    auto line_feed = [&] {
        if (row < kRows - 1) {
            ++row;
            return;
        }
        const uint8_t fill = scroll_attr >= 0 ? static_cast<uint8_t>(scroll_attr) : video[(row * kCols + col) * 2 + 1];
        move_up(0, 0, kRows - 1, kCols - 1, 1, fill);
    };
    bool moved = false;
    for (char c : text) {
        const auto ch = static_cast<uint8_t>(c);
        switch (ch) {
        case 7:
            beep();
            continue;
        case 8:
            if (col > 0) --col;
            break;
        case 13:
            col = 0;
            break;
        case 10:
            line_feed();
            break;
        default: {
            uint8_t* p = &video[(row * kCols + col) * 2];
            p[0] = ch;
            if (attr >= 0) p[1] = static_cast<uint8_t>(attr);
            if (++col == kCols) {
                col = 0;
                line_feed();
            }
            break;
        }
        }
        moved = true;
    }
    if (moved) set_cursor(row, col);
}

void teletype(uint8_t ch) { teletype_run(std::string_view(reinterpret_cast<const char*>(&ch), 1)); }
void teletype_attr(uint8_t ch, uint8_t attr) {
    teletype_run(std::string_view(reinterpret_cast<const char*>(&ch), 1), attr);
}

bool ega_present() {
    const std::string& a = machine::process().config.adapter;
    return a == "vga" || a == "ega";
}

void beep() { ++state().beeps; }

}  // namespace bios
