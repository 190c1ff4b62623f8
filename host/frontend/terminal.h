// The host terminal as the PC's screen and keyboard: draws the machine's video memory
// with ncurses (redrawing when the screen, the cursor or the video mode change) and
// puts typed keys into the BIOS keyboard buffer.
//
//   frontend::Terminal term;
//   if (!term.open(error)) ...;
//   while (program runs) term.step(state, 10);
//   term.close();                       // the terminal is as it was before
//
// Host keys: see keymap.h (F12 or Ctrl-\ is Ctrl-Break). The front end's own keys,
// Ctrl-F9 (end the session), Ctrl-F5 (a screenshot) and Ctrl-F4 (the diskette out
// or in), are not passed on: the caller asks for them (end_asked,
// take_screenshot_requests, take_diskette_key) after each step and says what it
// did with show_status. A terminal smaller than 80 x 25 shows a message asking for a
// larger window instead of the screen, and keys typed meanwhile are not passed on
// (the front end's own keys still act).
//
// The status is the front end's line to the user, never drawn over the PC screen: the
// terminal's title (where the terminal has one, given back at close) and the row below
// the PC screen in a terminal of more than 25 rows.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "host/frontend/keymap.h"
#include "virtual_pc/machine/state.h"

namespace frontend {

class Terminal {
public:
    Terminal() = default;
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Takes over the terminal on standard input and output. False with `error` set
    // when there is none or it cannot be used.
    bool open(std::string& error);
    // One round: draws what changed, then waits up to `timeout_ms` for keys and passes
    // them to the machine.
    void step(machine::State& state, int timeout_ms);
    // Draws everything again at the next step (after the machine was switched on anew).
    void redraw() { force_ = true; }
    // Gives the terminal back (idempotent).
    void close();
    // True once the terminal went away or vpc was asked to stop (SIGHUP, SIGTERM).
    bool hung_up() const;
    // True once the user pressed the key that ends the session (Ctrl-F9).
    bool end_asked() const { return end_asked_; }
    // How many screenshots the user asked for (Ctrl-F5) since the last call.
    int take_screenshot_requests();
    // Shows `text` as the front end's status (control characters left out).
    // Whether the diskette key (Ctrl-F4) was pressed since the last call.
    bool take_diskette_key();
    void show_status(const std::string& text);

private:
    void draw(const machine::State& state);
    void draw_too_small();
    void draw_status();
    void set_title(const std::string& text);
    void pass_keys(int timeout_ms);
    void deliver(const PcKey& key);

    bool open_ = false;
    bool colour_ = false;
    bool sixteen_ = false;  // the terminal has 16 colours (otherwise bold for bright)
    bool force_ = true;  // redraw everything at the next step
    bool diskette_key_ = false;  // the diskette key was pressed
    uint32_t generation_ = 0;
    int cursor_row_ = -1, cursor_col_ = -1, cursor_shape_ = -1;
    uint8_t mode_ = 0;
    ExtendedCodes codes_;
    std::deque<uint16_t> pending_;  // keys typed while the BIOS buffer was full
    bool end_asked_ = false;
    int screenshots_ = 0;  // screenshots asked for and not yet taken
    std::string status_;
    bool status_drawn_ = true;  // the row below the screen shows status_
    std::string title_start_, title_end_;  // what sets the terminal's title; empty: it has none
    bool title_changed_ = false;  // the terminal's title was saved and then set
    void* screen_ = nullptr;  // ncurses SCREEN
};

}  // namespace frontend
