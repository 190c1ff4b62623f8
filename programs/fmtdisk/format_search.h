// Finding DOS's FORMAT.COM: in the current directory, then in each directory of PATH.
#pragma once

#include <string>

namespace fmtdisk {

// The fully qualified path of the first FORMAT.COM found, or an empty string.
std::string find_format_program();

}  // namespace fmtdisk
