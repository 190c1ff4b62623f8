// Bar menus.
#include "interface/winkit/menu.h"

#include <algorithm>
#include <cctype>

#include "interface/winkit/screen.h"

namespace winkit {
namespace {

// The bar covers style.bar_width cells when that is positive; otherwise the longest text decides,
// so all items share one width. With an offset of 3 and a longest text of 18 characters the bar is
// 21 cells.
int bar_width(const std::vector<MenuItem>& items, const MenuStyle& style) {
    if (style.bar_width > 0) return style.bar_width;
    size_t longest = 0;
    for (const MenuItem& item : items) longest = std::max(longest, item.text.size());
    return style.text_offset + static_cast<int>(longest);
}

// The item as a plain entry (its text, the selection letter marked) or under the bar.
void draw_item(Window& w, const MenuItem& item, const MenuStyle& style, int width, bool current) {
    // An item that loses the bar gets its blanks in the window's interior attribute, which wipes
    // the bar's colour from its cells.
    uint8_t blank_attr = current ? style.bar_attr : w.spec().interior_attr;
    uint8_t text_attr = current ? style.bar_attr : style.text_attr;
    for (int i = 0; i < width; ++i) w.put_cell(item.row, item.col + i, ' ', blank_attr);
    size_t letter_at = std::string::npos;
    if (item.letter) {
        char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(item.letter)));
        // The search ends at the first match. When the text lacks the letter, letter_at stays
        // npos, which no index equals, and nothing is marked.
        for (size_t i = 0; i < item.text.size() && letter_at == std::string::npos; ++i)
            if (std::toupper(static_cast<unsigned char>(item.text[i])) == wanted) letter_at = i;
    }
    for (size_t i = 0; i < item.text.size(); ++i) {
        uint8_t attr = !current && i == letter_at ? style.letter_attr : text_attr;
        w.put_cell(item.row, item.col + style.text_offset + static_cast<int>(i),
                   static_cast<uint8_t>(item.text[i]), attr);
    }
}

// Items without a letter are passed over, and the first of two items with the same letter wins.
// The caller must pass the letter in upper case.
int item_for_letter(const std::vector<MenuItem>& items, char upper) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].letter && std::toupper(static_cast<unsigned char>(items[i].letter)) == upper)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

int bar_menu(Window& window, const std::vector<MenuItem>& items, const MenuStyle& style, int start) {
    if (items.empty() || !window.is_open()) return kMenuFailed;
    int n = static_cast<int>(items.size());
    int width = bar_width(items, style);
    // The check for an empty list keeps n - 1 from falling below 0. A start of 5 with two items
    // becomes 1.
    int current = std::clamp(start, 0, n - 1);
    for (int i = 0; i < n; ++i) draw_item(window, items[i], style, width, i == current);
    // Noted before hiding, so that a cursor the caller had hidden stays hidden afterwards.
    bool shown = cursor_shown();
    hide_cursor();
    auto go = [&](int next) {
        if (next == current) return;
        draw_item(window, items[current], style, width, false);
        current = next;
        draw_item(window, items[current], style, width, true);
    };
    int chosen = kMenuEscape;
    for (;;) {
        uint16_t key = read_key();
        if (key == kKeyEsc) break;
        if (key == kKeyEnter) {
            chosen = current;
            break;
        }
        // Adding n first keeps the remainder from going negative: from item 0 of 2, (0 + 2 - 1) %
        // 2 is 1.
        if (key == kKeyUp || key == kKeyLeft)
            go((current + n - 1) % n);
        else if (key == kKeyDown || key == kKeyRight)
            go((current + 1) % n);
        else if (key == kKeyHome)
            go(0);
        else if (key == kKeyEnd)
            go(n - 1);
        else if (key_char(key) != 0) {
            int hit = item_for_letter(items, key_upper(key));
            if (hit >= 0) {
                // The bar moves before the return so that it rests on the chosen item.
                go(hit);
                chosen = hit;
                break;
            }
        }
    }
    if (shown) show_cursor();
    return chosen;
}

}  // namespace winkit
