// Console services that are other services in another form, the same on every PC:
// a character or a text to standard output (INT 21h/02h and 09h as writes to handle 1,
// so that they follow its redirection) and a line typed without a template.
#include <cstdint>
#include <string>
#include <string_view>

#include "interface/dos/dos.h"

namespace dos {

void write_char(uint8_t ch) {
    uint32_t done;
    dos::write(STDOUT, &ch, 1, done);
}

void write_string(std::string_view text) {
    uint32_t done;
    dos::write(STDOUT, text.data(), static_cast<uint32_t>(text.size()), done);
}

std::string read_line(int max) {
    LineBuffer buffer;
    buffer.max = max;
    read_line(buffer);
    return buffer.text;
}

}  // namespace dos
