// $KIPMAR$: makes a directory, creating its missing parents from the top down, and
// offers to move into it.
//
// The state of a run is global to the program (`run`). Routines print their own
// messages; every way out goes through support::finish with the exit code:
//   0  created (moved there or not), or the deepest parent offered instead; no marker
//   1  a parameter or path error, "Quitting...", a failed creation, a failed move
//   99 quiet mode: created
#pragma once

#include <string>

namespace make_directory {

inline constexpr int kExitQuietDone = 99;

enum class Mode { normal, move, quiet };

struct Run {
    Mode mode = Mode::normal;
    std::string target;  // the argument upper-cased, then its full form
    std::string parent;  // a leading part of the target: checked, then created
    bool parent_missing = false;  // the parent search found a missing parent
    std::string deepest_created;  // the deepest directory created so far
};
extern Run run;

// parents.cpp: finds the first missing parent (into run.parent); false when all are
// present.
bool find_missing_parent();
// Asks before creating the missing parents (not in quiet mode); "Quitting..." on No.
void confirm_parents();
// Creates the missing parents top-down; a failure goes to creation_failed().
void create_parents();

// creation_failure.cpp: the report of a failed creation; does not return.
[[noreturn]] void creation_failed();

// parents.cpp: makes one directory. A creation whose disk error was answered Quit
// comes back from DOS as done without being done, so the directory is looked for.
bool create_directory(const std::string& path);

// move.cpp: makes `path` the current directory of its drive and its drive the current
// one, then says so; "Error moving to %s!" and exit code 1 when it cannot.
void move_into(const std::string& path);
// Wipes a two-line question: this row, then the row above.
void wipe_question();

}  // namespace make_directory
