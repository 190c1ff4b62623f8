// Frames drawn as pictures: the report's UTF-8 rows and hex attributes back to video
// memory bytes, then the screen picture of the front end.
#include "testing/harness/pictures.h"

#include <filesystem>

#include "host/frontend/picture.h"
#include "interface/bios/charset.h"

namespace fs = std::filesystem;

namespace harness {
namespace {

std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(bios::next_code_point(s, i));
    return out;
}

// The screen byte that shows a character (the symbols of 01h-1Fh too).
uint8_t screen_byte(char32_t cp) {
    const int b = bios::screen_byte(cp);
    return b >= 0 ? static_cast<uint8_t>(b) : '?';
}

}  // namespace

bool write_frame_png(const Frame& frame, const std::string& path) {
    uint8_t video[4000];
    for (int r = 0; r < 25; ++r) {
        std::vector<char32_t> cps = code_points(frame.raw_row(r + 1));
        for (int c = 0; c < 80; ++c) {
            video[(r * 80 + c) * 2] = c < static_cast<int>(cps.size()) ? screen_byte(cps[c]) : ' ';
            video[(r * 80 + c) * 2 + 1] = frame.attr(r + 1, c + 1);
        }
    }
    frontend::CursorLook cursor;
    cursor.row = frame.cursor.row - 1;
    cursor.column = frame.cursor.column - 1;
    cursor.visible = frame.cursor.visible;
    std::string error;
    return frontend::write_png(frontend::screen_picture(video, cursor, false), path, error);
}

Frame with_row_text(const Frame& frame, int row, int column, std::string_view text,
                    const std::vector<uint8_t>& attrs) {
    Frame out = frame;
    if (row < 1 || row > static_cast<int>(out.screen.size()) || row > static_cast<int>(out.attributes.size()))
        return out;
    std::vector<char32_t> cells = code_points(out.screen[row - 1]);
    cells.resize(80, U' ');
    std::string& hex = out.attributes[row - 1];
    hex.resize(160, '0');
    int c = column - 1;
    for (size_t i = 0; i < text.size() && c < 80; ++c) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        std::vector<char32_t> cp = code_points(text.substr(i, len));
        if (c >= 0) {
            cells[c] = cp.empty() ? U' ' : cp[0];
            static const char kHex[] = "0123456789ABCDEF";
            uint8_t a = i < attrs.size() ? attrs[i] : 0x07;
            hex[c * 2] = kHex[a >> 4];
            hex[c * 2 + 1] = kHex[a & 0x0F];
        }
        i += len;
    }
    std::string row_text;
    for (char32_t cp : cells) bios::append_utf8(row_text, cp);
    out.screen[row - 1] = row_text;
    return out;
}

std::string failure_picture_path(std::string_view test_name, std::string_view what) {
    fs::path dir = fs::path(build_dir()) / "Testing" / "Temporary";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / (std::string(test_name) + "." + std::string(what) + ".png")).string();
}

}  // namespace harness
