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
#include "filescan/filescan.h"
#include "support/colour_roles.h"
#include "support/console.h"
#include "support/paths.h"
#include "support/prompts.h"

namespace filescan {

namespace {

// Every kind of entry; directories and ordinary files only.
constexpr uint8_t kAllEntries = 0x3F;
constexpr uint8_t kDirectories = dos::A_DIRECTORY;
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

}  // namespace

void search_directory(const std::string& path) {
    const std::string base = support::full_path(path.empty() ? std::string_view(".") : std::string_view(path));
    if (base.empty()) return;   // not a path DOS can name: nothing to search
    std::string directory = base;
    support::add_trailing_backslash(directory);

    support::clear_status_line();
    print_searching(directory);
    support::set_foreground(7);

    const std::string pattern = base + (base.back() == '\\' ? "*.*" : "\\*.*");

    dos::Search search;
    dos::DirEntry entry;
    for (int rc = dos::find_first(pattern, kAllEntries, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry)) {
        if (support::key_waiting()) {
            support::offer_abort();
            print_searching(directory);
        }
        if ((entry.attr & dos::A_DIRECTORY) == 0 && match_entry(entry) > 0 && report_entry(directory, entry))
            after_entry(directory);
    }

    dos::Search subdirectories;
    for (int rc = dos::find_first(pattern, kDirectories, subdirectories, entry); rc == dos::OK;
         rc = dos::find_next(subdirectories, entry)) {
        if ((entry.attr & dos::A_DIRECTORY) == 0 || entry.name.empty() || entry.name[0] == '.') continue;
        if (match_entry(entry) > 0 && report_entry(directory, entry)) after_entry(directory);
        if (!run.request.recursive) continue;
        const std::string below = directory + entry.name;
        if (below.size() + kEveryName.size() > support::kMaxPath)
            report_too_deep(directory, below);
        else
            search_directory(below);
    }
}

void search_drive(int drive) {
    std::string root = support::format_text("%c:\\", 'A' + drive);
    const support::PathStatus status = support::check_path(root);
    if (status == support::PATH_DIRECTORY || status == support::PATH_ROOT) {
        search_directory(root);
        return;
    }
    support::clear_status_line();
    run.request.search_path = root;
    support::report_path_status(status, run.request.search_path);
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
