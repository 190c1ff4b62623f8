// HISTORY.DTA, the request history that CMDLINE.EXE offers with PgUp and PgDn: one
// request a line, CR LF after each, oldest first, at most 11 lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace interpreter {

inline constexpr std::size_t kHistoryLines = 11;

// The lines of the history after a request: the old lines, then the request as the
// newest (last) line, of which the last 11 are kept.
std::vector<std::string> with_request(std::vector<std::string> lines, std::string_view request);

// Adds the request to HISTORY.DTA in the directory (which ends in a backslash). The new
// history is written to HISTORY.$$$ first and only then takes the old file's place, so
// a disk error leaves the old file as it was. False when it could not be written.
bool record_request(const std::string& directory, std::string_view request);

}  // namespace interpreter
