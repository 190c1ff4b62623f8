// Bar menus: items at window positions, each with a selection letter; a bar shows the
// current item. Up and Left go to the previous item, Down and Right to the next (both
// wrap round), Home and End to the first and last; Enter chooses the item under the
// bar, an item's selection letter (either case) chooses that item, Esc leaves. Other
// keys are ignored. The cursor is hidden while the menu is up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/winkit/window.h"

namespace winkit {

struct MenuItem {
    int row = 0, col = 0;  // where the bar starts, inside the window
    std::string text;
    char letter = 0;  // shown in the letter attribute at its first place in the text
};

struct MenuStyle {
    int bar_width = 0;  // cells of the bar; 0: the longest text and the offset
    int text_offset = 0;  // columns from the bar's start to the item's text
    uint8_t text_attr = 0x07;
    uint8_t letter_attr = 0x0F;
    uint8_t bar_attr = 0x70;  // the whole bar of the current item, its text included
};

inline constexpr int kMenuEscape = -1;  // Esc was pressed
inline constexpr int kMenuFailed = -2;  // no items, or the window is not open

// Shows the items, puts the bar on `start` and returns the chosen item's index; the
// bar stays on it.
int bar_menu(Window& window, const std::vector<MenuItem>& items, const MenuStyle& style, int start = 0);

}  // namespace winkit
