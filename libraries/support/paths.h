// Path strings, the program's own directory, path classification and drive lists.
//
//   std::string path = argv[1];
//   support::PathStatus status = support::check_path(path);  // also upper-cases `path`
//   if (status != support::PATH_DIRECTORY)
//       support::report_path_status(status, path);           // finishes with 1 (unless the profile says not)
//
// Paths are DOS paths of at most 79 characters (kMaxPath); longer ones are refused by
// explicit checks, never cut.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "interface/dos/vocabulary.h"

namespace support {

using dos::kMaxPath;
inline constexpr std::size_t kMaxDrives = 15;

enum PathStatus : int {
    PATH_DIRECTORY = 0,  // an existing directory other than a root
    PATH_ROOT = 1,  // a root directory such as C:\ (whether readable or not)
    PATH_NO_DRIVE = 2,  // the named drive does not exist
    PATH_NOT_READY = 3,  // the drive exists but cannot be read
    PATH_MISSING = 4,  // does not exist, or names a file
    PATH_ERROR = 5,  // cannot be made fully qualified (too long, invalid)
    PATH_TOO_DEEP = 7,  // an existing directory that DOS cannot search: its path
                        // leaves no room for "\*.*" within 79 characters
};

// Appends a backslash unless the path already ends in one. An empty path stays empty.
void add_trailing_backslash(std::string& path);
// Removes one trailing backslash. An empty path stays empty.
void strip_trailing_backslash(std::string& path);

// From argument 0 (the program's DOS path): the fully qualified directory of the
// program, ending in a backslash. Empty when it cannot be made fully qualified.
void find_own_directory(std::string_view argv0);
const std::string& own_directory();

// Classifies a path. Upper-cases `path` in place (later messages quote it so) and
// works on a copy. The current drive is the same afterwards.
PathStatus check_path(std::string& path);
// Whether diskette drive `drive` (0 = A:, 1 = B:) has no readable diskette, asked of the
// BIOS without DOS: no diskette, or an unformatted one.
bool diskette_missing(int drive);
// The fully qualified form of a path, or an empty string when DOS refuses it (or it is
// longer than 79 characters).
std::string full_path(std::string_view path);

// Prints the message for `status` in colour_error (the drive letter is the first
// character of `path`; the profile's texts for a root and a missing path; none for an
// existing directory), and goes on.
void print_path_status(int status, std::string_view path);
// print_path_status, then finish with 1.
[[noreturn]] void report_path_status(int status, std::string_view path);

// A program's path argument taken as far as the program goes on with it: classified by
// check_path (which upper-cases `path`), reported by report_path_status unless its
// status is one of `accepted`, then made fully qualified into `full` (a path DOS cannot
// qualify is reported as PATH_ERROR). Returns the status check_path gave. A program
// that words some statuses itself passes its own report (which must finish too).
//
//   std::string target;
//   support::take_path(argument, {support::PATH_DIRECTORY}, target);
PathStatus take_path(std::string& path, std::initializer_list<PathStatus> accepted, std::string& full,
                     void (*report)(int status, std::string_view path) = report_path_status);

// A drive-list argument ("[" followed by drive letters, "#" skipped): the drive numbers
// (0 = A:) in order, at most kMaxDrives (further letters are ignored). A character that
// is not a letter still gives its number (character - 'A'), which check_path reports
// as a drive that is not present.
std::vector<int> parse_drive_list(std::string_view argument);

}  // namespace support
