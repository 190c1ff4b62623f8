// Number text with thousands commas.
#include "support/numbers.h"

#include "platform/machine/text.h"
#include "support/colour_roles.h"
#include "support/console.h"

namespace support {

std::string format_count(int64_t n) { return machine::group_digits(n); }

std::string format_number(int32_t n) { return format_count(n); }

void print_count(int64_t n) {
    if (profile().numbers_in_colour) set_foreground(colour_number());
    write(format_count(n));
}

void print_number(int32_t n) { print_count(n); }

}  // namespace support
