// FILESCAN's command line as FILESCAN reads it and the interpreter writes it: how many
// patterns each list holds, how long a pattern may be (after its "+S", "-A", ...), and
// how many drives a drive list names.
#pragma once

#include <cstddef>

namespace command_lines::filescan {

inline constexpr std::size_t kMaxPatterns = 15;
inline constexpr std::size_t kMaxPatternLength = 14;
inline constexpr std::size_t kMaxDrives = 15;

}  // namespace command_lines::filescan
