// The text screen as a picture: 80 x 25 cells of 8 x 16 pixels (640 x 400) drawn from
// video memory the way a VGA shows them: the glyphs of code page 437, the 16 text
// colours on the 8 background colours, bit 7 as blink (a picture shows the blinking
// text in its visible phase), the monochrome adapter's looks in mode 7, and the cursor
// in the colour of the text under it. Pictures are written and read as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width * height pixels, 3 bytes each, rows from the top
    bool operator==(const Picture&) const = default;
};

struct CursorLook {
    int row = 0, column = 0;  // 0-based cell
    bool visible = true;
    uint8_t start = 6, end = 7;  // scan lines as the BIOS keeps them (0040:0061, 0040:0060)
};

// The cursor as the BIOS data area (256 bytes from 0040:0000) describes it.
CursorLook cursor_look(const uint8_t* bda);

// The picture of 4000 bytes of video memory (character, attribute per cell).
Picture screen_picture(const uint8_t* video, const CursorLook& cursor, bool mono);

// The VGA's RGB value of a PC text colour 0-15.
uint32_t vga_rgb(uint8_t colour);

// PNG files of pictures (8-bit RGB). False with `error` set on failure.
bool write_png(const Picture& picture, const std::string& path, std::string& error);
bool read_png(const std::string& path, Picture& picture, std::string& error);

}  // namespace frontend
