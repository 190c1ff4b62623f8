// The walk: every directory of the request in two passes (its matching files first,
// then each subdirectory's line and everything below it, depth first), and the drives
// of a drive list one by one.
//
// Deep trees: DOS names paths of at most 79 characters, and searching a directory
// names its search pattern, the directory followed by "\*.*". A directory whose
// pattern would be longer (a path of more than 75 characters) cannot be searched. Its
// own line is still listed (its name is known from its parent), but it is not entered:
// the line "Not searched (path too long): " with its path says so, in colour_error,
// and the walk goes on with the next entry.
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "libraries/support/tree_walk.h"
#include "programs/filescan/filescan.h"
#include "programs/filescan/profile.h"

namespace filescan {

namespace {

// What a directory's path is followed by to search it.
constexpr std::string_view kEveryName = "\\*.*";

void report_too_deep(const std::string& directory, const std::string& path) {
    support::clear_status_line();
    const std::string text = "Not searched (path too long): " + path;
    support::print_in(support::colour_error(), text);
    support::write("\n\r");
    run.lines_since_pause += static_cast<int>(text.size() + 79) / 80;
    after_entry(directory);
}

// A directory about to be searched; one below the start is named once more through
// DOS, as the start is, and skipped when DOS cannot name it.
bool enter(const std::string& directory, int depth) {
    if (depth > 0) {
        std::string base = directory;
        support::strip_trailing_backslash(base);
        if (support::full_path(base).empty()) return false;
    }
    support::clear_status_line();
    print_searching(directory);
    support::set_foreground(7);
    return true;
}

// Files of the every-entry search: each that matches is reported.
void visit_entry(const std::string& directory, const dos::DirEntry& entry) {
    if ((entry.attr & dos::A_DIRECTORY) == 0 && match_entry(entry) > 0 && report_entry(directory, entry))
        after_entry(directory);
}

// A subdirectory's own line, when it matches; walked into when the request recurses.
bool visit_subdirectory(const std::string& directory, const dos::DirEntry& entry) {
    if (match_entry(entry) > 0 && report_entry(directory, entry)) after_entry(directory);
    return run.request.recursive;
}

}  // namespace

void search_directory(const std::string& path) {
    const std::string base =
        support::full_path(path.empty() ? std::string_view(".") : std::string_view(path));
    if (base.empty()) return;  // not a path DOS can name: nothing to search
    std::string directory = base;
    support::add_trailing_backslash(directory);

    support::TreeVisits visits;
    visits.search_room = kEveryName.size();
    visits.enter = enter;
    visits.entry = visit_entry;
    visits.resumed = print_searching;
    visits.subdirectory = visit_subdirectory;
    visits.too_deep = report_too_deep;
    support::walk_tree(directory, visits);
}

void search_drive(int drive) {
    std::string root = support::format_text("%c:\\", 'A' + drive);
    const support::PathStatus status = check_path(root);
    if (status == support::PATH_DIRECTORY || status == support::PATH_ROOT) {
        search_directory(root);
        return;
    }
    support::clear_status_line();
    run.request.search_path = root;
    // The drive is reported and the search goes on with the next one.
    support::print_path_status(status, run.request.search_path);
}

void walk() {
    const FileRequest& request = run.request;
    if (!request.drive_list_mode) {
        search_directory(request.search_path);
        return;
    }
    const std::vector<int> drives = request.drives;
    for (int drive : drives) search_drive(drive);
}

}  // namespace filescan
