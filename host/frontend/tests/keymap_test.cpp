// Host key translation: every key a PC program may ask for, from the codes a terminal
// reports.
#include <curses.h>
#include <gtest/gtest.h>

#include "host/frontend/keymap.h"

namespace frontend {
namespace {

struct Case {
    const char* name;
    HostKey host;
    uint16_t word;
};

ExtendedCodes codes() {
    ExtendedCodes x;
    x.ctrl_home = 0x2000;
    x.ctrl_end = 0x2001;
    x.ctrl_pgup = 0x2002;
    x.ctrl_pgdn = 0x2003;
    return x;
}

HostKey fn(int code) { return HostKey{true, code}; }
HostKey ch(int code) { return HostKey{false, code}; }

TEST(KeyMap, EveryNamedKeyGivesItsBiosWord) {
    const Case cases[] = {
        {"Up", fn(KEY_UP), 0x4800},
        {"Down", fn(KEY_DOWN), 0x5000},
        {"Left", fn(KEY_LEFT), 0x4B00},
        {"Right", fn(KEY_RIGHT), 0x4D00},
        {"Home", fn(KEY_HOME), 0x4700},
        {"End", fn(KEY_END), 0x4F00},
        {"PgUp", fn(KEY_PPAGE), 0x4900},
        {"PgDn", fn(KEY_NPAGE), 0x5100},
        {"Ins", fn(KEY_IC), 0x5200},
        {"Del", fn(KEY_DC), 0x5300},
        {"F1", fn(KEY_F(1)), 0x3B00},
        {"F2", fn(KEY_F(2)), 0x3C00},
        {"F3", fn(KEY_F(3)), 0x3D00},
        {"F4", fn(KEY_F(4)), 0x3E00},
        {"F5", fn(KEY_F(5)), 0x3F00},
        {"F6", fn(KEY_F(6)), 0x4000},
        {"F7", fn(KEY_F(7)), 0x4100},
        {"F8", fn(KEY_F(8)), 0x4200},
        {"F9", fn(KEY_F(9)), 0x4300},
        {"F10", fn(KEY_F(10)), 0x4400},
        {"Ctrl-Home", fn(0x2000), 0x7700},
        {"Ctrl-End", fn(0x2001), 0x7500},
        {"Ctrl-PgUp", fn(0x2002), 0x8400},
        {"Ctrl-PgDn", fn(0x2003), 0x7600},
        {"Backspace (DEL)", ch(0x7F), 0x0E08},
        {"Backspace (key code)", fn(KEY_BACKSPACE), 0x0E08},
        {"Tab", ch('\t'), 0x0F09},
        {"Shift-Tab", fn(KEY_BTAB), 0x0F00},
        {"Esc", ch(0x1B), 0x011B},
        {"Enter", ch('\r'), 0x1C0D},
        {"keypad Enter", fn(KEY_ENTER), 0x1C0D},
        {"Space", ch(' '), 0x3920},
        {"a", ch('a'), 0x1E61},
        {"A", ch('A'), 0x1E41},
        {"z", ch('z'), 0x2C7A},
        {"1", ch('1'), 0x0231},
        {"backslash", ch('\\'), 0x2B5C},
        {"colon", ch(':'), 0x273A},
        {"dollar", ch('$'), 0x0524},
        {"e acute (code page 437 0x82)", ch(0x00E9), 0x0082},
    };
    for (const Case& c : cases) {
        PcKey k = translate_key(c.host, codes());
        EXPECT_EQ(k.kind, PcKey::key) << c.name;
        EXPECT_EQ(k.word, c.word) << c.name << std::hex << " got 0x" << k.word;
    }
}

TEST(KeyMap, CtrlLettersCarryTheLettersScanCode) {
    const uint16_t expected[26] = {0x1E01, 0x3002, 0x2E03, 0x2004, 0x1205, 0x2106, 0x2207, 0x2308, 0x1709,
                                   0x240A, 0x250B, 0x260C, 0x320D, 0x310E, 0x180F, 0x1910, 0x1011, 0x1312,
                                   0x1F13, 0x1414, 0x1615, 0x2F16, 0x1117, 0x2D18, 0x1519, 0x2C1A};
    for (int i = 0; i < 26; ++i) {
        // Ctrl-I and Ctrl-M are the Tab and Enter keys on a terminal; Ctrl-[ is Esc.
        if (i + 1 == 9 || i + 1 == 13) continue;
        PcKey k = translate_key(ch(i + 1), codes());
        EXPECT_EQ(k.word, expected[i]) << "Ctrl-" << static_cast<char>('A' + i);
    }
}

TEST(KeyMap, F12AndCtrlBackslashAreCtrlBreak) {
    EXPECT_EQ(translate_key(fn(KEY_F(12)), codes()).kind, PcKey::ctrl_break);
    EXPECT_EQ(translate_key(ch(0x1C), codes()).kind, PcKey::ctrl_break);
}

// The front end's own keys, by the codes the terminal gave their sequences (xterm's
// KEY_F(33) and KEY_F(29), and codes of our own), never reach the machine; without those
// codes the same ncurses keys are the PC's Ctrl-F9 and Ctrl-F5.
TEST(KeyMap, CtrlF9EndsTheSessionAndCtrlF5TakesAScreenshot) {
    ExtendedCodes x = codes();
    x.end_session[0] = KEY_F(33);
    x.end_session[1] = 0x2011;
    x.screenshot[0] = KEY_F(29);
    x.screenshot[1] = 0x2013;
    EXPECT_EQ(translate_key(fn(KEY_F(33)), x).kind, PcKey::end_session);
    EXPECT_EQ(translate_key(fn(0x2011), x).kind, PcKey::end_session);
    EXPECT_EQ(translate_key(fn(KEY_F(29)), x).kind, PcKey::screenshot);
    EXPECT_EQ(translate_key(fn(0x2013), x).kind, PcKey::screenshot);
    EXPECT_EQ(translate_key(fn(KEY_F(33)), codes()).word, 0x6600);
    EXPECT_EQ(translate_key(fn(KEY_F(29)), codes()).word, 0x6200);
}

// Ctrl-F4 is the diskette key (xterm's KEY_F(28), or the code given its sequence where
// the terminal description lacks it), and never reaches the machine.
TEST(KeyMap, CtrlF4IsTheDisketteKey) {
    ExtendedCodes x = codes();
    x.ctrl_f4 = 0x200A;
    EXPECT_EQ(translate_key(fn(KEY_F(28)), x).kind, PcKey::diskette);
    EXPECT_EQ(translate_key(fn(0x200A), x).kind, PcKey::diskette);
    EXPECT_EQ(translate_key(fn(KEY_F(28)), codes()).kind, PcKey::diskette);
    EXPECT_EQ(translate_key(fn(KEY_F(4)), x).word, 0x3E00);  // F4 alone is the PC's
}

TEST(KeyMap, UnknownKeysGiveNothing) {
    EXPECT_EQ(translate_key(fn(KEY_MOUSE), codes()).kind, PcKey::none);
    EXPECT_EQ(translate_key(ch(0x4E00), codes()).kind, PcKey::none);  // no code page 437 byte
    EXPECT_EQ(translate_key(ch(-1), codes()).kind, PcKey::none);
    // A code left 0 (the terminal has no such key) never matches.
    EXPECT_EQ(translate_key(fn(0), ExtendedCodes{}).kind, PcKey::none);
}

TEST(KeyMap, InsTogglesTheInsertFlagAndOtherKeysKeepTheFlags) {
    PcKey ins = translate_key(fn(KEY_IC), codes());
    EXPECT_EQ(flags_after(0x0020, ins), 0x00A0);
    EXPECT_EQ(flags_after(0x00A0, ins), 0x0020);
    PcKey a = translate_key(ch('a'), codes());
    EXPECT_EQ(flags_after(0x00A0, a), 0x00A0);
}

}  // namespace
}  // namespace frontend
