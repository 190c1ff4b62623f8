// make_font: the 8 x 16 glyphs of code page 437 from a Linux console font (PSF 1 or 2,
// gzip-compressed or not) as a C++ source for the screen pictures.
//
//   make_font FONT.psf.gz OUT.cpp
//
// Each of the 256 screen bytes gets the glyph that the font's Unicode table gives for
// the byte's code page 437 character; a font without a table, or without that
// character, gives the glyph at the byte's own position. Exits 1 with a message when
// the font cannot be read or is not 8 pixels wide and 16 high.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "interface/bios/charset.h"

namespace {

constexpr int kHeight = 16;

struct Font {
    int glyph_count = 0;
    int height = 0, width = 0;
    std::vector<uint8_t> glyphs;  // glyph_count * height bytes, one per row
    std::map<char32_t, int> by_unicode;  // character -> glyph index
};

bool read_gzip(const char* path, std::vector<uint8_t>& data) {
    gzFile f = gzopen(path, "rb");
    if (!f) return false;
    uint8_t buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    bool ok = n == 0;
    gzclose(f);
    return ok;
}

uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 character at `at`; false at a malformed byte.
bool utf8_at(const std::vector<uint8_t>& d, size_t& at, char32_t& cp) {
    uint8_t b = d[at++];
    int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0) return false;
    cp = more == 0 ? b : b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= d.size() || (d[at] & 0xC0) != 0x80) return false;
        cp = cp << 6 | (d[at++] & 0x3F);
    }
    return true;
}

bool parse(const std::vector<uint8_t>& d, Font& font, std::string& error) {
    size_t table = 0;
    bool psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        font.glyph_count = (d[2] & 1) ? 512 : 256;
        font.height = d[3];
        font.width = 8;
        table = (d[2] & 2) ? 4 + static_cast<size_t>(font.glyph_count) * font.height : 0;
        if (d.size() < 4 + static_cast<size_t>(font.glyph_count) * font.height)
            return error = "truncated", false;
        font.glyphs.assign(d.begin() + 4, d.begin() + 4 + font.glyph_count * font.height);
    } else if (d.size() >= 32 && le32(d, 0) == 0x864ab572) {
        psf2 = true;
        uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16), size = le32(d, 20);
        font.glyph_count = static_cast<int>(count);
        font.height = static_cast<int>(le32(d, 24));
        font.width = static_cast<int>(le32(d, 28));
        if (font.width != 8 || size != static_cast<uint32_t>(font.height) || count > 65536 ||
            d.size() < header + static_cast<size_t>(count) * size)
            return error = "not an 8-pixel-wide font", false;
        font.glyphs.assign(d.begin() + header, d.begin() + header + count * size);
        table = (flags & 1) ? header + static_cast<size_t>(count) * size : 0;
    } else {
        return error = "not a PSF console font", false;
    }
    if (font.height != kHeight || font.width != 8) return error = "not an 8 x 16 font", false;
    if (table == 0) return true;
    // The Unicode table: for each glyph its characters, then (after a sequence mark)
    // character sequences, which a screen byte never needs, then the terminator.
    size_t at = table;
    for (int g = 0; g < font.glyph_count && at < d.size(); ++g) {
        bool in_sequences = false;
        for (;;) {
            if (psf2) {
                if (at >= d.size()) return error = "truncated Unicode table", false;
                if (d[at] == 0xFF) {
                    ++at;
                    break;
                }
                if (d[at] == 0xFE) {
                    ++at;
                    in_sequences = true;
                    continue;
                }
                char32_t cp = 0;
                if (!utf8_at(d, at, cp)) return error = "bad UTF-8 in the Unicode table", false;
                if (!in_sequences) font.by_unicode.emplace(cp, g);
            } else {
                if (at + 2 > d.size()) return error = "truncated Unicode table", false;
                char32_t cp = d[at] | d[at + 1] << 8;
                at += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) {
                    in_sequences = true;
                    continue;
                }
                if (!in_sequences) font.by_unicode.emplace(cp, g);
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_font FONT.psf[.gz] OUT.cpp\n");
        return 2;
    }
    std::vector<uint8_t> data;
    Font font;
    std::string error;
    if (!read_gzip(argv[1], data))
        error = "cannot be read";
    else
        parse(data, font, error);
    if (!error.empty()) {
        std::fprintf(stderr, "make_font: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::string out =
        "// Generated by make_font from a console font: the 8 x 16 glyph of each code page 437\n"
        "// byte, one byte per pixel row, the leftmost pixel in the high bit.\n"
        "#include \"host/frontend/font.h\"\n\n"
        "namespace frontend {\n\nconst uint8_t kFont8x16[256][16] = {\n";
    for (int byte = 0; byte < 256; ++byte) {
        char32_t cp = bios::cp437_to_unicode(static_cast<uint8_t>(byte));
        auto it = font.by_unicode.find(cp);
        int g = it != font.by_unicode.end() ? it->second : byte;
        if (byte == 0 || byte == 0x20 || byte == 0xFF || g >= font.glyph_count) g = -1;  // blanks
        out += "    {";
        for (int r = 0; r < kHeight; ++r) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X%s", g < 0 ? 0 : font.glyphs[g * kHeight + r],
                          r < kHeight - 1 ? ", " : "");
            out += hex;
        }
        out += "},\n";
    }
    out += "};\n\n}  // namespace frontend\n";
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file) {
        std::fprintf(stderr, "make_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
