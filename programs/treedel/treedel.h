// TREEDEL: removes a directory tree, depth first, after one emphatic confirmation.
//
// Modes (second argument): "*" asks before every file (Yes/No/All/Quit), "!" is silent
// (no confirmation, no progress and no report: only errors show); anything else, or
// none, is the normal mode. A current directory of the tree's drive that lies inside
// the tree is first moved to the tree's parent.
//
// Exit codes: 0 after a completed walk (whatever could not be removed) and when the
// marker is missing; 1 after an argument or path error, "Operation aborted!",
// "Unexpected error encountered!" and an accepted abort offer.
#pragma once

#include <cstdint>
#include <string>

#include "interface/dos/dos.h"

namespace treedel {

enum class Mode { normal, confirm_each, silent };

struct Run {
    Mode mode = Mode::normal;
    std::string target;  // full form, no trailing backslash
    int start_drive = 0;  // the current drive at start-up (0 = A:)
    int32_t files_deleted = 0;
    int64_t bytes_deleted = 0;  // wide: a large drive can hold more than 2 GB
    int32_t directories_removed = 0;  // the top directory included
    int32_t files_skipped = 0;
    bool moved = false;  // the drive's current directory was moved out
    std::string new_current;  // where it was moved: "X:\DIR"
};
extern Run run;

// move_out.cpp: moves the tree's drive's current directory out of the tree when the
// target's text occurs in it.
void move_out_of_tree();

// walk.cpp: removes the tree below `path` (ending in a backslash) and then the
// directory itself; true when the directory was removed.
bool walk(std::string path);

// delete_file.cpp: deletes one file of the walk (asking first in confirm-each mode).
void delete_file(const std::string& path, const dos::DirEntry& entry);

// aborts.cpp
[[noreturn]] void abort_operation();  // "Operation aborted!", exit code 1
[[noreturn]] void unexpected_error();  // "Unexpected error encountered!", exit code 1

// report.cpp: the closing block after the walk (not in silent mode).
void report_full_removal();
void report_partial_removal();

}  // namespace treedel
