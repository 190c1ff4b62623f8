// RENAMER: renames a directory within its parent directory.
//
// Destinations: a bare name, or a path whose directory part is the source's parent
// (with or without its drive letter); anything that would move the directory elsewhere
// is refused ("Please use the MOVE command instead."). A current directory of the
// source's drive at or below the source is moved to the root for the rename and put
// back on the way out: into the renamed directory after success, where it was
// otherwise.
//
// Exit codes: 0 after a rename and when the marker is missing; 1 after every refusal,
// error and "Rename aborted...".
#pragma once

#include <string>

namespace renamer {

enum class MoveState { none, at_source, below_source };

struct Run {
    std::string source;  // as passed, upper-cased
    std::string destination;  // as passed, upper-cased
    std::string source_path;  // full form
    std::string source_parent;  // source_path cut at its last backslash ("C:" below a root)
    std::string name_part;  // destination from its last backslash on
    std::string directory_part;  // destination cut at its last backslash
    std::string new_path;
    std::string saved_current;  // "X:\DIR": the drive's current directory before the rename
    MoveState move_state = MoveState::none;
    int exit_code = 1;  // what leave() was given, read by the way out
};
extern Run run;

// main.cpp: every way out after the path check: the current directory is put back
// first (see current_directory.cpp), then support::finish.
[[noreturn]] void leave(int exit_code);

// destination.cpp: splits source and destination, refuses a move, forms the new path.
void form_new_path();

// current_directory.cpp
void move_current_directory_aside();
void restore_current_directory();  // the finish hook

// rename.cpp: the question, the rename and its report; does not return.
[[noreturn]] void ask_and_rename();

}  // namespace renamer
