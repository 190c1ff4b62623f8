// Small text helpers of the lowest layer, shared by the platform, support and tests.
// DOS names, switches and machine.ini keys are ASCII: case changes only a-z and A-Z and
// leaves every other byte (code page 437 letters included) as it is; hex digits are
// read in either case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

std::string ascii_upper(std::string_view text);
std::string ascii_lower(std::string_view text);
inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The value of a hex digit (0-9, A-F, a-f), or -1 for any other character.
constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decimal with a comma before every group of three digits counted from the right
// ("1,234,567", "-1,000": a minus sign never gets a comma of its own).
std::string group_digits(int64_t n);

}  // namespace machine
