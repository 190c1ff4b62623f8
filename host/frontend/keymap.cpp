// Host key translation. Scan codes are those of the US PC keyboard.
#include "host/frontend/keymap.h"

#include <curses.h>

#include "interface/bios/bios.h"
#include "interface/bios/charset.h"

namespace frontend {
namespace {

PcKey word(uint16_t w) { return PcKey{PcKey::key, w, false}; }
PcKey brk() { return PcKey{PcKey::ctrl_break, 0, false}; }

PcKey from_control(int c) {
    switch (c) {
        case 0x00: return word(0x0300);  // Ctrl-@ (Ctrl-2 on the PC)
        case 0x08: return word(0x2308);  // Ctrl-H; Backspace arrives as DEL or KEY_BACKSPACE
        case 0x09: return word(0x0F09);  // Tab
        case 0x0D: return word(0x1C0D);  // Enter
        case 0x1B: return word(0x011B);  // Esc
        case 0x1C: return brk();  // Ctrl-\ stands for Ctrl-Break
        case 0x1D: return word(0x1B1D);  // Ctrl-]
        case 0x1E: return word(0x071E);  // Ctrl-^
        case 0x1F: return word(0x0C1F);  // Ctrl-_
        default: break;
    }
    // Ctrl-A .. Ctrl-Z: the letter's scan code with ASCII 1..26.
    return word(bios::ctrl_letter_key(static_cast<char>('a' + c - 1)));
}

PcKey from_function(int code, const ExtendedCodes& x) {
    switch (code) {
        case KEY_UP:
        case KEY_SR: return word(0x4800);
        case KEY_DOWN:
        case KEY_SF: return word(0x5000);
        case KEY_LEFT:
        case KEY_SLEFT: return word(0x4B00);
        case KEY_RIGHT:
        case KEY_SRIGHT: return word(0x4D00);
        case KEY_HOME:
        case KEY_A1:
        case KEY_FIND:
        case KEY_SHOME: return word(0x4700);
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT:
        case KEY_SEND: return word(0x4F00);
        case KEY_PPAGE:
        case KEY_A3:
        case KEY_SPREVIOUS: return word(0x4900);
        case KEY_NPAGE:
        case KEY_C3:
        case KEY_SNEXT: return word(0x5100);
        case KEY_B2: return word(0x4C00);
        case KEY_IC:
        case KEY_SIC: return PcKey{PcKey::key, 0x5200, true};
        case KEY_DC:
        case KEY_SDC: return word(0x5300);
        case KEY_BACKSPACE: return word(0x0E08);
        case KEY_ENTER: return word(0x1C0D);
        case KEY_BTAB: return word(0x0F00);  // Shift-Tab
        default: break;
    }
    if (code >= KEY_F(1) && code <= KEY_F(10))
        return word(static_cast<uint16_t>((0x3B + code - KEY_F(1)) << 8));
    if (code == KEY_F(11)) return word(0x8500);
    if (code == KEY_F(12)) return brk();
    if (code == KEY_F(28) || (x.ctrl_f4 != 0 && code == x.ctrl_f4)) return PcKey{PcKey::diskette, 0, false};
    // The usual terminal numbering: F13-F24 are Shift-F1.., F25-F36 Ctrl-F1..,
    // F49-F60 Alt-F1...
    if (code >= KEY_F(13) && code <= KEY_F(22))
        return word(static_cast<uint16_t>((0x54 + code - KEY_F(13)) << 8));
    if (code >= KEY_F(25) && code <= KEY_F(34))
        return word(static_cast<uint16_t>((0x5E + code - KEY_F(25)) << 8));
    if (code >= KEY_F(49) && code <= KEY_F(58))
        return word(static_cast<uint16_t>((0x68 + code - KEY_F(49)) << 8));
    struct {
        int code;
        uint16_t word;
    } const dynamic[] = {
        {x.ctrl_home, 0x7700}, {x.ctrl_end, 0x7500},   {x.ctrl_pgup, 0x8400}, {x.ctrl_pgdn, 0x7600},
        {x.ctrl_left, 0x7300}, {x.ctrl_right, 0x7400}, {x.ctrl_up, 0x8D00},   {x.ctrl_down, 0x9100},
        {x.ctrl_del, 0x9300},  {x.ctrl_ins, 0x9200},
    };
    for (const auto& d : dynamic)
        if (d.code != 0 && d.code == code) return word(d.word);
    return PcKey{};
}

}  // namespace

PcKey translate_key(const HostKey& key, const ExtendedCodes& codes) {
    if (key.function_key) {
        for (int i = 0; i < 2; ++i) {
            if (codes.end_session[i] != 0 && key.code == codes.end_session[i])
                return PcKey{PcKey::end_session};
            if (codes.screenshot[i] != 0 && key.code == codes.screenshot[i]) return PcKey{PcKey::screenshot};
        }
        return from_function(key.code, codes);
    }
    int c = key.code;
    if (c < 0) return PcKey{};
    if (c < 0x20) return from_control(c);
    if (c == 0x7F) return word(0x0E08);  // what terminals send for Backspace
    if (c < 0x7F) return word(bios::char_key(static_cast<uint8_t>(c)));
    int byte = bios::unicode_to_cp437(static_cast<char32_t>(c));
    if (byte < 0) return PcKey{};
    return word(static_cast<uint16_t>(byte));  // typed as with Alt and the keypad: no scan code
}

uint16_t flags_after(uint16_t flags, const PcKey& key) {
    if (key.kind == PcKey::key && key.toggles_insert) flags ^= kInsertFlag;
    return flags;
}

}  // namespace frontend
