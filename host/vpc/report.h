// The JSON report of a run and the code page 437 text of the screen.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "virtual_pc/machine/state.h"

namespace vpc {

// UTF-8 text of code page 437 bytes written as a stream (control characters kept).
std::string cp437_text(std::string_view bytes);

// Screen rows, attribute rows and cursor of a 4000-byte video buffer.
nlohmann::json screen_json(const uint8_t* video);
nlohmann::json attributes_json(const uint8_t* video);
nlohmann::json cursor_json(int row0, int col0, bool visible);

const char* outcome_name(machine::Outcome outcome);

// The programs the run started, in order, from the run's record file: path, tail, how
// (first, in-place, child) and, for a program that ended with one, its exit code.
nlohmann::json programs_json(const std::string& record_file);

}  // namespace vpc
