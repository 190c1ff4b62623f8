// Number text with thousands commas.
#include "support/numbers.h"

#include "support/colour_roles.h"
#include "support/console.h"
#include "support/executor.h"

namespace support {

std::string format_count(int64_t n) {
    const std::string digits = std::to_string(n);
    // Commas are counted over the digits only, so a minus sign never gets one of its
    // own ("-100", not "-,100").
    const std::size_t first = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    const std::size_t count = digits.size() - first;
    std::string text = digits.substr(0, first);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[first + i];
        const std::size_t right = count - i - 1;
        if (right > 0 && right % 3 == 0) text += ',';
    }
    return text;
}

std::string format_number(int32_t n) { return format_count(n); }

void print_count(int64_t n) {
    if (is_executor(Executor::filescan)) set_foreground(colour_number());
    write(format_count(n));
}

void print_number(int32_t n) { print_count(n); }

}  // namespace support
