// The key tokens of `vpc run --keys` and the BIOS key words they type.
//
//   a character as itself          Y   n   7   ?
//   named keys                     <Enter> <Esc> <Space> <Tab> <Backspace>
//                                  <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn>
//                                  <Ins> <Del> <F1>..<F10> <Ctrl-Home> <Ctrl-End>
//                                  <Ctrl-PgUp> <Ctrl-PgDn> <Ctrl-A>..<Ctrl-Z> <Ctrl-Break>
//   "text"                         each character of the text (blanks included)
//
// Characters beyond ASCII arrive as UTF-8 and type their code page 437 byte.
//
// Blanks between tokens are optional ("<Down><Down><Enter>", "Y<Enter>"); a '<' that
// does not open a named key, and a '"' followed by a blank, are characters themselves.
// Named keys are matched without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vpc {

// Appends the key words of `text` to `out`; false with `error` set on a bad token.
bool parse_keys(std::string_view text, std::vector<uint16_t>& out, std::string& error);

}  // namespace vpc
