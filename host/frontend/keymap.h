// Host keys to PC keys.
//
// A terminal reports either a character (possibly a control character) or a
// function-key code of ncurses (KEY_UP, KEY_F(1), ...). The PC side wants a BIOS key
// word, scan code << 8 | ASCII (ASCII 0 for an extended key), as INT 16h returns it.
//
// Ctrl-Break has no key of its own on a host keyboard: F12 and Ctrl-\ stand for it.
// Ctrl-F4 is no PC key but the diskette key, as in DOS emulators: it takes the diskette
// out of A: or puts it back in.
// Ins also toggles the insert state in the BIOS keyboard flags, as the PC's BIOS does.
//
// Two keys belong to the front end itself and never reach the machine, as in DOS
// emulators: Ctrl-F9 ends the session at once (a way out of a program that no longer
// reads keys) and Ctrl-F5 saves a picture of the screen. No program of ours reads
// Ctrl-F5 or Ctrl-F9, and terminals send them as their own sequences, which the
// terminal's codes for them (`end_session`, `screenshot`) name.
#pragma once

#include <cstdint>

namespace frontend {

// Key codes that ncurses only assigns at run time, from the terminal description
// (for example "kHOM5" for Ctrl-Home); 0 where the terminal has none.
struct ExtendedCodes {
    int ctrl_home = 0, ctrl_end = 0, ctrl_pgup = 0, ctrl_pgdn = 0;
    int ctrl_left = 0, ctrl_right = 0, ctrl_up = 0, ctrl_down = 0;
    int ctrl_del = 0, ctrl_ins = 0;
    // The front end's own keys: the codes of the sequences terminals send for them
    // (xterm's and rxvt's), 0 where unused.
    int end_session[2] = {0, 0}, screenshot[2] = {0, 0};
    int ctrl_f4 = 0;  // the diskette key, where the terminal numbers it otherwise
};

inline constexpr const char* kEndSessionKey = "Ctrl-F9";
inline constexpr const char* kScreenshotKey = "Ctrl-F5";
inline constexpr const char* kDisketteKey = "Ctrl-F4";

struct HostKey {
    bool function_key = false;  // `code` is an ncurses KEY_* code
    int code = 0;  // otherwise a Unicode character
};

struct PcKey {
    // end_session and screenshot are the front end's own keys (above), and so is
    // diskette, the diskette key.
    enum Kind : uint8_t { none, key, ctrl_break, end_session, screenshot, diskette } kind = none;
    uint16_t word = 0;  // BIOS key word when kind == key
    bool toggles_insert = false;  // the Ins key: flip bit 7 of the keyboard flags
};

inline constexpr uint16_t kInsertFlag = 0x0080;

PcKey translate_key(const HostKey& key, const ExtendedCodes& codes);

// The keyboard flags after a key: Ins flips the insert state; everything else keeps
// what the programs have set.
uint16_t flags_after(uint16_t flags, const PcKey& key);

}  // namespace frontend
