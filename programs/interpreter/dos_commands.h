// Requests typed as DOS commands: "dir C:\WORK /S", "del C:\WORK\*.BAK", "deltree
// C:\OLD", "md", "rd", "cd", "move", "ren", "chkdsk", "mem", "ver", "time", "date",
// "format A:", "type C:\README.TXT", "attrib +H". Each is carried out by the executor
// that does what the DOS command means, with that executor's questions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "programs/interpreter/interpret.h"

namespace interpreter {

// The outcome of a DOS command, or nullopt when the words are no DOS command (an
// English request that begins with "dir" or "type" is read as English).
std::optional<Outcome> dos_command(const std::vector<std::string>& words, const Lexicon& lexicon,
                                   const Context& context);

}  // namespace interpreter
