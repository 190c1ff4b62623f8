// DISKFREE's command line as DISKFREE reads it and the interpreter writes it: how many
// drives its drive list may name.
#pragma once

#include <cstddef>

namespace command_lines::diskfree {

inline constexpr std::size_t kMaxDrives = 15;

}  // namespace command_lines::diskfree
