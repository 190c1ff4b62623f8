// The parent search and the top-down creation of the missing parents.
#include <cstddef>
#include <cstdint>

#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/make_directory/make_directory.h"
#include "programs/make_directory/profile.h"

namespace make_directory {

namespace {

// Where the search goes on after the missing parent: the character after its
// backslash.
std::size_t resume_at = 0;

}  // namespace

bool create_directory(const std::string& path) {
    if (dos::make_directory(path) != dos::OK) return false;
    dos::Search search;
    dos::DirEntry entry;
    const uint8_t mask = dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_DIRECTORY;
    return dos::find_first(path + "\\*.*", mask, search, entry) == dos::OK;
}

bool find_missing_parent() {
    // From the first character after "X:\" on, every backslash ends a parent.
    for (std::size_t i = 3; i < run.target.size(); ++i) {
        if (run.target[i] != '\\') continue;
        run.parent = run.target.substr(0, i);
        if (support::check_path(run.parent) == support::PATH_MISSING) {
            resume_at = i + 1;
            return true;
        }
    }
    return false;
}

void confirm_parents() {
    if (run.mode == Mode::quiet) return;
    support::print_in(support::colour_key(), run.parent);
    support::print_in(support::colour_item(), " must be created first!  Proceed ");
    const int answer = ask_yes_no();
    wipe_question();
    if (answer != 'Y') {
        support::print_in(support::colour_item(), "Quitting...\n\r");
        support::finish(1);
    }
}

void create_parents() {
    if (!create_directory(run.parent)) creation_failed();
    run.deepest_created = run.parent;
    // The directories below it, down to the target's parent, are known to be missing.
    for (std::size_t i = resume_at; i < run.target.size(); ++i) {
        if (run.target[i] != '\\') continue;
        run.parent = run.target.substr(0, i);
        if (!create_directory(run.parent)) creation_failed();
        run.deepest_created = run.parent;
    }
}

}  // namespace make_directory
