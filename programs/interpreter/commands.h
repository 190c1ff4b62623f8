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

// The outcome that answers the request with a sentence, starting nothing (exit code 0).
Outcome answer(std::string sentence);

// The fully qualified form of a path, or the path as given (upper case) when DOS
// refuses it, so that the executor names the problem in its own words.
std::string full(const Context& context, std::string_view path);
// The refusal for a path whose ".." climbs above the root of its drive (DOS cannot
// make it full), or nullopt when the path is not such a one.
std::optional<Outcome> above_root(const Context& context, std::string_view path, std::string_view understood,
                                  std::string_view example);

enum class NameProblem { none, several, wildcard };

// The one directory or file a request names, from a target and a place ("OLD in
// C:\WORK" is C:\WORK\OLD), a destination when asked, or a drive (as `drive_form`, with
// %c for the letter: "%c:" or "%c:\"). Empty when none is named; `problem` says when
// more than one is, or when a wildcard stands in the name (it names no one directory,
// and its parent is never taken instead).
std::string one_name(const Meaning& m, bool with_destinations, std::string_view drive_form,
                     NameProblem& problem);
// The sentence for a one-name problem: `what` is "delete a directory" and the like.
Outcome refuse_name(NameProblem problem, const Meaning& m, std::string_view what, std::string_view example);

// The drives a request names, the diskette drive A: for "the floppy" when none is.
std::vector<char> named_drives(const Meaning& m);

enum class FileAction { list, hide, unhide, remove };
Outcome file_command(const Request& r, FileAction action);
// A request for the files of one pattern in one directory, as DOS commands name them
// (DIR, DEL, ATTRIB): `path` is the directory ("" for the current one).
Outcome dos_file_command(const Context& context, FileAction action, std::string_view directory,
                         std::string_view pattern, bool below, bool hidden_asked);

Outcome tree_delete_command(const Request& r);
Outcome rename_command(const Request& r);
Outcome go_command(const Request& r);
Outcome make_directory_command(const Request& r);
Outcome summary_command(const Request& r);
Outcome view_command(const Request& r);
Outcome move_command(const Request& r);
// The commands for one directory given as a full path: shared by the English requests
// and the DOS commands (DELTREE, RD, CD, MD).
Outcome tree_delete_of(const Context& context, std::string_view path, bool each);
Outcome go_to(const Context& context, std::string_view path, bool create);
Outcome make_directory_of(const Context& context, std::string_view path, bool go_there);
Outcome rename_of(const Context& context, std::string_view path, std::string_view new_name);
Outcome view_of(const Context& context, std::string_view path);

Outcome space_command(const Request& r);
Outcome date_command(const Request& r);
Outcome status_command(std::string_view option);
Outcome format_command(const Request& r);
Outcome format_of(char drive, std::string_view density, bool system);
Outcome reboot_command(const Request& r);
Outcome space_of(const std::vector<char>& drives, std::string_view option);

// The request in plain words that starts this outcome's program with its command line
// ("delete the BAK files in C:\WORK"): the answer to "how do I ...?" and the example of
// a refusal. Empty for an outcome that starts nothing. The word list says which
// extensions can stand as words ("the BAK files"; "the TMP files" would be more).
std::string request_for(const Outcome& o, const Lexicon& lexicon);
// Whether the outcome changes files, directories or the machine when carried out
// (the current directory aside).
bool changes_something(const Outcome& o);

}  // namespace interpreter
