// The walk, post-order: a directory's subdirectories first, then its files, then the
// directory itself.
//
// Only ordinary subdirectories are walked (the directory search leaves hidden and
// system ones out). A subdirectory whose path would pass the DOS path limit cannot be
// named and is left alone; its parent then stays too.
#include <string>

#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "libraries/support/tree_walk.h"
#include "programs/treedel/treedel.h"

namespace treedel {

namespace {

void report_not_removed(const std::string& path) {
    support::clear_status_line();
    support::print_in(support::colour_error(), path + " was NOT removed.\n\r");
    if (run.files_deleted > 0)
        support::print_in(support::colour_error(),
                          support::format_text("However, %ld files within were deleted.\n\r",
                                               static_cast<long>(run.files_deleted)));
}

}  // namespace

bool walk(std::string path) {
    bool removed = false;  // the last directory left is the walk's own
    support::TreeVisits visits;
    visits.entries_first = false;
    visits.search_room = 0;
    visits.entry = [](const std::string& directory, const dos::DirEntry& entry) {
        if (!(entry.attr & (dos::A_DIRECTORY | dos::A_LABEL))) delete_file(directory + entry.name, entry);
    };
    visits.leave = [&removed](const std::string& directory) {
        std::string name = directory;
        support::strip_trailing_backslash(name);
        removed = dos::remove_directory(name) == dos::OK;
        if (removed)
            ++run.directories_removed;
        else
            report_not_removed(name);
    };
    support::walk_tree(path, visits);
    return removed;
}

}  // namespace treedel
