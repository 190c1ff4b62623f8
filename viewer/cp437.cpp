// Code page 437 bytes for the few non-ASCII characters the viewer draws.
#include "viewer/viewer.h"

namespace viewer {

namespace {

struct Glyph {
    char32_t unicode;
    char cp437;
};

constexpr Glyph kGlyphs[] = {
    {U'╔', '\xC9'}, {U'═', '\xCD'}, {U'╗', '\xBB'}, {U'╚', '\xC8'}, {U'╝', '\xBC'},
    {U'║', '\xBA'}, {U'│', '\xB3'}, {U'╦', '\xCB'}, {U'╩', '\xCA'},
    {U'↑', '\x18'}, {U'↓', '\x19'}, {U'→', '\x1A'}, {U'←', '\x1B'},
};

}  // namespace

std::string cp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t code = lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        char byte = '?';
        for (const Glyph& g : kGlyphs)
            if (g.unicode == code) byte = g.cp437;
        out += byte;
    }
    return out;
}

}  // namespace viewer
