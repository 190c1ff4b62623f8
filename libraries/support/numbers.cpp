// Number text with thousands commas.
#include "libraries/support/numbers.h"

#include <charconv>

#include "interface/text/text.h"

namespace support {

std::string format_count(int64_t n) { return machine::group_digits(n); }

std::string format_number(int32_t n) { return format_count(n); }

void append_decimal(std::string& text, uint64_t value, std::size_t width, char fill) {
    char digits[20];  // the 20 digits of the largest 64-bit value
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    if (count < width) text.append(width - count, fill);
    text.append(digits, count);
}

}  // namespace support
