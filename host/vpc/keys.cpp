// Key-token parsing for headless runs.
#include "host/vpc/keys.h"

#include "interface/bios/bios.h"
#include "interface/bios/charset.h"
#include "interface/text/text.h"
#include "virtual_pc/machine/state.h"

namespace vpc {
namespace {

struct Named {
    const char* name;
    uint16_t key;
};

const Named kNamed[] = {
    {"enter", 0x1C0D},     {"esc", 0x011B},       {"space", 0x3920},
    {"tab", 0x0F09},       {"backspace", 0x0E08}, {"up", 0x4800},
    {"down", 0x5000},      {"left", 0x4B00},      {"right", 0x4D00},
    {"home", 0x4700},      {"end", 0x4F00},       {"pgup", 0x4900},
    {"pgdn", 0x5100},      {"ins", 0x5200},       {"del", 0x5300},
    {"f1", 0x3B00},        {"f2", 0x3C00},        {"f3", 0x3D00},
    {"f4", 0x3E00},        {"f5", 0x3F00},        {"f6", 0x4000},
    {"f7", 0x4100},        {"f8", 0x4200},        {"f9", 0x4300},
    {"f10", 0x4400},       {"ctrl-home", 0x7700}, {"ctrl-end", 0x7500},
    {"ctrl-pgup", 0x8400}, {"ctrl-pgdn", 0x7600}, {"ctrl-break", machine::kKeyCtrlBreak},
};

}  // namespace

namespace {

// A named key starts at text[i] when a '<' is followed by a name and a '>' with no blank
// or '<' in between; `name` is that name and `next` the position after the '>'.
bool named_key_at(std::string_view text, size_t i, std::string& name, size_t& next) {
    if (text[i] != '<') return false;
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos || close == i + 1) return false;
    std::string_view inner = text.substr(i + 1, close - i - 1);
    if (inner.find_first_of(" \t\n<") != std::string_view::npos) return false;
    name = machine::ascii_lower(inner);
    next = close + 1;
    return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The key of the character at text[i], advancing i past it. Characters beyond ASCII come
// as UTF-8 and type their code page 437 byte; false when there is none.
bool char_key_at(std::string_view text, size_t& i, uint16_t& key, std::string& error) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        key = bios::char_key(lead);
        ++i;
        return true;
    }
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    char32_t cp = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
    bool ok = length > 0 && i + length <= text.size();
    for (size_t k = 1; ok && k < length; ++k) {
        unsigned char c = static_cast<unsigned char>(text[i + k]);
        ok = (c & 0xC0) == 0x80;
        cp = cp << 6 | (c & 0x3F);
    }
    int byte = ok ? bios::unicode_to_cp437(cp) : -1;
    if (byte < 0) {
        error = ok ? "the character '" + std::string(text.substr(i, length)) + "' is not in code page 437"
                   : std::string("the keys are not UTF-8 text");
        return false;
    }
    key = bios::char_key(static_cast<unsigned char>(byte));
    i += length;
    return true;
}

}  // namespace

bool parse_keys(std::string_view text, std::vector<uint16_t>& out, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        if (is_blank(text[i])) {
            ++i;
            continue;
        }
        // "text": a quote followed by anything but a blank opens a text up to the next quote.
        if (text[i] == '"' && i + 1 < text.size() && !is_blank(text[i + 1])) {
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated \"text\" in the keys";
                return false;
            }
            for (size_t k = i + 1; k < close;) {
                uint16_t key = 0;
                if (!char_key_at(text, k, key, error)) return false;
                out.push_back(key);
            }
            i = close + 1;
            continue;
        }
        std::string name;
        size_t next = 0;
        if (named_key_at(text, i, name, next)) {
            bool found = false;
            for (const Named& n : kNamed)
                if (name == n.name) {
                    out.push_back(n.key);
                    found = true;
                    break;
                }
            if (!found && name.size() == 6 && name.rfind("ctrl-", 0) == 0 && name[5] >= 'a' &&
                name[5] <= 'z') {
                out.push_back(bios::ctrl_letter_key(name[5]));
                found = true;
            }
            if (!found) {
                error = "unknown key " + std::string(text.substr(i, next - i));
                return false;
            }
            i = next;
            continue;
        }
        uint16_t key = 0;
        if (!char_key_at(text, i, key, error)) return false;
        out.push_back(key);
    }
    return true;
}

}  // namespace vpc
