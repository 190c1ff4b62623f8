// The question, the rename, and the explanation when DOS refuses it.
#include <string>

#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/prompts.h"
#include "programs/renamer/renamer.h"

namespace renamer {

namespace {

bool file_exists(const std::string& path) {
    int handle = -1;
    if (dos::open(path, dos::O_READ, handle) != dos::OK) return false;
    dos::close(handle);
    return true;
}

bool directory_exists(const std::string& path) {
    dos::Search search;
    dos::DirEntry entry;
    const uint8_t mask = dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_DIRECTORY;
    return dos::find_first(path + "\\*.*", mask, search, entry) == dos::OK;
}

void because(const char* what) {
    support::print_in(support::colour_error(), std::string("\n\rbecause a ") + what + " named \"");
    support::print_in(support::colour_name(), run.new_path);
    support::print_in(support::colour_error(), "\" already exists.\n\r");
}

[[noreturn]] void report_refusal() {
    support::print_in(support::colour_error(), "Sorry.  You may not rename ");
    support::print_in(support::colour_key(), run.source_path);
    support::print_in(support::colour_error(), " to ");
    support::print_in(support::colour_name(), run.new_path);
    if (file_exists(run.new_path))
        because("FILE");
    else if (directory_exists(run.new_path))
        because("directory");
    else
        support::print_in(support::colour_error(), ".\n\r");
    leave(1);
}

}  // namespace

void ask_and_rename() {
    support::print_in(support::colour_key(), "Rename ");
    support::print_in(support::colour_error(), run.source_path);
    support::print_in(support::colour_key(), " to ");
    support::print_in(support::colour_name(), run.new_path + " ");
    const int answer = support::ask_yes_no();
    support::clear_status_line();
    if (answer != 'Y') {
        support::print_in(support::colour_error(), "Rename aborted...\n\r");
        leave(1);
    }

    move_current_directory_aside();
    // A rename whose disk error was answered Quit comes back as done without being
    // done: only a directory found under the new name counts.
    if (dos::rename(run.source_path, run.new_path) != dos::OK || !directory_exists(run.new_path))
        report_refusal();
    // The name DOS gave it: a name part longer than 8.3 is cut (VERYLONGNAME becomes
    // VERYLONG), and the report says so rather than repeat what was typed.
    std::string given;
    if (dos::truename(run.new_path, given) != dos::OK) given = run.new_path;
    support::print_in(support::colour_error(), run.source_path);
    support::print_in(support::colour_key(), " has been renamed ");
    support::print_in(support::colour_name(), given);
    support::print_in(support::colour_key(), ".\n\r");
    leave(0);
}

}  // namespace renamer
