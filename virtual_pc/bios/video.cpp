// Video services: video memory, cursor, scrolling, teletype.
#include <array>
#include <cstring>

#include "interface/bios/bios.h"
#include "virtual_pc/bios/internal.h"

namespace bios {
namespace {

using detail::state;

// A cell is two bytes, the character and then its attribute, so row 1, column 0 starts at byte
// 160. Nothing is checked here: callers pass positions already within the screen.
uint8_t* cell(uint8_t* video, int row, int col) { return &video[(row * kCols + col) * 2]; }
uint8_t* cell(int row, int col) { return cell(state().video, row, col); }

void clamp_cursor(int& row, int& col) {
    if (row < 0) row = 0;
    if (row >= kRows) row = kRows - 1;
    if (col < 0) col = 0;
    if (col >= kCols) col = kCols - 1;
}

// Only the program that runs changes the screen, one program at a time; the front end
// only reads the count. A plain increment published with release order is enough, and
// costs no locked instruction on every write to the screen.
void count_change(machine::State& s) {
    s.video_generation.store(s.video_generation.load(std::memory_order_relaxed) + 1,
                             std::memory_order_release);
}

}  // namespace

uint8_t* data_area() { return state().bda; }
// Only the first 256 bytes of the data area exist here: an offset past them reads as 0, and poke
// drops the write.
uint8_t peek(uint16_t offset) { return offset < 256 ? state().bda[offset] : 0; }
void poke(uint16_t offset, uint8_t value) {
    if (offset < 256) state().bda[offset] = value;
}

uint8_t video_mode() { return state().bda[bda::kVideoMode]; }
uint16_t video_segment() { return video_mode() == bda::kModeMono ? 0xB000 : 0xB800; }
uint8_t* video_memory() { return state().video; }
// For callers that write cells through video_memory(), which counts nothing itself; without this
// call the front end has no new count to see.
void video_changed() { count_change(state()); }

// The stored bytes can hold anything, since poke and data_area() write them unchecked. Clamping on
// the way out keeps every cell index built from the cursor inside video memory: a stored row of
// 200 reads as 24.
void get_cursor(int& row, int& col) {
    const uint8_t* bda = state().bda;
    col = bda[bda::kCursorColumn];
    row = bda[bda::kCursorRow];
    clamp_cursor(row, col);
}

void set_cursor(int row, int col) {
    clamp_cursor(row, col);
    machine::State& s = state();
    s.bda[bda::kCursorColumn] = static_cast<uint8_t>(col);
    s.bda[bda::kCursorRow] = static_cast<uint8_t>(row);
    count_change(s);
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

// Two ways to be hidden: the hidden bit, or a start line (low five bits) above 15. A start of 6
// shows the cursor, 20h and 10h both hide it.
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
    // A window wholly off the screen ends up inverted: top 30 and bottom 40 become 30 and 24, and
    // the callers then leave the screen and its count alone.
    return top <= bottom && left <= right;
}

void fill_rows(uint8_t* video, int first, int last, int left, int right, uint8_t attr) {
    // One blank row of the window's width, copied into each of its rows.
    std::array<uint8_t, kCols * 2> blank;
    for (std::size_t i = 0; i < blank.size(); i += 2) {
        blank[i] = ' ';
        blank[i + 1] = attr;
    }
    const auto width = static_cast<std::size_t>(right - left + 1) * 2;
    for (int r = first; r <= last; ++r) std::memcpy(cell(video, r, left), blank.data(), width);
}

// Scrolling without telling the screen's watchers; the callers do that once.
void move_up(int top, int left, int bottom, int right, int lines, uint8_t attr) {
    uint8_t* video = state().video;
    int height = bottom - top + 1;
    // Zero, negative or too many lines blank the whole window: with lines equal to height nothing
    // is moved and the fill below covers every row.
    if (lines <= 0 || lines > height) lines = height;
    int width = (right - left + 1) * 2;
    if (left == 0 && right == kCols - 1) {
        // Whole rows lie one after another in video memory: one move.
        if (lines < height)
            std::memmove(cell(video, top, 0), cell(video, top + lines, 0),
                         static_cast<size_t>((height - lines) * width));
    } else {
        // From the top down, so that each row is read before it is overwritten. For rows 2 to 5
        // and two lines, 4 goes to 2 and 5 to 3, then rows 4 and 5 are blanked.
        for (int r = top; r + lines <= bottom; ++r)
            std::memmove(cell(video, r, left), cell(video, r + lines, left), width);
    }
    fill_rows(video, bottom - lines + 1, bottom, left, right, attr);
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
    uint8_t* video = state().video;
    // From the bottom up, the reverse of move_up, for the same reason: with rows 2 to 5 and one
    // line, 4 goes to 5, 3 to 4 and 2 to 3, and row 2 is blanked. The other order would copy the
    // top row all the way down.
    for (int r = bottom; r - lines >= top; --r)
        std::memmove(cell(video, r, left), cell(video, r - lines, left), width);
    fill_rows(video, top, top + lines - 1, left, right, attr);
    video_changed();
}

void write_char_attr(uint8_t ch, uint8_t attr, int count) {
    int row, col;
    get_cursor(row, col);
    uint8_t* video = state().video;
    for (int i = 0; i < count; ++i) {
        // The run goes on into the next row but never scrolls: four cells from column 78 fill 78
        // and 79 and then columns 0 and 1 below, and whatever would pass the last cell is dropped.
        // The cursor stays where it was.
        int pos = row * kCols + col + i;
        if (pos >= kRows * kCols) break;
        video[pos * 2] = ch;
        video[pos * 2 + 1] = attr;
    }
    video_changed();
}

void read_char_attr(uint8_t& ch, uint8_t& attr) {
    int row, col;
    get_cursor(row, col);
    const uint8_t* p = cell(row, col);
    ch = p[0];
    attr = p[1];
}

// Works on its own copy of the cursor and stores it once at the end, so a long text costs one
// change count, not one per character. A negative attr keeps the attribute each cell already has.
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
        // Read before move_up shifts the rows. After a wrap col is already 0, so the attribute
        // then comes from the first cell of the last row.
        const uint8_t fill =
            scroll_attr >= 0 ? static_cast<uint8_t>(scroll_attr) : video[(row * kCols + col) * 2 + 1];
        move_up(0, 0, kRows - 1, kCols - 1, 1, fill);
    };
    bool moved = false;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const auto ch = static_cast<uint8_t>(text[i]);
        if (teletype_control(ch)) {
            ++i;
            switch (ch) {
                // Continues the outer loop past `moved`: a text of nothing but bells stores no
                // cursor and counts no change.
                case 7: beep(); continue;
                case 8:
                    // Backspace only steps left, stops at column 0 and erases nothing; the next
                    // character overwrites the cell.
                    if (col > 0) --col;
                    break;
                case 13: col = 0; break;
                default:  // 10
                    line_feed();
                    break;
            }
            moved = true;
            continue;
        }
        // The characters up to the next control character or the end of the row, as one
        // run of cells.
        const std::size_t room = static_cast<std::size_t>(kCols - col);
        // col is below kCols whenever the loop comes round, so room is at least 1 and each pass
        // makes progress. 170 characters from column 75 go out as runs of 5, 80, 80 and 5.
        const std::size_t limit = size - i < room ? size : i + room;
        uint8_t* p = &video[(row * kCols + col) * 2];
        const std::size_t first = i;
        if (attr >= 0) {
            const auto a = static_cast<uint8_t>(attr);
            for (; i < limit && !teletype_control(static_cast<uint8_t>(text[i])); ++i, p += 2) {
                p[0] = static_cast<uint8_t>(text[i]);
                p[1] = a;
            }
        } else {
            for (; i < limit && !teletype_control(static_cast<uint8_t>(text[i])); ++i, p += 2)
                p[0] = static_cast<uint8_t>(text[i]);
        }
        col += static_cast<int>(i - first);
        // The wrap comes with the character that fills column 79, not with the one after it. So a
        // character in the last cell of the screen scrolls at once, and CR LF after exactly 80
        // characters from column 0 leaves an empty row.
        if (col == kCols) {
            col = 0;
            line_feed();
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

// A bell is only counted, in the machine's state; neither the cursor nor the screen's change count
// is touched.
void beep() { ++state().beeps; }

}  // namespace bios
