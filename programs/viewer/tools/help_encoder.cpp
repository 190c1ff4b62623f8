#include "programs/viewer/tools/help_encoder.h"

#include <cstdint>

#include "programs/viewer/help_format.h"

namespace helpenc {

namespace {

constexpr std::size_t kMaxRawLine = 255;  // the viewer keeps this many characters
constexpr std::size_t kMaxShownWidth = 156;

bool key_usable(uint8_t key, std::string_view line) {
    if (key == '\r' || key == '\n' || key == viewer::kHelpEndOfLine) return false;
    for (char ch : line) {
        const auto stored = static_cast<uint8_t>(static_cast<uint8_t>(ch) + key);
        if (stored == viewer::kHelpEndOfLine) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r') ++i;
            lines.push_back(line);
            line.clear();
            pending = false;
            continue;
        }
        if (line.size() < kMaxRawLine) line += c;
        pending = true;
    }
    if (pending) lines.push_back(line);
    return lines;
}

std::size_t shown_width(std::string_view line) {
    std::size_t width = 0;
    for (char c : line) width += c == '\t' ? 8 : 1;
    return width;
}

std::string encode_line(std::string_view line, unsigned seed) {
    // Each distinct character of the line rules out one key, and CR, LF and the
    // end-of-line byte three more; a line of at most 156 characters leaves some of the
    // 256 keys free. The seed only varies where the search starts.
    uint8_t key = static_cast<uint8_t>((seed * 73u + 41u) & 0xFF);
    for (int tries = 0; tries < 256 && !key_usable(key, line); ++tries) ++key;
    std::string out;
    out.reserve(line.size() + 2);
    out += static_cast<char>(key);
    for (char ch : line) out += static_cast<char>(static_cast<uint8_t>(static_cast<uint8_t>(ch) + key));
    out += static_cast<char>(viewer::kHelpEndOfLine);
    return out;
}

bool encode(std::string_view text, std::string& out, std::string& error) {
    const std::vector<std::string> lines = split_lines(text);
    out.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (shown_width(lines[i]) > kMaxShownWidth) {
            error = "line " + std::to_string(i + 1) + " is wider than " + std::to_string(kMaxShownWidth) +
                    " characters";
            return false;
        }
        out += encode_line(lines[i], static_cast<unsigned>(i));
    }
    return true;
}

}  // namespace helpenc
