// Reading the numbers of the command line.
#pragma once

#include <string_view>

namespace datecalc {

// Reads a decimal integer as the C runtime's atoi does: an optional sign, then digits
// up to the first other character; text that does not start so counts as 0. The value
// is held within +-1,000,000 (far beyond any offset datecalc accepts), so that a long
// run of digits cannot overflow.
long read_number(std::string_view text);

}  // namespace datecalc
