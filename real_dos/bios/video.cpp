// Video services (INT 10h) and video memory, reached at its linear address.
#include "interface/bios/bios.h"
#include "real_dos/runtime/real_mode.h"

namespace bios {

namespace {

using real_dos::Regs;

Regs video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.eax = ax;
    r.ebx = bx;
    r.ecx = cx;
    r.edx = dx;
    real_dos::interrupt(0x10, r);
    return r;
}

uint16_t corner(int row, int col) { return static_cast<uint16_t>((row & 0xFF) << 8 | (col & 0xFF)); }

}  // namespace

uint8_t video_mode() { return peek(bda::kVideoMode); }
uint16_t video_segment() { return video_mode() == 7 ? 0xB000 : 0xB800; }
uint8_t* video_memory() { return real_dos::real_pointer(video_segment(), 0); }
void video_changed() {}

void get_cursor(int& row, int& col) {
    const Regs r = video(0x0300);
    row = r.dx() >> 8;
    col = r.dx() & 0xFF;
}

void set_cursor(int row, int col) { video(0x0200, 0, 0, corner(row, col)); }

void get_cursor_shape(uint8_t& start, uint8_t& end) {
    const Regs r = video(0x0300);
    start = static_cast<uint8_t>(r.cx() >> 8);
    end = static_cast<uint8_t>(r.cx());
}

void set_cursor_shape(uint8_t start, uint8_t end) {
    video(0x0100, 0, static_cast<uint16_t>(start << 8 | end));
}

bool cursor_visible() {
    uint8_t start, end;
    get_cursor_shape(start, end);
    return (start & 0x20) == 0;
}

void scroll_up(int top, int left, int bottom, int right, int lines, uint8_t attr) {
    video(static_cast<uint16_t>(0x0600 | (lines & 0xFF)), static_cast<uint16_t>(attr << 8), corner(top, left),
          corner(bottom, right));
}

void scroll_down(int top, int left, int bottom, int right, int lines, uint8_t attr) {
    video(static_cast<uint16_t>(0x0700 | (lines & 0xFF)), static_cast<uint16_t>(attr << 8), corner(top, left),
          corner(bottom, right));
}

void write_char_attr(uint8_t ch, uint8_t attr, int count) {
    video(static_cast<uint16_t>(0x0900 | ch), attr, static_cast<uint16_t>(count));
}

void read_char_attr(uint8_t& ch, uint8_t& attr) {
    const Regs r = video(0x0800);
    ch = r.al();
    attr = r.ah();
}

void teletype(uint8_t ch) { video(static_cast<uint16_t>(0x0E00 | ch)); }

void teletype_attr(uint8_t ch, uint8_t attr) {
    if (!teletype_control(ch)) write_char_attr(ch, attr);
    teletype(ch);
}

void teletype_run(std::string_view text, int attr, int scroll_attr) {
    for (char c : text) {
        const uint8_t ch = static_cast<uint8_t>(c);
        if (ch == '\n' && scroll_attr >= 0) {
            int row, col;
            get_cursor(row, col);
            if (row == kRows - 1) {
                scroll_up(0, 0, kRows - 1, kCols - 1, 1, static_cast<uint8_t>(scroll_attr));
                continue;
            }
        }
        if (attr >= 0)
            teletype_attr(ch, static_cast<uint8_t>(attr));
        else
            teletype(ch);
    }
}

bool ega_present() {
    // Service 12h, BL = 10h: an EGA or VGA gives its memory size in BL instead.
    return (video(0x1200, 0x0010, 0xFFFF).bx() & 0xFF) != 0x10;
}

void beep() { teletype(7); }

}  // namespace bios
