// Input fields: one or more lines of input cells in a window, each line led by a fixed
// text that is shown and never edited; the text fills the cells line by line.
//
// Keys: a character is typed at the cursor (inserted, or written over the cell, as
// the insert mode says) unless it is refused, upper-cased first when the field says
// so; Left and Right move one cell (through the whole field), Home and End go to the
// start and the end of the text, Ins toggles the insert mode, Del deletes the
// character under the cursor, Backspace the one before it, Enter accepts and Esc
// leaves. Other keys are ignored. A key hook sees every key first and may change it,
// drop it, or end the field.
//
// Typing past the end of the text fills the cells in between with blanks. In insert
// mode a character that would push a character (not a blank) beyond the last cell is
// refused with a beep, so nothing typed is lost. The cursor stays on the last cell when
// a character is typed there. The cursor shows the mode, as editors of the period do:
// the underline in insert mode, a full block in overtype mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interface/winkit/window.h"

namespace winkit {

struct FieldLine {
    int row = 0, col = 0;  // window position of the lead-in text
    std::string lead_in;  // shown before the cells ("" for none)
    int cells = 0;  // input cells after the lead-in
};

// Where the field's cursor is when the hook sees a key.
struct FieldCursor {
    int index = 0;  // cell number in the field, from 0
    int row = 0, col = 0;  // window position of that cell
};

enum class HookAnswer { handle, drop, accept, escape };

struct FieldSpec {
    std::vector<FieldLine> lines;
    uint8_t attr = 0x07;  // lead-ins and cells
    std::string refused;  // characters that cannot be typed
    bool upper = false;  // letters are turned to upper case as they are typed
    bool insert = true;  // the insert mode at the start
    bool cursor_at_end = false;  // the cursor starts after the text (else on the first cell)
    // Sees each key first; it may change `key`. handle: the field handles the key;
    // drop: nothing happens; accept / escape: the field ends as by Enter / Esc.
    std::function<HookAnswer(const FieldCursor& at, uint16_t& key)> hook;
};

enum class FieldEnd { accepted, escaped };

// Edits `text` in place (it is cut to the field's length first) with the cursor shown,
// at the start (or after the text); the cursor's shape and visibility are put back
// afterwards.
class Field {
public:
    Field(Window& window, FieldSpec spec, std::string& text);
    FieldEnd edit();
    bool insert_mode() const { return insert_; }
    int capacity() const { return capacity_; }
    // Draws the lead-ins and the text (edit does this first).
    void draw();

private:
    FieldCursor cursor_at(int index) const;
    void put_cursor();
    void show_mode();
    bool type(uint8_t ch);

    Window& window_;
    FieldSpec spec_;
    std::string& text_;
    int capacity_ = 0;
    int pos_ = 0;
    bool insert_ = true;
    uint8_t shape_start_ = 6, shape_end_ = 7;  // the underline shape edit() started with
};

}  // namespace winkit
