// Byte counts as number text: decimal digits with a comma before every group of three
// counted from the right ("1,457,664"), the form of the support library's
// format_number, for the 64-bit sums of large drives.
#pragma once

#include <cstdint>
#include <string>

namespace diskfree {

std::string byte_text(int64_t bytes);

}  // namespace diskfree
