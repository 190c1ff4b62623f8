// The window kit on a throw-away machine: what each call leaves in video memory, cell
// by cell, and what the keys do in menus, fields and questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>

#include "interface/bios/bios.h"
#include "interface/winkit/winkit.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/process.h"

namespace fs = std::filesystem;
using namespace winkit;

namespace {

// Gives each test its own machine in a temporary directory, then feeds it keys through the
// machine's script and reads the outcome from video memory. A test queues its keys before it calls
// the menu, field or question that waits for them; afterwards it compares used() with given() to
// see that the wait ended on the expected key. The helpers row(), text() and attr() take screen
// positions, while the windows take positions inside their own interior, so expected columns
// include the window's corner and border.
class Kit : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so the template has to be a
        // writable array.
        char tmpl[] = "/tmp/orvale-winkit-XXXXXX";
        dir = ::mkdtemp(tmpl);
        std::string ini = machine::default_ini_text({{'C', "drive_c"}});
        std::string error;
        machine::set_ini_value(ini, "machine", "delays", "virtual", error);
        std::ofstream(dir + "/machine.ini") << ini;
        ASSERT_TRUE(machine::attach_tool(dir, error)) << error;
        init();
        // init() sets the mapping from the video mode. It is forced off here so that attributes
        // reach the screen as the tests give them.
        set_monochrome(false);
    }
    void TearDown() override {
        // Window members of the derived fixtures are still alive here, as the fixture object is
        // destroyed after TearDown. Their windows are closed now, along with those a test left
        // open.
        close_all_windows();
        fs::remove_all(dir);
    }

    // The keys the next waits get, then a few Esc keys so that a test that runs out of
    // keys ends its menu or field rather than the process; used() tells how many of the
    // given keys were read.
    void keys(std::initializer_list<uint16_t> list) {
        // The old script is replaced, not extended: the length restarts at 0 and, once the new
        // keys are in, the read position too. A test can therefore call this again for each of its
        // cases.
        machine::State& s = *machine::current_state();
        s.mode = machine::Mode::headless;
        s.script_len = 0;
        for (uint16_t k : list) s.script[s.script_len++] = k;
        // Counted before the Esc keys go in. If a wait reads into them, used() comes out greater
        // than given() and the comparison fails.
        given_ = s.script_len;
        for (int i = 0; i < 8; ++i) s.script[s.script_len++] = kKeyEsc;
        s.script_pos = 0;
    }
    // Types the characters of the text and then the keys of `after`, with the same padding of Esc
    // keys as keys(). Characters go through bios::char_key to become key words; `after` already
    // holds key words.
    void type_text(std::string_view text, std::initializer_list<uint16_t> after = {}) {
        std::vector<uint16_t> all;
        for (char c : text) all.push_back(bios::char_key(static_cast<uint8_t>(c)));
        all.insert(all.end(), after.begin(), after.end());
        machine::State& s = *machine::current_state();
        s.mode = machine::Mode::headless;
        s.script_len = 0;
        for (uint16_t k : all) s.script[s.script_len++] = k;
        given_ = s.script_len;
        for (int i = 0; i < 8; ++i) s.script[s.script_len++] = kKeyEsc;
        s.script_pos = 0;
    }
    uint32_t used() const { return machine::current_state()->script_pos; }
    uint32_t given() const { return given_; }

    static std::string row(int r) {
        std::string out;
        for (int c = 0; c < 80; ++c) out += static_cast<char>(screen_cell(r, c) & 0xFF);
        return out;
    }
    static std::string text(int r, int c, int n) {
        return row(r).substr(static_cast<size_t>(c), static_cast<size_t>(n));
    }
    static int attr(int r, int c) { return screen_cell(r, c) >> 8; }
    // 4000 bytes are the 25 rows of 80 cells, two bytes to a cell.
    static std::vector<uint8_t> snapshot() {
        return std::vector<uint8_t>(bios::video_memory(), bios::video_memory() + 4000);
    }
    // A screen where every cell differs from its neighbours.
    static void fill_background() {
        // The letter follows the cell number and the attribute follows row plus column. Cell (1,
        // 0) is number 80, so it gets 'a' + 2 = 'c' and 20h + 1 = 21h. A picture put back one row
        // or one column off therefore differs from the original.
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                set_screen_cell(r, c,
                                static_cast<uint16_t>(('a' + (r * 80 + c) % 26) | (0x20 + (r + c) % 7) << 8));
    }
    static void cursor(int& r, int& c) { bios::get_cursor(r, c); }

private:
    uint32_t given_ = 0;
};

// The four positions are the window's outer edges, all inclusive. Border and interior get
// different default attributes, 14h and 1Fh, so a test can tell which of the two drew a cell.
WindowSpec spec(int top, int left, int bottom, int right, Border border = Border::single,
                uint8_t battr = 0x14, uint8_t iattr = 0x1F, bool shadow = true) {
    return {top, left, bottom, right, border, battr, iattr, shadow};
}

TEST_F(Kit, CentredDoubleWindowWithShadow) {
    fill_background();
    std::vector<uint8_t> before = snapshot();
    Window w;
    // 25 - 17 leaves 8 rows, so 4 go above. 80 - 71 leaves 9 columns, and the half is rounded down
    // to 4 on the left. The far edges are then 4 + 17 - 1 = 20 and 4 + 71 - 1 = 74.
    ASSERT_TRUE(w.open(centred(17, 71, Border::double_line, 0x1B, 0x1B, true)));
    EXPECT_EQ(w.spec().top, 4);
    EXPECT_EQ(w.spec().left, 4);
    EXPECT_EQ(w.spec().bottom, 20);
    EXPECT_EQ(w.spec().right, 74);
    EXPECT_EQ(w.rows(), 15);
    EXPECT_EQ(w.cols(), 69);
    // The expected bytes are the double-line box characters of code page 437: C9h, BBh, C8h and
    // BCh are the corners, CDh the horizontal line and BAh the vertical one.
    EXPECT_EQ(text(4, 4, 3), "\xC9\xCD\xCD");
    EXPECT_EQ(text(4, 73, 2), "\xCD\xBB");
    EXPECT_EQ(text(12, 4, 2), "\xBA ");
    EXPECT_EQ(text(12, 73, 2), " \xBA");
    EXPECT_EQ(text(20, 4, 2), "\xC8\xCD");
    EXPECT_EQ(text(20, 73, 2), "\xCD\xBC");
    for (int r = 4; r <= 20; ++r)
        for (int c = 4; c <= 74; ++c) ASSERT_EQ(attr(r, c), 0x1B) << r << "," << c;
    // The shadow: two columns right from the second row on, one row below from the
    // third column on; the characters stay, the attribute is 07h.
    auto under = [&](int r, int c) { return before[(r * 80 + c) * 2]; };
    for (int r = 5; r <= 21; ++r)
        for (int c = 75; c <= 76; ++c) {
            // under() gives the character byte alone, so the OR with 0700h builds the whole
            // expected cell: the old character with attribute 07h.
            EXPECT_EQ(screen_cell(r, c), under(r, c) | 0x0700) << r << "," << c;
        }
    // Stops at column 74 because the loop above already covered columns 75 and 76 of row 21.
    for (int c = 6; c <= 74; ++c) EXPECT_EQ(screen_cell(21, c), under(21, c) | 0x0700) << c;
    // Cells beside the shadow are untouched.
    for (auto [r, c] :
         std::initializer_list<std::pair<int, int>>{{4, 75}, {4, 76}, {21, 4}, {21, 5}, {22, 6}, {5, 77}})
        EXPECT_EQ(screen_cell(r, c), before[(r * 80 + c) * 2] | before[(r * 80 + c) * 2 + 1] << 8)
            << r << "," << c;
    // The shadow lies outside the window's edges, so comparing the whole screen also checks that
    // its cells get their old attributes back.
    w.close();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Kit, WindowsThatDoNotFitAreRefused) {
    Window w;
    std::vector<uint8_t> before = snapshot();
    // In turn: a top above the screen, a bottom past row 24, a right edge past column 79, and two
    // bordered windows, one two rows high and one two columns wide, whose borders leave no
    // interior.
    for (const WindowSpec& s :
         {spec(-1, 0, 3, 10), spec(0, 0, 25, 10), spec(0, 70, 3, 80), spec(5, 5, 6, 20), spec(5, 5, 10, 6)})
        EXPECT_FALSE(w.open(s));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(w.open(spec(5, 5, 5, 6, Border::none)));  // one row without a border
    // These positions would fit the screen; the refusal comes from w being open.
    EXPECT_FALSE(w.open(spec(1, 1, 4, 4)));  // already open
}

TEST_F(Kit, ShadowIsClippedAtTheScreenEdge) {
    Window w;
    ASSERT_TRUE(w.open(spec(22, 1, 24, 78, Border::single, 0x64, 0x6F)));
    // The shadow would take columns 79 and 80 and row 25. Column 79 is the one part of it on the
    // screen.
    EXPECT_EQ(attr(23, 79), 0x07);
    // The shadow starts on the window's second row, so here 07h is what the screen held before.
    EXPECT_EQ(attr(22, 79), 0x07);
    EXPECT_EQ(text(22, 1, 1), "\xDA");
    EXPECT_EQ(text(24, 78, 1), "\xD9");
    w.close();
    for (int r = 22; r < 25; ++r) EXPECT_EQ(row(r), std::string(80, ' '));
}

// Three overlapping windows, each with its name written in it, closed in every order:
// after each close the screen is what the windows still open would show had they been
// opened alone, and at the end it is the screen from before.
TEST_F(Kit, SaveUnderInAnyClosingOrder) {
    // The three share rows 10 to 12 and columns 20 to 40, so there each window covers or is
    // covered by both others. The borders differ too, which makes a wrong layer visible.
    const std::array<WindowSpec, 3> specs = {spec(2, 2, 12, 40),
                                             spec(6, 20, 16, 60, Border::double_line, 0x4E, 0x4F),
                                             spec(10, 10, 20, 50, Border::none, 0, 0x70)};
    // Opens the marked windows from the lowest index up. The reference set thus has the same
    // stacking as the windows that remain of the full set.
    auto show = [&](const std::array<bool, 3>& which, std::array<Window, 3>& w) {
        for (int i = 0; i < 3; ++i)
            if (which[i]) {
                w[i].open(specs[i]);
                w[i].put(1, 1, std::string("window ") + char('A' + i), 0x1E);
            }
    };
    // next_permutation reaches all six orders only when it starts from the ascending one.
    std::array<int, 3> order = {0, 1, 2};
    do {
        fill_background();
        std::vector<uint8_t> background = snapshot();
        std::array<Window, 3> w;
        std::array<bool, 3> open = {true, true, true};
        show(open, w);
        for (int k = 0; k < 3; ++k) {
            w[order[k]].close();
            open[order[k]] = false;
            // The real screen is set aside while the reference is built. The raw copy puts the
            // plain background under the reference windows, although some windows of w are still
            // open.
            std::vector<uint8_t> now = snapshot();
            std::memcpy(bios::video_memory(), background.data(), 4000);
            std::array<Window, 3> ref;
            show(open, ref);
            // Taken while the reference windows are up, as closing them removes the picture to
            // compare with.
            std::vector<uint8_t> expected = snapshot();
            for (Window& r : ref) r.close();
            // The windows left in w were drawn on this screen, so it has to be back before the
            // next of them closes.
            std::memcpy(bios::video_memory(), now.data(), 4000);
            ASSERT_EQ(now, expected) << "order " << order[0] << order[1] << order[2] << " after " << k + 1;
        }
        EXPECT_EQ(snapshot(), background);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Kit, WritingToACoveredWindowShowsWhenTheCoverCloses) {
    fill_background();
    std::vector<uint8_t> background = snapshot();
    Window a, b;
    a.open(spec(2, 2, 10, 40));
    b.open(spec(4, 10, 12, 50, Border::single, 0x2F, 0x2F));
    // Row 3, column 10 of a is screen row 2 + 1 + 3 = 6, column 2 + 1 + 10 = 13, well inside b.
    a.put(3, 10, "hidden", 0x1E);  // under b
    a.put(0, 0, "seen", 0x1E);  // not under b
    EXPECT_EQ(text(3, 3, 4), "seen");
    EXPECT_EQ(text(6, 13, 6), std::string(6, ' '));  // b's interior still shows
    b.close();
    // The text was written while b lay over it, so it can appear now only if the write also
    // reached what is kept beneath b.
    EXPECT_EQ(text(6, 13, 6), "hidden");
    EXPECT_EQ(attr(6, 13), 0x1E);
    a.close();
    EXPECT_EQ(snapshot(), background);
}

TEST_F(Kit, TitlesAndBorderTexts) {
    Window w;
    ASSERT_TRUE(w.open(spec(8, 18, 13, 61, Border::single, 0x1F, 0x1F)));
    // A left title starts two columns in, after the corner and one line character. Its 20
    // characters fill columns 20 to 39, and the border's own attribute resumes at 40.
    w.title("[ Authorize Reboot ]", Place::left, 0x1B);
    EXPECT_EQ(text(8, 18, 24), "\xDA\xC4[ Authorize Reboot ]\xC4\xC4");
    EXPECT_EQ(attr(8, 20), 0x1B);
    EXPECT_EQ(attr(8, 39), 0x1B);
    EXPECT_EQ(attr(8, 40), 0x1F);
    w.title("[ Verify ]", Place::left, 0x1F);  // a shorter title leaves no rest
    EXPECT_EQ(text(8, 18, 24), "\xDA\xC4[ Verify ]\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4");
    Window c;
    ASSERT_TRUE(c.open(spec(10, 27, 15, 53, Border::single, 0x19, 0x19)));
    c.title("[ Main Menu ]", Place::centre, 0x1E);  // 27 columns wide: 7 columns in
    EXPECT_EQ(text(10, 27, 27), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4[ Main Menu ]\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    // The column counts from the window's left edge, corner included: 27 + 5 = 32.
    c.border_text(5, " [ENTER] ", 0x4B);
    EXPECT_EQ(text(15, 27, 15), "\xC0\xC4\xC4\xC4\xC4 [ENTER] \xC4");
    EXPECT_EQ(attr(15, 32), 0x4B);
    // 27 + 20 = 47 and the corner is at 53, so six characters fit.
    c.border_text(20, "far too long", 0x4B);  // cut before the corner
    EXPECT_EQ(text(15, 47, 7), "far to\xD9");
}

TEST_F(Kit, WriteFollowsLineEndsWrapsAndScrolls) {
    Window w;
    ASSERT_TRUE(w.open(spec(10, 5, 14, 16, Border::single, 0x14, 0x1F, false)));  // 3 rows of 10
    // The leading line end leaves the first row blank, which puts the two words on rows 12 and 13.
    // PATH starts at column 6 and is four long, so the cursor stops at column 10.
    w.write("\n   Your\nPATH", 0x1F);
    EXPECT_EQ(text(11, 6, 10), std::string(10, ' '));
    EXPECT_EQ(text(12, 6, 10), "   Your   ");
    EXPECT_EQ(text(13, 6, 10), "PATH      ");
    int r, c;
    cursor(r, c);
    EXPECT_EQ(r, 13);
    EXPECT_EQ(c, 10);
    // The text has 12 characters. Ten replace the row holding PATH, and the last two need a fourth
    // row, so the interior moves up by one.
    w.write("\rpath is long", 0x13);  // back to the start, wraps, scrolls the top row away
    EXPECT_EQ(text(11, 6, 10), "   Your   ");
    EXPECT_EQ(text(12, 6, 10), "path is lo");
    EXPECT_EQ(text(13, 6, 10), "ng        ");
    EXPECT_EQ(attr(13, 6), 0x13);
    // The fresh bottom row is filled in the interior attribute 1Fh; 13h belongs to the written
    // characters alone.
    EXPECT_EQ(attr(13, 8), 0x1F);
    EXPECT_EQ(text(14, 5, 3), "\xC0\xC4\xC4");  // the border is not scrolled
}

TEST_F(Kit, MarkedTextChangesOnlyTheForeground) {
    Window w;
    ASSERT_TRUE(w.open(spec(6, 3, 22, 77, Border::single, 0x4F, 0x4F)));
    // The marks take no cells: the first marked words fill columns 10 to 19 and the second mark's
    // word columns 26 to 32. Each mark replaces the low half of 4Fh, giving 49h and 4Ah, and
    // base() returns to 4Fh.
    w.write_marked(" with " + fg(0x9) + "Orvale DOS" + base() + ", the " + fg(0xA) + "natural" + base() + "!",
                   0x4F);
    EXPECT_EQ(text(7, 4, 24), " with Orvale DOS, the na");
    EXPECT_EQ(attr(7, 4), 0x4F);
    EXPECT_EQ(attr(7, 10), 0x49);
    EXPECT_EQ(attr(7, 19), 0x49);
    EXPECT_EQ(attr(7, 20), 0x4F);
    EXPECT_EQ(attr(7, 26), 0x4A);
    EXPECT_EQ(attr(7, 33), 0x4F);
    EXPECT_EQ(text(7, 33, 1), "!");
}

TEST_F(Kit, CentredTextAndCursorAfterIt) {
    Window w;
    ASSERT_TRUE(w.open(centred(17, 71, Border::double_line, 0x1B, 0x1B, true)));
    w.put_centred(6, "** Now Editing: New Command **", 0x1B);  // 69 - 30 = 39: 19 in
    EXPECT_EQ(text(11, 5 + 19, 30), "** Now Editing: New Command **");
    EXPECT_EQ(text(11, 5 + 18, 1), " ");
    int r, c;
    cursor(r, c);
    EXPECT_EQ(r, 11);
    // The interior starts at column 5, and the text ends 19 + 30 = 49 cells in, so the cursor
    // stands just after its last character.
    EXPECT_EQ(c, 5 + 49);
}

TEST_F(Kit, MovingAWindowUpAndAddingItsShadow) {
    fill_background();
    std::vector<uint8_t> background = snapshot();
    Window banner;
    ASSERT_TRUE(banner.open(spec(18, 12, 22, 67, Border::single, 0x5C, 0x5C, false)));
    banner.put_centred(0, "Welcome", 0x5F);
    // Each step overlaps the previous place by four of the window's five rows, so a step has to
    // give back the uncovered row without saving parts of the window itself as background.
    for (int top = 17; top >= 1; --top) ASSERT_TRUE(banner.move_to(top, 12));
    banner.set_shadow(true);
    // A refused move must leave the window alone. The snapshot is taken after it, so a change
    // would show in the comparison below.
    EXPECT_FALSE(banner.move_to(-1, 12));
    std::vector<uint8_t> moved = snapshot();

    // With the plain background laid over the open window, closing it changes nothing only if what
    // it kept from under its final place is that same background.
    std::memcpy(bios::video_memory(), background.data(), 4000);
    banner.close();
    EXPECT_EQ(snapshot(), background);
    // A window opened directly at the final place, with its shadow from the start, must give the
    // same picture as the one that travelled there.
    Window fresh;
    ASSERT_TRUE(fresh.open(spec(1, 12, 5, 67, Border::single, 0x5C, 0x5C, true)));
    fresh.put_centred(0, "Welcome", 0x5F);
    EXPECT_EQ(snapshot(), moved);
    fresh.close();
    EXPECT_EQ(snapshot(), background);
}

TEST_F(Kit, RemovingTheShadowOfACoveredWindow) {
    fill_background();
    std::vector<uint8_t> background = snapshot();
    Window a, b;
    // The shadow of a falls on columns 41 and 42 and on row 11, partly beneath b. Removing it has
    // to correct the cells hidden there without drawing over b.
    a.open(spec(2, 2, 10, 40));
    b.open(spec(5, 30, 12, 60, Border::single, 0x2F, 0x2F, false));
    a.set_shadow(false);
    std::vector<uint8_t> now = snapshot();
    b.close();
    a.close();
    // The background is laid down afresh, so the reference does not depend on the two closes
    // having restored it.
    std::memcpy(bios::video_memory(), background.data(), 4000);
    Window ra, rb;
    ra.open(spec(2, 2, 10, 40, Border::single, 0x14, 0x1F, false));
    rb.open(spec(5, 30, 12, 60, Border::single, 0x2F, 0x2F, false));
    EXPECT_EQ(snapshot(), now);
}

class Menu : public Kit {
protected:
    Window w;
    // Window rows 1 and 2 are screen rows 12 and 13, and column 0 is screen column 28.
    std::vector<MenuItem> items = {{1, 0, "Begin Installation", 'B'}, {2, 0, "Abort Installation", 'A'}};
    MenuStyle style{26, 3, 0x1B, 0x1F, 0x71};
    // The base SetUp goes first because the window needs the attached machine and its screen.
    void SetUp() override {
        Kit::SetUp();
        ASSERT_TRUE(w.open(spec(10, 27, 15, 53, Border::single, 0x19, 0x19)));
    }
};

TEST_F(Menu, BarAndSelectionLetters) {
    keys({kKeyEnter});
    EXPECT_EQ(bar_menu(w, items, style), 0);
    // The bar: 26 cells from column 0 in 71h, the text 3 columns in.
    EXPECT_EQ(text(12, 28, 25), "   Begin Installation    ");
    // Column 52 is the last of the interior. The bar's 26th cell would fall on the border at 53.
    for (int c = 28; c < 53; ++c) EXPECT_EQ(attr(12, c), 0x71) << c;
    // Another item: the text in 1Bh, its letter in 1Fh, the rest of the bar's place in
    // the window's attribute.
    EXPECT_EQ(text(13, 28, 21), "   Abort Installation");
    // The text starts at 28 + 3 = 31 with its letter and ends at 48. Columns 28 and 50 therefore
    // show the blanks before and after it.
    EXPECT_EQ(attr(13, 28), 0x19);
    EXPECT_EQ(attr(13, 31), 0x1F);
    EXPECT_EQ(attr(13, 32), 0x1B);
    EXPECT_EQ(attr(13, 50), 0x19);
}

TEST_F(Menu, KeysMoveTheBarAndChoose) {
    struct Case {
        std::initializer_list<uint16_t> keys;
        int chosen;
    };
    uint16_t a = bios::char_key('a'), x = bios::char_key('x');
    // With two items, Up from the first and two Downs both wrap. The x matches no letter and is
    // ignored, then the lower-case a chooses without Enter. Tab has a character, 09h, but matches
    // no letter either.
    for (const Case& k :
         {Case{{kKeyDown, kKeyEnter}, 1}, Case{{kKeyUp, kKeyEnter}, 1},
          Case{{kKeyDown, kKeyDown, kKeyEnter}, 0}, Case{{kKeyEnd, kKeyHome, kKeyEnter}, 0}, Case{{x, a}, 1},
          Case{{kKeyEsc}, kMenuEscape}, Case{{kKeyTab, kKeyRight, kKeyEnter}, 1}}) {
        keys(k.keys);
        EXPECT_EQ(bar_menu(w, items, style), k.chosen);
        // The menu has to stop at the last given key, neither earlier nor on one of the Esc keys
        // behind it.
        EXPECT_EQ(used(), given());
    }
    keys({kKeyEnter});
    EXPECT_EQ(bar_menu(w, items, style, 1), 1);
    EXPECT_EQ(attr(13, 28), 0x71);
    EXPECT_EQ(attr(12, 28), 0x19);
    Window closed;
    EXPECT_EQ(bar_menu(closed, items, style), kMenuFailed);
    EXPECT_EQ(bar_menu(w, {}, style), kMenuFailed);
}

TEST_F(Menu, CursorHiddenWhileUpAndShownAfter) {
    show_cursor();
    keys({kKeyDown, kKeyEnter});
    bar_menu(w, items, style);
    EXPECT_TRUE(cursor_shown());
    // The second run starts with the cursor hidden, and the menu must not turn it on when it ends.
    hide_cursor();
    keys({kKeyEnter});
    bar_menu(w, items, style);
    EXPECT_FALSE(cursor_shown());
}

class Input : public Kit {
protected:
    Window w;
    void SetUp() override {
        Kit::SetUp();
        ASSERT_TRUE(w.open(spec(21, 1, 24, 78, Border::single, 0x49, 0x4F, true)));
    }
    // A one-line field of 62 cells with no lead-in. In this fixture's window it lies on screen row
    // 23, columns 3 to 64.
    FieldSpec path_field() {
        FieldSpec f;
        f.lines = {{1, 1, "", 62}};
        f.attr = 0x1F;
        f.refused = "*?;,=+<>|/[]\"";
        f.upper = true;
        return f;
    }
};

TEST_F(Input, RefusedCharactersAndUpperCase) {
    std::string t;
    // The blank is not among the refused characters, so it stays in the text while the signs
    // around it drop out.
    type_text("c:\\d*o?s;,=+<>|/[]\"x y", {kKeyEnter});
    Field f(w, path_field(), t);
    EXPECT_EQ(f.edit(), FieldEnd::accepted);
    EXPECT_EQ(t, "C:\\DOSX Y");
    EXPECT_EQ(text(23, 3, 10), "C:\\DOSX Y ");
    EXPECT_EQ(attr(23, 3), 0x1F);
    EXPECT_EQ(attr(23, 64), 0x1F);  // all 62 cells
    EXPECT_EQ(attr(23, 65), 0x4F);
}

TEST_F(Input, EditingKeys) {
    struct Case {
        std::string start;
        std::string typed;
        std::initializer_list<uint16_t> keys;
        std::string result;
        bool insert = true;
    };
    for (const Case& k : {
             // The cursor starts on the first cell unless cursor_at_end is set, so typing after a
             // given text needs End first. In the case with two Backspaces the first removes the C
             // and the second, at the start, does nothing. Four Rights on AB put the cursor two
             // cells past the text, and the gap is filled with blanks when z is typed.
             Case{"", "abc", {kKeyLeft, kKeyLeft, bios::char_key('x'), kKeyEnter}, "AXBC"},
             Case{"", "abc", {kKeyHome, bios::char_key('x'), kKeyEnter}, "XBC", false},
             Case{"", "abc", {kKeyHome, kKeyIns, bios::char_key('x'), kKeyEnter}, "XBC"},
             Case{"", "abc", {kKeyHome, kKeyDel, kKeyEnter}, "BC"},
             Case{"", "abc", {kKeyBackspace, kKeyEnd, bios::char_key('d'), kKeyEnter}, "ABD"},
             Case{"C:\\DOS", "", {kKeyEnd, bios::char_key('x'), kKeyEnter}, "C:\\DOSX"},
             Case{"C:\\DOS", "", {kKeyRight, kKeyBackspace, kKeyBackspace, kKeyEnter}, ":\\DOS"},
             Case{"AB",
                  "",
                  {kKeyRight, kKeyRight, kKeyRight, kKeyRight, bios::char_key('z'), kKeyEnter},
                  "AB  Z"},
             Case{"AB", "", {kKeyUp, kKeyDown, kKeyTab, kKeyEnter}, "AB"},
         }) {
        // A copy, because the field changes the string it is given and the cases are constant.
        std::string t = k.start;
        type_text(k.typed, k.keys);
        FieldSpec s = path_field();
        s.insert = k.insert;
        Field f(w, s, t);
        EXPECT_EQ(f.edit(), FieldEnd::accepted) << k.start << "/" << k.typed;
        EXPECT_EQ(t, k.result) << k.start << "/" << k.typed;
        EXPECT_EQ(used(), given());
    }
    std::string t = "KEPT";
    keys({bios::char_key('x'), kKeyEsc});
    Field f(w, path_field(), t);
    EXPECT_EQ(f.edit(), FieldEnd::escaped);
    EXPECT_EQ(t, "XKEPT");  // the caller decides what Esc does to the text
}

TEST_F(Input, TwoLinesWithLeadInsAndAHook) {
    Window big;
    ASSERT_TRUE(big.open(centred(17, 71, Border::double_line, 0x1B, 0x1B, true)));
    FieldSpec s;
    // The lead-ins take two cells each and are not part of the text, so both lines start their
    // text at column 3. The capacity is 64 + 65 = 129.
    s.lines = {{3, 1, "$ ", 64}, {4, 1, "  ", 65}};
    s.attr = 0x1E;
    std::vector<FieldCursor> seen;
    // The hook sees a key before the field acts on it and can replace it through the reference. It
    // drops Tab, ends the field on PgUp, and turns F1 into Left.
    s.hook = [&](const FieldCursor& at, uint16_t& key) {
        seen.push_back(at);
        if (key == kKeyTab) return HookAnswer::drop;
        if (key == kKeyPgUp) return HookAnswer::accept;
        if (key == kKeyF1) {
            key = kKeyLeft;
        }
        return HookAnswer::handle;
    };
    std::string t;
    // Of the 70 characters 64 fill the first line and 6 go to the second. Left then moves from
    // index 70 to 69, and the exclamation mark is inserted before the last w.
    std::string line(70, 'w');
    type_text(line, {kKeyTab, kKeyF1, bios::char_key('!'), kKeyPgUp});
    Field f(big, s, t);
    EXPECT_EQ(f.edit(), FieldEnd::accepted);
    EXPECT_EQ(t, std::string(69, 'w') + "!w");
    EXPECT_EQ(f.capacity(), 129);
    EXPECT_EQ(text(8, 5, 67), " $ " + std::string(64, 'w'));  // row 3 of the window
    EXPECT_EQ(text(8, 6, 2), "$ ");
    EXPECT_EQ(text(9, 6, 10), "  wwwww!w ");
    EXPECT_EQ(attr(8, 6), 0x1E);
    EXPECT_EQ(attr(9, 6), 0x1E);
    EXPECT_EQ(attr(9, 72), 0x1E);  // the 65th cell of row 4, column 67
    EXPECT_EQ(attr(9, 73), 0x1B);
    // 70 characters and 4 further keys, the dropped Tab and the accepting PgUp included.
    ASSERT_EQ(seen.size(), 74u);
    EXPECT_EQ(seen[0].index, 0);
    EXPECT_EQ(seen[0].row, 3);
    EXPECT_EQ(seen[0].col, 3);
    EXPECT_EQ(seen[63].row, 3);
    EXPECT_EQ(seen[63].col, 66);
    // Index 63 is the last cell of the first line, column 3 + 63 = 66; index 64 starts the second
    // line.
    EXPECT_EQ(seen[64].row, 4);
    EXPECT_EQ(seen[64].col, 3);
    EXPECT_EQ(seen[70].index, 70);
    EXPECT_EQ(seen[71].index, 70);  // the F1 that became Left
    EXPECT_EQ(seen[72].index, 69);
}

TEST_F(Input, TheLastCellKeepsTheCursor) {
    FieldSpec s = path_field();
    s.lines = {{1, 1, "", 5}};
    std::string t;
    type_text("abcdefg", {kKeyEnter});
    // Read before the edit, so the check below counts the beeps of this field alone: one for f and
    // one for g.
    const uint32_t beeps = machine::current_state()->beeps;
    Field f(w, s, t);
    f.edit();
    // A full field in insert mode refuses what would push its last character out.
    EXPECT_EQ(t, "ABCDE");
    EXPECT_EQ(machine::current_state()->beeps - beeps, 2u);
    int r, c;
    cursor(r, c);
    // The interior starts at screen column 2, the field one column in, and its fifth cell is 4
    // further on.
    EXPECT_EQ(c, 2 + 1 + 4);
    // A blank at the end is no character lost: it makes room.
    std::string spaced = "AB   ";
    keys({kKeyHome, bios::char_key('x'), kKeyEnter});
    Field spacey(w, s, spaced);
    spacey.edit();
    EXPECT_EQ(spaced, "XAB  ");
    std::string over;
    s.insert = false;
    type_text("abcdefg", {kKeyEnter});
    Field g(w, s, over);
    g.edit();
    // In overtype mode the cursor stays on the fifth cell once it gets there, so e, f and g
    // replace each other.
    EXPECT_EQ(over, "ABCDG");
}

TEST_F(Input, TheCursorShowsTheModeAndCanStartAfterTheText) {
    // The underline in insert mode, a block in overtype mode; the shape is put back.
    bios::set_cursor_shape(6, 7);
    std::string t = "C:\\DOS";
    std::vector<std::pair<int, int>> shapes;
    keys({bios::char_key('x'), kKeyIns, bios::char_key('y'), kKeyIns, kKeyEnter});
    FieldSpec s = path_field();
    s.cursor_at_end = true;
    // The shape is recorded before the key takes effect. Ins itself is thus still seen with the
    // old shape, and the change appears at the key after it.
    s.hook = [&](const FieldCursor&, uint16_t&) {
        uint8_t start = 0, end = 0;
        bios::get_cursor_shape(start, end);
        shapes.emplace_back(start, end);
        return HookAnswer::handle;
    };
    Field f(w, s, t);
    f.edit();
    EXPECT_EQ(t, "C:\\DOSXY");  // typing went on after the text
    const std::vector<std::pair<int, int>> expected = {{6, 7}, {6, 7}, {0, 7}, {0, 7}, {6, 7}};
    EXPECT_EQ(shapes, expected);
    uint8_t start = 0, end = 0;
    bios::get_cursor_shape(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
}

TEST_F(Input, CursorShownWhileEditing) {
    hide_cursor();
    std::string t;
    keys({kKeyEnter});
    FieldSpec s = path_field();
    bool shown_at_key = false;
    // The hook looks at the cursor during the edit; by the time edit() returns, the cursor is
    // hidden again.
    s.hook = [&](const FieldCursor&, uint16_t&) {
        shown_at_key = cursor_shown();
        return HookAnswer::handle;
    };
    Field f(w, s, t);
    f.edit();
    EXPECT_TRUE(shown_at_key);
    EXPECT_FALSE(cursor_shown());
    EXPECT_EQ(used(), given());
}

TEST_F(Kit, QuestionsWithADefault) {
    Window w;
    ASSERT_TRUE(w.open(spec(8, 18, 13, 61, Border::single, 0x1F, 0x1F)));
    struct Case {
        std::initializer_list<uint16_t> keys;
        char shown, on_escape, answer;
    };
    uint16_t y = bios::char_key('y'), n = bios::char_key('N'), q = bios::char_key('q');
    // The q and the Tab are ignored until y answers. Esc gives on_escape even when the default
    // differs, and with an on_escape of 0 it gives 1Bh.
    for (const Case& k : {Case{{kKeyEnter}, 'N', 'N', 'N'}, Case{{q, kKeyTab, y}, 'N', 'N', 'Y'},
                          Case{{kKeyEsc}, 'Y', 'N', 'N'}, Case{{n}, 'Y', 'N', 'N'},
                          Case{{kKeyEsc}, 'Y', 0, '\x1B'}, Case{{kKeyEnter}, 'Y', 0, 'Y'}}) {
        // The question takes its place from the cursor. Five characters from column 35 leave it at
        // column 40, which is screen column 19 + 40 = 59.
        w.put(2, 35, "now? ", 0x1F);
        keys(k.keys);
        EXPECT_EQ(ask_key(w, "YN", k.shown, 0x1E, k.on_escape), k.answer);
        EXPECT_EQ(used(), given());
        // An Esc answered with 1Bh draws nothing, so the default is still on the screen.
        char shown = k.answer == '\x1B' ? k.shown : k.answer;
        EXPECT_EQ(text(11, 59, 1), std::string(1, shown));
        EXPECT_EQ(attr(11, 59), 0x1E);
        int r, c;
        cursor(r, c);
        EXPECT_EQ(r, 11);
        EXPECT_EQ(c, 59);
    }
}

// A Ctrl-Break at a key wait is taken by the kit and changes nothing: each wait gives
// the same answer and leaves the same screen and cursor with the break before its key
// as without it, and no break is left for DOS.
TEST_F(Kit, CtrlBreakAtEveryKeyWaitChangesNothing) {
    const uint16_t y = bios::char_key('y');
    struct Case {
        const char* wait;
        std::vector<uint16_t> keys;  // typed after the break
        std::function<int()> ask;  // the wait, and what it answered
    };
    Window w;
    std::string typed;
    const std::vector<MenuItem> items = {{1, 0, "Begin Installation", 'B'},
                                         {2, 0, "Abort Installation", 'A'}};
    const std::vector<Case> cases = {
        {"question", {y}, [&] { return static_cast<int>(ask_key(w, "YN", 'N', 0x1E, 'N')); }},
        {"menu",
         {kKeyDown, kKeyEnter},
         [&] {
             return bar_menu(w, items, MenuStyle{26, 3, 0x1B, 0x1F, 0x71});
         }},
        {"field",
         {bios::char_key('a'), kKeyEnter},
         [&] {
             typed = "c:";
             FieldSpec f;
             f.lines = {{3, 1, "$ ", 20}};
             // Were the break's 0000h word to reach the field, this hook would end it as escaped
             // and the answer would be -1. Otherwise the answer is the length of the text, 3.
             f.hook = [](const FieldCursor&, uint16_t& key) {
                 return key == 0x0000 ? HookAnswer::escape : HookAnswer::handle;
             };
             return Field(w, f, typed).edit() == FieldEnd::accepted ? static_cast<int>(typed.size()) : -1;
         }},
        {"any key", {kKeyEsc}, [&] { return static_cast<int>(wait_any_key()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.wait);
        std::vector<uint8_t> screen[2];
        int answer[2], row[2], col[2];
        // The first round runs without a break and the second with one. Background and window are
        // made anew each time, so both start from the same screen.
        for (int with_break = 0; with_break < 2; ++with_break) {
            fill_background();
            ASSERT_TRUE(w.open(spec(8, 18, 14, 61, Border::single, 0x1F, 0x1F)));
            w.put(4, 1, "now? ", 0x1F);
            machine::State& s = *machine::current_state();
            s.mode = machine::Mode::headless;
            s.script_len = 0;
            if (with_break) s.script[s.script_len++] = machine::kKeyCtrlBreak;
            for (uint16_t key : k.keys) s.script[s.script_len++] = key;
            s.script_pos = 0;
            answer[with_break] = k.ask();
            // No spare Esc keys follow here, so the wait must read exactly what was queued, the
            // break included.
            EXPECT_EQ(used(), s.script_len);
            EXPECT_EQ(s.break_pending, 0);
            EXPECT_FALSE(bios::key_available());
            // Taken before the window closes, as closing it would remove what the wait drew.
            screen[with_break] = snapshot();
            cursor(row[with_break], col[with_break]);
            w.close();
        }
        EXPECT_EQ(answer[1], answer[0]);
        EXPECT_EQ(screen[1], screen[0]);
        EXPECT_EQ(row[1], row[0]);
        EXPECT_EQ(col[1], col[0]);
    }
}

// A break typed ahead goes with the typed keys; taking a break keeps the other keys in
// their order.
TEST_F(Kit, BreaksTypedAhead) {
    machine::State& s = *machine::current_state();
    // These keys go through bios::push_key and not the script. The 0000h word and the pending flag
    // are set by hand to stand for a break typed after Enter.
    bios::push_key(kKeyEnter);
    bios::push_key(0x0000);
    s.break_pending = 1;
    discard_typed_keys();
    EXPECT_EQ(s.break_pending, 0);
    EXPECT_FALSE(bios::key_available());

    for (uint16_t key : {kKeyEnter, uint16_t{0x0000}, kKeyEsc, uint16_t{0x0000}, kKeyF1}) bios::push_key(key);
    s.break_pending = 1;
    // True says that a break was pending. The second call, at the end, finds none and gives false.
    EXPECT_TRUE(bios::take_break());
    EXPECT_EQ(s.break_pending, 0);
    EXPECT_EQ(read_key(), kKeyEnter);
    EXPECT_EQ(read_key(), kKeyEsc);
    EXPECT_EQ(read_key(), kKeyF1);
    EXPECT_FALSE(bios::key_available());
    EXPECT_FALSE(bios::take_break());
}

TEST_F(Kit, ScreenSaveRestoreAndCursor) {
    fill_background();
    bios::set_cursor(7, 9);
    SavedScreen saved = save_screen();
    std::vector<uint8_t> before = snapshot();
    Window w;
    // This window covers the whole screen.
    w.open(spec(0, 0, 24, 79, Border::none, 0, 0x2A));
    w.put(3, 3, "x", 0x2A);
    hide_cursor();
    EXPECT_FALSE(cursor_shown());
    w.close();
    // A BIOS scroll of 0 lines blanks the area, so the saved picture must come from
    // restore_screen() and not from the window's closing.
    bios::scroll_up(0, 0, 24, 79, 0, 0x07);
    restore_screen(saved);
    EXPECT_EQ(snapshot(), before);
    int r, c;
    cursor(r, c);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(c, 9);
    // hide_cursor() was called after the save, so the cursor can be visible here only through the
    // restored shape.
    EXPECT_TRUE(cursor_shown());
    // Hiding sets bit 5 of the start line and showing clears it again, so the scan lines
    // themselves come through unchanged.
    hide_cursor();
    show_cursor();
    uint8_t start, end;
    bios::get_cursor_shape(start, end);
    EXPECT_EQ(start, saved.shape_start);
    EXPECT_EQ(end, saved.shape_end);
    discard_typed_keys();
    bios::push_key(kKeyEnter);
    bios::push_key(kKeyEsc);
    discard_typed_keys();
    EXPECT_FALSE(bios::key_available());
}

TEST_F(Kit, MonochromeMapping) {
    EXPECT_EQ(map_attr(0x1B), 0x1B);
    set_monochrome(true);
    struct Case {
        uint8_t colour, mono;
    };
    // 1Bh has background 1 and an intense foreground, hence 0Fh; 13h lacks the intensity bit,
    // hence 07h. 71h and 7Fh lie on light grey and become 70h. EAh splits into blink, background 6
    // and intense foreground Ah, which gives 80h | 0Fh = 8Fh. 11h has equal halves and becomes
    // 00h.
    for (const Case& k : {Case{0x07, 0x07}, Case{0x0F, 0x0F}, Case{0x1B, 0x0F}, Case{0x13, 0x07},
                          Case{0x71, 0x70}, Case{0x7F, 0x70}, Case{0x9A, 0x8F}, Case{0xEA, 0x8F},
                          Case{0x00, 0x00}, Case{0x11, 0x00}, Case{0x70, 0x70}, Case{0x4C, 0x0F}}) {
        EXPECT_EQ(map_attr(k.colour), k.mono) << std::hex << int(k.colour);
    }
    Window w;
    ASSERT_TRUE(w.open(spec(2, 2, 6, 30, Border::double_line, 0x14, 0x1F, true)));
    w.put(0, 0, "x", 0x71);
    // The same rules seen through a window: the border's 14h becomes 07h, the x in 71h becomes
    // 70h, and the interior's 1Fh becomes 0Fh.
    EXPECT_EQ(attr(2, 2), 0x07);
    EXPECT_EQ(attr(3, 3), 0x70);
    EXPECT_EQ(attr(3, 4), 0x0F);
    EXPECT_EQ(attr(3, 31), 0x07);  // the shadow
}

}  // namespace
