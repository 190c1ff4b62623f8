// $DORVAN$: the state of a run and the routines the program's files share.
//
//   $DORVAN$.EXE [first] [second] marker
//
// The marker (a last argument beginning with "$") is required; without it the program
// ends at once with 0. First argument: "?" shows the list only, "*" (or none) edits
// interactively, anything else is a directory to add first. A second argument
// beginning with "!" after a directory is install mode: the directory goes at the head
// of the PATH without any window (exit code 4, or 3 when it is already there).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "programs/path_editor/path_list.h"

namespace path_editor {

enum class Mode { interactive, directory_given, list_only };
enum class FileState { absent, read };

struct Run {
    Mode mode = Mode::interactive;
    bool install = false;
    std::string given_directory;  // the directory of the command line, upper-cased
    std::string program_directory;  // where $DORVAN$.EXE lies, ending in a backslash

    std::string autoexec_path;  // "C:\AUTOEXEC.BAT", from COMSPEC's drive
    FileState file_state = FileState::absent;
    std::string old_text;  // the whole file as read at start-up
    uint8_t old_attributes = 0;
    bool file_blank = false;  // the file was read and holds nothing DOS would run
    bool branches = false;  // a boot-menu file: PATH statements in several branches
    std::string backup_text;  // AUTOEXEC.OLD, when it could stand in for a missing or blank file
    PathList list;
};

extern Run run;

// Exit codes beyond 0 and 1.
inline constexpr int kAlreadyInPath = 3;
inline constexpr int kWrittenOrListed = 4;

// The end of every run but the error window's: the screen and cursor put back, the
// message (if any) and a line end on standard output below what was on the screen
// (never in install mode), the rest of the screen blanked, and the exit code.
[[noreturn]] void end_run(int exit_code, std::string_view message = {});
// A rewrite of AUTOEXEC.BAT that did not complete.
[[noreturn]] void end_write_failure();

}  // namespace path_editor
