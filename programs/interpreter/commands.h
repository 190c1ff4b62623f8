// The command lines of the executors, built from what a request means. One function
// per kind of request; each returns the program and its tail, or the sentence that
// says what is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/interpreter/interpret.h"
#include "programs/interpreter/meaning.h"

namespace interpreter {

struct Request {
    const Meaning& m;
    const Context& context;
};

// The outcome that starts `program` with the arguments (each after one blank).
Outcome command(std::string_view program, const std::vector<std::string>& arguments);
// The sentence for a request that is not carried out: what was understood, what is
// missing, and a request that works.
Outcome refuse(std::string_view understood, std::string_view missing, std::string_view example);

// The fully qualified form of a path, or the path as given (upper case) when DOS
// refuses it, so that the executor names the problem in its own words.
std::string full(const Context& context, std::string_view path);

// The one directory or file a request names, from a target and a place ("OLD in
// C:\WORK" is C:\WORK\OLD), a destination when asked, or a drive (as `drive_form`, with
// %c for the letter: "%c:" or "%c:\"). Empty when none is named; `several` is set when
// more than one is.
std::string one_name(const Meaning& m, bool with_destinations, std::string_view drive_form, bool& several);

enum class FileAction { list, hide, unhide, remove };
Outcome file_command(const Request& r, FileAction action);

Outcome tree_delete_command(const Request& r);
Outcome rename_command(const Request& r);
Outcome go_command(const Request& r);
Outcome make_directory_command(const Request& r);
Outcome summary_command(const Request& r);
Outcome view_command(const Request& r);

Outcome space_command(const Request& r);
Outcome date_command(const Request& r);
Outcome status_command(std::string_view option);
Outcome format_command(const Request& r);
Outcome reboot_command(const Request& r);

}  // namespace interpreter
