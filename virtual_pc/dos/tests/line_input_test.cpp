// Keys and line input (console.cpp, line_input.cpp): extended keys, the editing keys and
// template, a break at a line.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

TEST_F(Dos, KeysExtendedAndLineInput) {
    attach();
    bios::push_key(0x4800);  // Up: 0, then its scan code
    bios::push_key(0x1E61);  // "a"
    EXPECT_EQ(dos::read_char_noecho(), 0);
    EXPECT_EQ(dos::read_char_noecho(), 0x48);
    EXPECT_EQ(dos::read_char_noecho(), 'a');
    for (uint16_t k : {0x2368, 0x1769, 0x0E08, 0x1F73, 0x1C0D}) bios::push_key(k);  // h i BS s Enter
    EXPECT_EQ(dos::read_line(10), "hs");
    EXPECT_FALSE(dos::char_ready());
    bios::push_key(0x1E61);
    EXPECT_TRUE(dos::char_ready());
    dos::read_char_noecho();
}

// DOS's editing keys on the template, the line typed before: what the line becomes and
// what the row shows.
TEST_F(Dos, LineInputEditsWithTheTemplate) {
    attach();
    constexpr uint16_t F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00, F6 = 0x4000,
                       Left = 0x4B00, Right = 0x4D00, Ins = 0x5200, Del = 0x5300, BS = 0x0E08, Esc = 0x011B,
                       Tab = 0x0F09;
    auto ch = [](char c) { return bios::char_key(static_cast<uint8_t>(c)); };
    struct Case {
        std::vector<uint16_t> keys;  // Enter follows
        std::string line;
        std::vector<std::string> rows;
        int max = 20;
    };
    const std::vector<Case> cases = {
        {{F3}, "dir c:\\work", {"dir c:\\work"}},
        {{F1, F1, F1}, "dir", {"dir"}},
        {{Right, Right, Left, F3}, "dir c:\\work", {"dir c:\\work"}},
        {{ch('x'), F3}, "xir c:\\work", {"xir c:\\work"}},  // typing takes a place
        {{Ins, ch('x'), F3}, "xdir c:\\work", {"xdir c:\\work"}},  // unless inserting
        {{Del, Del, F3}, "r c:\\work", {"r c:\\work"}},
        {{F2, ch('\\')}, "dir c:", {"dir c:"}},
        {{F2, ch('d'), F3}, "dir c:\\work", {"dir c:\\work"}},  // no later d: nothing
        {{F4, ch('c'), F3}, "c:\\work", {"c:\\work"}},
        {{ch('a'), ch('b'), BS, F3}, "air c:\\work", {"air c:\\work"}},
        {{ch('x'), ch('y'), Esc, F3}, "dir c:\\work", {"xy\\", "dir c:\\work"}},
        {{ch('c'), ch('d'), F5, F3}, "cd", {"cd@", "cd"}},
        {{F6, ch('x')}, "\x1Ax", {"^Zx"}},
        {{F6, BS, ch('a'), Tab, BS, ch('b')}, "ab", {"ab"}},  // taken back whole
        {{F3}, "dir c", {"dir c"}, 5},  // only what fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        bios::scroll_up(0, 0, bios::kRows - 1, bios::kCols - 1, 0, 0x07);
        bios::set_cursor(0, 0);
        for (uint16_t k : c.keys) ASSERT_TRUE(bios::push_key(k));
        bios::push_key(0x1C0D);
        dos::LineBuffer b;
        b.max = c.max;
        b.text = "dir c:\\work";
        ASSERT_TRUE(dos::read_line(b));
        EXPECT_EQ(b.text, c.line);
        for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(screen_row(static_cast<int>(r)), c.rows[r]);
        EXPECT_EQ(screen_row(static_cast<int>(c.rows.size())), "");
    }
}

TEST_F(Dos, LineInputAtABreak) {
    attach();
    dos::set_break_handler(go_on);
    machine::State& s = *machine::process().state;
    // A caller that gives the line up: the input ends, "^C" shows, the template stays, and
    // the keys typed after the Ctrl-C go with the line.
    breaks_seen = 0;
    for (uint16_t k : {0x1E61, 0x2E03, 0x3062, 0x1C0D}) bios::push_key(k);  // a ^C b Enter
    dos::LineBuffer b;
    b.max = 10;
    b.text = "old";
    b.end_at_break = true;
    EXPECT_FALSE(dos::read_line(b));
    EXPECT_EQ(b.text, "old");
    EXPECT_EQ(breaks_seen, 1);
    EXPECT_EQ(screen_row(0), "a^C");
    EXPECT_FALSE(bios::key_available());
    // Otherwise the line starts again on the new row; the keys typed before the break
    // are given up with it.
    bios::scroll_up(0, 0, bios::kRows - 1, bios::kCols - 1, 0, 0x07);
    bios::set_cursor(0, 0);
    for (uint16_t k : {0x1E61, 0x0000, 0x3062, 0x1C0D}) bios::push_key(k);  // a Ctrl-Break b Enter
    s.break_pending = 1;
    EXPECT_EQ(dos::read_line(10), "b");
    EXPECT_EQ(breaks_seen, 2);
    EXPECT_EQ(screen_row(0), "^C");
    EXPECT_EQ(screen_row(1), "b");
    EXPECT_EQ(s.break_pending, 0);
}

}  // namespace
}  // namespace dos_test
