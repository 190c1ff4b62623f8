// Screen pictures: a known screen drawn and compared with the reference picture kept in
// tests/data, and the cells that show the colours, blink, the cursor and the monochrome
// looks pixel by pixel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "host/frontend/picture.h"
#include "host/frontend/tests/test_screen.h"

namespace {

using frontend::CursorLook;
using frontend::Picture;

using frontend_test::Screen;

uint32_t pixel(const Picture& p, int x, int y) {
    const uint8_t* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
    return static_cast<uint32_t>(px[0]) << 16 | px[1] << 8 | px[2];
}

// The known screen: a framed window in colours, every code page 437 glyph, a blinking
// word and a bright background attempt, the cursor after a prompt.
Screen known_screen() {
    Screen s;
    s.put(1, 1, "C:\\>FILESCAN *C:\\WORK +S*.BAK", 0x07);
    s.put(3, 10, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", 0x1F);
    s.put(4, 10, "\xBA Orvale DOS \xBA", 0x1E);
    s.put(5, 10, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC", 0x1F);
    for (int c = 0; c < 16; ++c) s.put(7, 1 + c * 3, "\xDB\xDB", static_cast<uint8_t>(c));
    for (int b = 0; b < 8; ++b) s.put(8, 1 + b * 3, "AB", static_cast<uint8_t>(b << 4 | 0x0F));
    s.put(9, 1, "Blinking", 0x8C);
    s.put(9, 10, "bright-bg", 0xF0);
    for (int i = 0; i < 256; ++i) {
        char ch = static_cast<char>(i);
        s.put(11 + i / 64, 1 + i % 64, std::string_view(&ch, 1), 0x0A);
    }
    s.put(16, 1, "C:\\WORK>", 0x07);
    return s;
}

TEST(Picture, KnownScreenMatchesTheReferencePicture) {
    Screen s = known_screen();
    CursorLook cursor;
    cursor.row = 15;
    cursor.column = 8;
    Picture actual = frontend::screen_picture(s.video, cursor, false);
    ASSERT_EQ(actual.width, 640);
    ASSERT_EQ(actual.height, 400);

    std::string error;
    Picture reference;
    std::string path = std::string(ORVALE_PICTURE_DATA) + "/known_screen.png";
    bool read = frontend::read_png(path, reference, error);
    if (!read || !(actual == reference)) {
        std::string out = std::filesystem::absolute("known_screen.actual.png").string();
        std::string write_error;
        frontend::write_png(actual, out, write_error);
        ADD_FAILURE() << (read ? "the picture differs from " + path : error) << "; this build drew " << out;
    }
    // Written and read again, a picture keeps every pixel.
    std::string tmp =
        std::filesystem::temp_directory_path() / ("picture-test-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(frontend::write_png(actual, tmp, error)) << error;
    Picture again;
    ASSERT_TRUE(frontend::read_png(tmp, again, error)) << error;
    std::filesystem::remove(tmp);
    EXPECT_TRUE(again == actual);
}

TEST(Picture, ColoursBlinkAndCursorAsOnAVga) {
    Screen s = known_screen();
    CursorLook cursor;
    cursor.row = 15;
    cursor.column = 8;
    Picture p = frontend::screen_picture(s.video, cursor, false);
    // Row 7: the full block of colour c fills its cell in that colour.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(pixel(p, c * 3 * 8 + 4, 6 * 16 + 8), frontend::vga_rgb(c)) << c;
    EXPECT_EQ(frontend::vga_rgb(6), 0x00AA5500u);  // brown, not dark yellow
    // Row 8: white letters on the eight backgrounds; the top pixel row is background.
    for (int b = 0; b < 8; ++b) EXPECT_EQ(pixel(p, b * 3 * 8, 7 * 16), frontend::vga_rgb(b)) << b;
    // Bit 7 blinks: the background stays dark (F0h is black on light grey, not on white).
    EXPECT_EQ(pixel(p, 9 * 8, 8 * 16), 0xAAAAAAu);
    // The blinking word is drawn in its colour: some pixel of "B" is light red.
    bool red = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) red = red || pixel(p, x, 8 * 16 + y) == 0xFF5555u;
    EXPECT_TRUE(red);
    // The cursor: the normal shape (lines 6-7 of 8) is the bottom quarter of the cell,
    // in the colour of the text there; above it the cell is its blank background.
    EXPECT_EQ(pixel(p, 8 * 8 + 3, 15 * 16 + 13), 0xAAAAAAu);
    EXPECT_EQ(pixel(p, 8 * 8 + 3, 15 * 16 + 11), 0x000000u);
    cursor.visible = false;
    Picture hidden = frontend::screen_picture(s.video, cursor, false);
    EXPECT_EQ(pixel(hidden, 8 * 8 + 3, 15 * 16 + 13), 0x000000u);
}

TEST(Picture, MonochromeShowsIntenseUnderlinedAndReverseText) {
    Screen s;
    s.put(1, 1, "_", 0x01);  // underlined
    s.put(1, 2, " ", 0x70);  // reverse
    s.put(1, 3, "\xDB", 0x0F);  // intense
    s.put(1, 4, "\xDB", 0x02);  // any other colour: normal
    CursorLook cursor;
    cursor.visible = false;
    Picture p = frontend::screen_picture(s.video, cursor, true);
    EXPECT_EQ(pixel(p, 3, 14), 0xAAAAAAu);
    EXPECT_EQ(pixel(p, 8 + 3, 3), 0xAAAAAAu);
    EXPECT_EQ(pixel(p, 16 + 3, 3), 0xFFFFFFu);
    EXPECT_EQ(pixel(p, 24 + 3, 3), 0xAAAAAAu);
}

}  // namespace
