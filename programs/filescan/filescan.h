// FILESCAN.EXE: finds the files that match name patterns on one directory, a
// directory tree or a list of drives, and lists them, hides them, makes them visible
// again or deletes them, asking before every change.
//
// The state of a run is one global record (`run`), filled by the argument reader and
// read and updated by the walk, the listing, the actions and the totals. Each routine
// prints its own messages; every way out goes through support::finish.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interface/dos/dos.h"

#include "libraries/command_lines/filescan.h"
#include "libraries/support/numbers.h"

namespace filescan {

// Limits of a request: patterns per list, characters per pattern, drives in a list.
using command_lines::filescan::kMaxDrives;
using command_lines::filescan::kMaxPatternLength;
using command_lines::filescan::kMaxPatterns;

// The request as the command line gives it.
struct FileRequest {
    // A path request: the path after the first character of argument 1 (upper case).
    // A drive list: the whole of argument 1, "[" included.
    std::string search_path;
    bool recursive = true;
    bool drive_list_mode = false;
    std::vector<int> drives;  // 0 = A:
    std::vector<std::string> plus_a_specs;
    std::vector<std::string> plus_s_specs;
    std::vector<std::string> minus_a_specs;
    std::vector<std::string> minus_s_specs;
    bool unhide_mode = false;
    bool hide_mode = false;
    bool delete_mode = false;
    bool execute_mode = false;
};

// Where the name of the last file line went, for the steady re-print after its action.
struct NamePosition {
    std::string text;
    int column = 1;
    int row = 1;
    bool two_rows = false;
    bool blinking = false;  // printed blinking and not yet re-printed steady
};

// Everything a run keeps. The counters are 64 bits wide: a tree on a large virtual
// drive can hold more files and bytes than a 32-bit count (or a 16-bit count of
// changed files) would hold; they print in the same number text.
struct RunState {
    FileRequest request;
    int64_t files_found = 0;
    int64_t dirs_found = 0;
    int64_t bytes_found = 0;
    int lines_since_pause = 1;
    bool all_mode = false;
    int64_t files_unhidden = 0;
    int64_t files_hidden = 0;
    int64_t files_deleted = 0;
    int64_t bytes_deleted = 0;
    NamePosition name;
};

extern RunState run;

// True when any of the four operations (unhide, hide, delete, execute) was asked for.
bool operation_requested();

// --- Arguments (arguments.cpp) ------------------------------------------------------
// Reads argument 1 and the options into run.request; every error prints its message
// and finishes with exit code 1.
void read_arguments(std::vector<std::string>& args);

// --- Heading (heading.cpp) ----------------------------------------------------------
void print_heading();
void describe_request();

// --- Matching (matching.cpp) --------------------------------------------------------
bool wildcard_match(std::string_view text, std::string_view pattern);
// Whether an 8.3 name matches one pattern (name and extension halves separately).
bool name_matches(std::string_view name, std::string_view pattern);
// Greater than 0 when the entry is taken: 1 or 2 by which include list matched, negated
// when an exclude pattern matches, 0 when no include pattern matches.
int match_entry(const dos::DirEntry& entry);

// --- Walk (walk.cpp) ----------------------------------------------------------------
void search_directory(const std::string& path);
void search_drive(int drive);
// The walk of the whole request (a path or every drive of the list).
void walk();

// --- Listing (listing.cpp) ----------------------------------------------------------
// Prints one entry (and, for a file, asks and acts); false when the entry is not one
// that this request shows.
bool report_entry(const std::string& directory, const dos::DirEntry& entry);
// What follows every printed entry: the page pause and the status line again.
void after_entry(const std::string& directory);
void print_searching(const std::string& directory);
enum PageAnswer { PAGE_GO_ON, PAGE_NONSTOP, PAGE_QUIT };
PageAnswer page_prompt();

// --- Actions (actions.cpp) ----------------------------------------------------------
// The questions and changes after a file line; the steady re-print of its name.
void act_on_file(const std::string& full_name, const dos::DirEntry& entry);
// Re-prints the last file line's name steady if it still blinks (an abort confirmed
// while its question waited).
void steady_name();

// --- Totals (totals.cpp) ------------------------------------------------------------
[[noreturn]] void report_totals();
// Number text of the wide counts (support's format_count), and that text printed at
// the cursor in colour_number.
using support::format_count;
void print_count(int64_t n);

}  // namespace filescan
