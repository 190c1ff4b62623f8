// Decimal numbers of the command line.
#include "programs/datecalc/arguments.h"

namespace datecalc {

// Clamps after each digit, so the value entering the next multiplication is at most 1,000,000 and
// no intermediate passes 10,000,009; the sign is applied last, limiting both directions alike.
long read_number(std::string_view text) {
    constexpr long kLimit = 1000000;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit;
    }
    return negative ? -value : value;
}

}  // namespace datecalc
