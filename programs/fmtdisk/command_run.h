// Running the FORMAT command through the DOS command interpreter named by COMSPEC.
#pragma once

#include <string>

namespace fmtdisk {

// The interpreter's command tail (" /C ", the command, the carriage return) must fit
// DOS's 128 bytes.
inline constexpr std::size_t kMaxCommand = 123;

// Runs "COMSPEC /C command" as a child and returns its exit code; -1 when the
// interpreter cannot be started (COMSPEC not set, the command too long, exec refused).
int run_through_interpreter(const std::string& command);

}  // namespace fmtdisk
