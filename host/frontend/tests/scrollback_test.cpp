// The final screen left in the terminal's scroll-back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/frontend/colours.h"
#include "host/frontend/scrollback.h"
#include "host/frontend/tests/test_screen.h"

namespace frontend {
namespace {

using frontend_test::Screen;

TEST(Scrollback, BlankScreenGivesNothing) {
    Screen s;
    EXPECT_EQ(scrollback_text(s.video, false), "");
}

TEST(Scrollback, RowsUpToTheLastNonBlankOneInTheirColours) {
    Screen s;
    s.put(1, 1, "C:\\>", 0x07);
    s.put(3, 3, "Hi", 0x1E);  // yellow on blue
    s.put(3, 5, "!", 0x8C);  // blinking bright red on black
    std::string text = scrollback_text(s.video, false);
    EXPECT_EQ(text,
              "\x1b[0;37;40mC:\\>\x1b[0m\n"
              "\x1b[0m\n"
              "\x1b[0;37;40m  \x1b[0;93;44mHi\x1b[0;91;40;5m!\x1b[0m\n");
}

TEST(Scrollback, ColouredBlankRowIsKept) {
    Screen s;
    s.put(4, 1, "   ", 0x70);  // a grey bar of blanks
    std::string text = scrollback_text(s.video, false);
    EXPECT_EQ(text, "\x1b[0m\n\x1b[0m\n\x1b[0m\n\x1b[0;30;47m   \x1b[0m\n");
}

TEST(Colours, MonochromeAttributes) {
    struct {
        uint8_t attr;
        CellStyle style;
    } const cases[] = {
        {0x07, {7, 0, false, false}}, {0x0F, {15, 0, false, false}}, {0x01, {7, 0, false, true}},
        {0x09, {15, 0, false, true}}, {0x70, {0, 7, false, false}},  {0x00, {0, 0, false, false}},
        {0x87, {7, 0, true, false}},  {0x1E, {15, 0, false, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(cell_style(c.attr, true), c.style) << std::hex << int(c.attr);
}

TEST(Colours, ColourAttributes) {
    EXPECT_EQ(cell_style(0x1E, false), (CellStyle{14, 1, false, false}));
    EXPECT_EQ(cell_style(0xCF, false), (CellStyle{15, 4, true, false}));
    EXPECT_EQ(ansi_colour(1), 4);  // PC blue is ANSI 4
    EXPECT_EQ(ansi_colour(4), 1);  // PC red is ANSI 1
    EXPECT_EQ(ansi_colour(14), 3);  // yellow: bright brown
}

}  // namespace
}  // namespace frontend
