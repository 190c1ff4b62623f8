// The host terminal as the PC's screen and keyboard: draws the machine's video memory
// with ncurses (redrawing when the screen, the cursor or the video mode change) and
// puts typed keys into the BIOS keyboard buffer.
//
//   frontend::Terminal term;
//   if (!term.open(error)) ...;
//   while (program runs) term.step(state, 10);
//   term.close();                       // the terminal is as it was before
//
// Host keys: see keymap.h (F12 or Ctrl-\ is Ctrl-Break). A terminal smaller than
// 80 x 25 shows a message asking for a larger window instead of the screen, and keys
// typed meanwhile are not passed on.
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

private:
    void draw(const machine::State& state);
    void draw_too_small();
    void pass_keys(int timeout_ms);
    void deliver(const PcKey& key);

    bool open_ = false;
    bool colour_ = false;
    bool sixteen_ = false;  // the terminal has 16 colours (otherwise bold for bright)
    bool force_ = true;  // redraw everything at the next step
    uint32_t generation_ = 0;
    int cursor_row_ = -1, cursor_col_ = -1, cursor_shape_ = -1;
    uint8_t mode_ = 0;
    ExtendedCodes codes_;
    std::deque<uint16_t> pending_;  // keys typed while the BIOS buffer was full
    void* screen_ = nullptr;  // ncurses SCREEN
};

}  // namespace frontend
