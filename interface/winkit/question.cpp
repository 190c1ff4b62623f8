// Single-key questions.
#include "interface/winkit/question.h"

#include <cctype>

#include "interface/winkit/screen.h"

namespace winkit {

char ask_key(Window& window, std::string_view valid, char shown, uint8_t attr, char on_escape) {
    // The cell is fixed before anything is drawn, so the default and the answer land in the same
    // place.
    int row = window.cursor_row(), col = window.cursor_col();
    auto show = [&](char answer) {
        window.put_cell(row, col, static_cast<uint8_t>(answer), attr);
        window.at(row, col);
    };
    show(shown);
    for (;;) {
        uint16_t key = read_key();
        if (key == kKeyEnter) {
            show(shown);
            return shown;
        }
        if (key == kKeyEsc) {
            if (on_escape == 0) return static_cast<char>(key_char(kKeyEsc));
            show(on_escape);
            return on_escape;
        }
        char c = key_upper(key);
        // Arrows and other keys with a zero low byte, such as 4800h, carry no character to
        // compare.
        if (c == 0) continue;
        for (char v : valid) {
            // c is already upper case, so folding v alone makes the comparison ignore case.
            if (std::toupper(static_cast<unsigned char>(v)) != c) continue;
            show(c);
            return c;
        }
    }
}

uint16_t wait_any_key() { return read_key(); }

}  // namespace winkit
