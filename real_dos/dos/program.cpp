// What DOS gives a program at its start: the command tail (PSP:80h), the environment
// block (its segment at PSP:2Ch) and, after the environment, the program's own fully
// qualified path. The environment is read once into a list the program may change;
// exec passes that list to the child.
#include <cstring>

#include "interface/text/text.h"
#include "real_dos/dos/internal.h"

namespace dos {

namespace {

struct Start {
    std::string program;
    std::string tail;
    std::vector<std::string> env;
};

Start read_start() {
    Start s;
    const uint8_t* psp = real_dos::real_pointer(real_dos::psp_segment(), 0);
    const uint8_t length = psp[0x80] > 126 ? 126 : psp[0x80];
    s.tail.assign(reinterpret_cast<const char*>(psp + 0x81), length);
    const size_t cr = s.tail.find('\r');
    if (cr != std::string::npos) s.tail.resize(cr);
    const uint16_t env_segment = static_cast<uint16_t>(psp[0x2C] | psp[0x2D] << 8);
    if (env_segment == 0) return s;
    // The block ends at the empty entry; it is at most 32 KB.
    const char* block = reinterpret_cast<const char*>(real_dos::real_pointer(env_segment, 0));
    size_t at = 0;
    while (at < 32768 && block[at]) {
        const size_t n = strnlen(block + at, 32768 - at);
        s.env.emplace_back(block + at, n);
        at += n + 1;
    }
    at += 1;
    if (at + 2 < 32768 && (block[at] | block[at + 1] << 8) >= 1) {
        const char* path = block + at + 2;
        s.program.assign(path, strnlen(path, 128));
    }
    return s;
}

Start& start() {
    static Start s = read_start();
    return s;
}

// The entry NAME=... of the list, or end().
std::vector<std::string>::iterator find_entry(std::string_view name) {
    const std::string wanted = machine::ascii_upper(name) + "=";
    auto& env = start().env;
    for (auto it = env.begin(); it != env.end(); ++it)
        if (machine::ascii_upper(std::string_view(*it).substr(0, wanted.size())) == wanted) return it;
    return env.end();
}

}  // namespace

const std::vector<std::string>& environment() { return start().env; }

std::string get_env(std::string_view name) {
    auto it = find_entry(name);
    return it == start().env.end() ? std::string() : it->substr(name.size() + 1);
}

bool has_env(std::string_view name) { return find_entry(name) != start().env.end(); }

void set_env(std::string_view name, std::string_view value) {
    auto it = find_entry(name);
    if (it != start().env.end()) start().env.erase(it);
    if (value.empty()) return;
    std::string entry = machine::ascii_upper(name);
    entry += '=';
    entry += value;
    start().env.push_back(std::move(entry));
}

const std::string& program_path() { return start().program; }
const std::string& command_tail() { return start().tail; }
uint16_t load_segment() { return static_cast<uint16_t>(real_dos::psp_segment() + 0x10); }

}  // namespace dos
