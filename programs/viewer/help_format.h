// The encoded help file format, shared by the viewer and the encoder (tools/helpenc).
//
// Each line is written as one key byte followed by its characters, each stored as
// (character + key) mod 256, and ended by kHelpEndOfLine. The encoder picks keys so
// that no stored byte is kHelpEndOfLine and no key is a carriage return, a line feed
// or kHelpEndOfLine.
#pragma once

#include <cstdint>

namespace viewer {

inline constexpr uint8_t kHelpEndOfLine = 0xFF;

}  // namespace viewer
