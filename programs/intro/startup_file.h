// The start-up file as $INTRO$ revises it: the file's bytes, the line that starts the
// introduction taken out of them, and DOS file work that leaves no file half written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace intro {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> read_whole(const std::string& path);

// Writes `text` as the whole of a new file `path` (any file of that name is replaced);
// false, and no file of that name, when it cannot be written completely.
bool write_whole(const std::string& path, std::string_view text);

// Deletes a file whatever its attributes (a read-only one too); a missing file is fine.
void remove_any(const std::string& path);

// The text without the lines that start the introduction `line` names (compared in any
// case, blanks and tabs around it ignored); every other byte stays as it was. Nothing
// when the text holds no such line.
std::optional<std::string> without_line(std::string_view text, std::string_view line);

}  // namespace intro
