// The report of a failed creation.
//
// When missing parents were created before the failure, the deepest of them is
// offered instead: that is the target's parent when only the target failed, and the
// last directory made when a missing parent itself failed part way down the chain
// (for instance because a file of that name is in the way). When nothing at all could
// be created, the program explains what it can of the target and ends with 1.
#include <cstdint>

#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/prompts.h"
#include "programs/make_directory/make_directory.h"
#include "programs/make_directory/profile.h"

namespace make_directory {

namespace {

// A plain file of the target's name (ordinary attributes only: hidden and system
// files are not looked for).
bool file_in_the_way() {
    dos::Search search;
    dos::DirEntry entry;
    return dos::find_first(run.target, 0, search, entry) == dos::OK;
}

bool drive_full() {
    dos::DiskSpace space;
    if (dos::get_free_space(run.target[0] - 'A' + 1, space) != dos::OK) return false;
    return space.free_clusters < 1;
}

[[noreturn]] void offer_deepest_created() {
    support::print_in(support::colour_error(), "Instead, created " + run.deepest_created + ".\n\r");
    if (run.mode != Mode::move) {
        support::print_in(support::colour_error(), "Would you like to move to it ");
        const int answer = ask_yes_no();
        wipe_question();
        if (answer != 'Y') support::finish(0);
    }
    move_into(run.deepest_created);
    support::finish(0);
}

}  // namespace

void creation_failed() {
    support::print_in(support::colour_error(), "Cannot create ");
    support::print_in(support::colour_name(), run.target);
    support::print_in(support::colour_error(), "!\n\r");

    if (!run.deepest_created.empty()) offer_deepest_created();

    if (!run.parent_missing) {
        if (file_in_the_way())
            support::print_in(support::colour_error(), "A FILE with that name already exists.\n\r");
    }
    if (drive_full())
        support::print_in(support::colour_error(),
                          "There isn't enough free disk space to create this directory!\n\r");
    support::finish(1);
}

}  // namespace make_directory
