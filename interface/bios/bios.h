// BIOS services and PC hardware of the virtual PC.
//
// Rows and columns here are 0-based as the BIOS counts them (row 0..24, column 0..79).
// Video memory is the 4000 bytes of the shared state: cell (row, col) is at offset
// (row * 80 + col) * 2, character first, attribute second.
#pragma once

#include <cstdint>
#include <string_view>

#include "interface/bios/bios_data_area.h"

namespace bios {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

// --- BIOS data area (segment 0040h) -------------------------------------------------
// Its offsets by name: bda::kVideoMode, bda::kResetFlag, ... (bios_data_area.h).
namespace bda = machine::bda;
uint8_t* data_area();  // 256 bytes at real offsets
uint8_t peek(uint16_t offset);  // byte at 0040:offset
void poke(uint16_t offset, uint8_t value);

// --- Video (INT 10h) ----------------------------------------------------------------
uint8_t video_mode();  // 3 colour, 7 monochrome (byte 0040:0049)
uint16_t video_segment();  // B800h, or B000h in mode 7
uint8_t* video_memory();  // the screen buffer at that segment
void video_changed();  // call after writing video memory directly
void get_cursor(int& row, int& col);
void set_cursor(int row, int col);
void get_cursor_shape(uint8_t& start, uint8_t& end);  // service 03h, CH and CL
void set_cursor_shape(uint8_t start, uint8_t end);  // service 01h; start bit 5 hides
bool cursor_visible();
// Service 06h: scroll the window up by `lines` (0 blanks it), filling with `attr`.
void scroll_up(int top, int left, int bottom, int right, int lines, uint8_t attr);
// Service 07h: scroll down.
void scroll_down(int top, int left, int bottom, int right, int lines, uint8_t attr);
// Service 09h: character and attribute at the cursor, `count` times, cursor unmoved.
void write_char_attr(uint8_t ch, uint8_t attr, int count = 1);
// Service 08h: character and attribute at the cursor.
void read_char_attr(uint8_t& ch, uint8_t& attr);
// Service 0Eh: teletype. BEL beeps, BS moves left, CR to column 0, LF down (scrolling
// at the last row, the new row in the attribute of the cell at the cursor); other
// characters are written keeping the cell's attribute and advance with wrap.
void teletype(uint8_t ch);
// Teletype that also sets the attribute of the written cell (used by console layers).
void teletype_attr(uint8_t ch, uint8_t attr);
// Teletype of a run of characters, one after another, with one cursor update at the
// end. attr < 0 keeps each written cell's attribute, otherwise the cells take attr; a
// line feed at the last row scrolls in a row of scroll_attr, or with scroll_attr < 0
// of the attribute of the cell at the cursor (as teletype does).
void teletype_run(std::string_view text, int attr = -1, int scroll_attr = -1);
// The characters that teletype acts on rather than writes: BEL, BS, LF and CR.
constexpr bool teletype_control(uint8_t ch) { return ch < 14 && ((0x2580u >> ch) & 1u) != 0; }
// Service 12h, BL = 10h: true when an EGA or VGA answers (CX changed).
bool ega_present();
void beep();

// --- Keyboard (INT 16h) -------------------------------------------------------------
// Key words are scan << 8 | ascii; an extended key has ascii 0.
uint16_t read_key();  // service 00h: waits; Ctrl-Break gives 0000h
bool key_available(uint16_t* key = nullptr);  // service 01h: peeks, never waits
bool push_key(uint16_t key);  // service 05h: false when the buffer is full
// A Ctrl-Break as the keyboard makes it: a 0000h word in the buffer (when there is
// room) and the pending-break flag, set in one step as any reader sees them.
void push_break();
uint16_t keyboard_flags();  // word at 0040:0017
void set_keyboard_flags(uint16_t flags);
void flush_keys();  // empties the buffer (used by the machine only)
// Takes a Ctrl-Break before DOS sees it, as a program's own break hook does: the
// pending break is forgotten and its 0000h words leave the buffer, the other keys stay
// in their order. True when a break was pending or a 0000h word was in the buffer.
bool take_break();
// The key word a typed character makes on the US PC keyboard (scan code in the high
// byte; code page 437 characters beyond ASCII come without one), and Ctrl with a letter.
uint16_t char_key(uint8_t c);
uint16_t ctrl_letter_key(char letter);
// Waits until a key is in the buffer or a Ctrl-Break is pending (headless runs type
// the next scripted key here, or end the run with waiting-for-key).
void wait_for_input();

// --- Timer --------------------------------------------------------------------------
uint32_t ticks();  // ticks since midnight, 18.2 a second (0040:006C)
void delay_ms(uint32_t ms);  // real sleep, or virtual clock advance
int64_t now_ms();  // machine wall clock, milliseconds since 1970 (local)

// --- Memory (INT 12h) ---------------------------------------------------------------
int memory_kb();

// --- Diskette (INT 13h) -------------------------------------------------------------
enum DiskOp : uint8_t { DISK_RESET = 0x00, DISK_READ = 0x02, DISK_VERIFY = 0x04 };
// Returns the status byte: 0 ok, 01h bad command (no such drive), 02h address mark not
// found (unformatted), 04h sector not found (sector 0), 80h time-out (no media).
uint8_t disk_service(DiskOp op, int drive, int head, int track, int sector, uint8_t* buffer512);

// --- Ports --------------------------------------------------------------------------
uint8_t in_port(uint16_t port);  // 71h after 70h: CMOS; 3DAh: CGA status
void out_port(uint16_t port, uint8_t value);

// --- CMOS setup memory ----------------------------------------------------------------
// The diskette drive type that CMOS register 10h records for drive A: (0, the high four
// bits) or B: (1, the low four), read through ports 70h and 71h: 0 no drive, 1 360 KB,
// 2 1.2 MB, 3 720 KB, 4 1.44 MB, 5-15 other. 0 for any other drive.
int cmos_diskette_type(int drive);

// --- Reset --------------------------------------------------------------------------
// Jumps to FFFF:0000: a warm boot when 0040:0072 holds 1234h, otherwise cold. Ends
// every process of the machine and reports the reboot to whoever runs it.
[[noreturn]] void reset();

}  // namespace bios
