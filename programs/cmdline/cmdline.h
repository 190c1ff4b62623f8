// CMDLINE: the command editor. One framed window in which the user types a request, or
// picks one of the last requests from HISTORY.DTA with PgUp and PgDn and edits it; on
// Enter the request's words go to the interpreter, $.EXE in the editor's own directory,
// which runs in the editor's place.
//
// Exit codes (only when the interpreter is not started): 0 after Esc or a request
// without a word; 1 when the window cannot be opened or $.EXE cannot be started; 3
// when there is no memory for the copy of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/winkit/screen.h"

namespace cmdline {

inline constexpr int kHistoryMax = 11;  // requests taken from HISTORY.DTA
inline constexpr std::size_t kLineRead = 254;  // characters one read of the file takes

struct Run {
    // Entries 0 to count-1: the requests from the file, in file order; entry count:
    // the new request. Edits stay in the entry for the rest of the run.
    std::vector<std::string> entries;
    int count = 0;
    int current = 0;  // the entry the window edits
    bool cycle = false;  // PgUp or PgDn ended the editing: open again
    bool insert = true;  // the field's insert mode, kept across openings
    std::string program_dir;  // the editor's own directory, ending in a backslash
    uint16_t saved_flags = 0;  // keyboard flags at 0040:0017 before the window
    winkit::SavedScreen saved_screen;
};
extern Run run;

// history.cpp: fills the entries from the program directory's HISTORY.DTA (two beeps
// when it cannot be opened) and makes the new-request entry current.
void read_history();

// editor.cpp: opens the window on the current entry, lets the user edit and closes it,
// again after every PgUp and PgDn, until Enter or Esc.
enum class EditEnd { accepted, escaped, no_window };
EditEnd edit_request();

// launch.cpp: the request's words (after one leading "$ " is removed), split at blanks.
std::vector<std::string> request_words(std::string request);
// Starts $.EXE in place of the editor with a blank before each word and " !" after
// them; returns only when it cannot start.
void start_interpreter(const std::vector<std::string>& words);

}  // namespace cmdline
