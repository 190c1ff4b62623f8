// Input fields.
#include "interface/winkit/field.h"

#include <algorithm>

#include "interface/bios/bios.h"
#include "interface/text/text.h"
#include "interface/winkit/screen.h"

namespace winkit {

// Edits a caller's string in a window as one run of cells spread over the field's lines. edit
// reads a key, offers it to the hook, changes text_, pos_ or the insert mode, then redraws and
// places the cursor. The field holds references to the window and the string, so both must outlive
// it. While editing, pos_ stays between 0 and capacity_ - 1 but may lie beyond the end of the
// text.
Field::Field(Window& window, FieldSpec spec, std::string& text)
    : window_(window), spec_(std::move(spec)), text_(text), insert_(spec_.insert) {
    for (const FieldLine& line : spec_.lines) capacity_ += std::max(0, line.cells);
    if (static_cast<int>(text_.size()) > capacity_) text_.resize(static_cast<size_t>(capacity_));
}

FieldCursor Field::cursor_at(int index) const {
    FieldCursor at;
    at.index = index;
    int rest = index;
    for (const FieldLine& line : spec_.lines) {
        // With lines of 10 and 5 cells, index 12 leaves 2 after the first line and lands on the
        // third cell of the second, past its lead-in.
        if (rest < line.cells) {
            at.row = line.row;
            at.col = line.col + static_cast<int>(line.lead_in.size()) + rest;
            return at;
        }
        rest -= line.cells;
    }
    return at;
}

void Field::draw() {
    size_t k = 0;
    for (const FieldLine& line : spec_.lines) {
        int col = line.col;
        for (char ch : line.lead_in) window_.put_cell(line.row, col++, static_cast<uint8_t>(ch), spec_.attr);
        for (int i = 0; i < line.cells; ++i, ++k) {
            // Cells past the text are drawn blank, which wipes characters left on the screen after
            // a deletion.
            uint8_t ch = k < text_.size() ? static_cast<uint8_t>(text_[k]) : ' ';
            window_.put_cell(line.row, col++, ch, spec_.attr);
        }
    }
}

void Field::put_cursor() {
    FieldCursor at = cursor_at(pos_);
    window_.at(at.row, at.col);
}

// The underline in insert mode, a block from the top scan line in overtype mode.
void Field::show_mode() { bios::set_cursor_shape(insert_ ? shape_start_ : 0, shape_end_); }

bool Field::type(uint8_t ch) {
    if (spec_.upper) ch = static_cast<uint8_t>(machine::ascii_upper(static_cast<char>(ch)));
    // Tested after upper-casing, so with upper set a lower-case letter listed in refused matches
    // nothing.
    if (spec_.refused.find(static_cast<char>(ch)) != std::string::npos) return false;
    size_t pos = static_cast<size_t>(pos_);
    if (pos > text_.size()) text_.append(pos - text_.size(), ' ');
    if (insert_) {
        if (static_cast<int>(text_.size()) >= capacity_) {
            // A trailing blank gives way: in five cells, "ABCD " with X typed at index 1 becomes
            // "AXBCD".
            if (text_.back() != ' ') {
                bios::beep();  // the field is full: the last character would be lost
                return false;
            }
            text_.pop_back();
        }
        text_.insert(pos, 1, static_cast<char>(ch));
    } else if (pos < text_.size()) {
        text_[pos] = static_cast<char>(ch);
    } else {
        text_.push_back(static_cast<char>(ch));
    }
    pos_ = std::min(pos_ + 1, capacity_ - 1);
    return true;
}

FieldEnd Field::edit() {
    if (capacity_ <= 0 || !window_.is_open()) return FieldEnd::escaped;
    bool shown = cursor_shown();
    show_cursor();
    // Must come before show_mode, which takes the insert shape from these values; the end of edit
    // restores the cursor from them.
    bios::get_cursor_shape(shape_start_, shape_end_);
    show_mode();
    pos_ = spec_.cursor_at_end ? std::min(static_cast<int>(text_.size()), capacity_ - 1) : 0;
    draw();
    put_cursor();
    FieldEnd end;
    for (;;) {
        uint16_t key = read_key();
        // Runs before Enter and Esc are tested, so a hook can replace or drop those keys as well.
        if (spec_.hook) {
            HookAnswer answer = spec_.hook(cursor_at(pos_), key);
            if (answer == HookAnswer::drop) continue;
            if (answer == HookAnswer::accept) {
                end = FieldEnd::accepted;
                break;
            }
            if (answer == HookAnswer::escape) {
                end = FieldEnd::escaped;
                break;
            }
        }
        if (key == kKeyEnter) {
            end = FieldEnd::accepted;
            break;
        }
        // Changes already typed stay in text_; only the result tells Esc from Enter.
        if (key == kKeyEsc) {
            end = FieldEnd::escaped;
            break;
        }
        size_t pos = static_cast<size_t>(pos_);
        switch (key) {
            case kKeyLeft: pos_ = std::max(0, pos_ - 1); break;
            case kKeyRight: pos_ = std::min(capacity_ - 1, pos_ + 1); break;
            case kKeyHome: pos_ = 0; break;
            case kKeyEnd: pos_ = std::min(static_cast<int>(text_.size()), capacity_ - 1); break;
            case kKeyIns:
                insert_ = !insert_;
                show_mode();
                break;
            case kKeyDel:
                if (pos < text_.size()) text_.erase(pos, 1);
                break;
            case kKeyBackspace:
                if (pos_ > 0) {
                    --pos_;
                    // pos still holds the old position. With "AB" and the cursor at 5, nothing is
                    // erased and only the cursor moves, to 4.
                    if (pos - 1 < text_.size()) text_.erase(pos - 1, 1);
                }
                break;
            default:
                if (key_char(key) >= 0x20) type(key_char(key));
                break;
        }
        draw();
        put_cursor();
    }
    bios::set_cursor_shape(shape_start_, shape_end_);
    if (!shown) hide_cursor();
    return end;
}

}  // namespace winkit
