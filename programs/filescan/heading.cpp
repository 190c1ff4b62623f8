// The heading that restates the request in English, for example
//   Listing *.TXT and *.DOC files EXCEPT *.BAK
//    in and below C:\DOCS
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/cursor.h"
#include "programs/filescan/filescan.h"

namespace filescan {

namespace {

bool is_all_files(const std::string& pattern) { return pattern == "*.*" || pattern == "*"; }

// Prints the patterns of two lists as one enumeration ("A", "A and B", "A, B and C"),
// the separators in colour_key and the entries in `entry_colour`. Returns whether the
// last entry printed was "all files".
bool enumerate(const std::vector<std::string>& first, const std::vector<std::string>& second,
               int entry_colour) {
    std::vector<const std::string*> entries;
    for (const std::string& p : first) entries.push_back(&p);
    for (const std::string& p : second) entries.push_back(&p);
    bool last_all = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) support::print_in(support::colour_key(), i + 1 == entries.size() ? " and " : ", ");
        last_all = is_all_files(*entries[i]);
        support::print_in(entry_colour, last_all ? std::string_view("all files") : *entries[i]);
    }
    return last_all;
}

}  // namespace

void describe_request() {
    const FileRequest& request = run.request;
    const int key = support::colour_key();

    // With no include pattern there is no entry, and " files" follows as after any
    // entry other than "all files".
    if (!enumerate(request.plus_a_specs, request.plus_s_specs, support::colour_item()))
        support::print_in(key, " files");
    if (!request.minus_a_specs.empty() || !request.minus_s_specs.empty()) {
        support::print_in(key, " EXCEPT ");
        enumerate(request.minus_a_specs, request.minus_s_specs, support::colour_name());
    }
    if (!request.minus_s_specs.empty()) support::print_in(key, " files");

    support::set_foreground(key);
    support::write("\n\r ");
    if (request.unhide_mode) support::write("Hidden ");
    if (request.drive_list_mode) {
        const std::size_t count = request.drives.size();
        support::write(count >= 2 ? "on Drives" : "on Drive");
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0 && i + 1 == count)
                support::write(" and");
            else if (i > 0)
                support::write(",");
            support::print(" %c:", 'A' + request.drives[i]);
        }
    } else {
        support::write("in ");
        if (request.recursive) support::write("and below ");
        support::write(request.search_path);
    }
    support::write("\n\r");
}

void print_heading() {
    const FileRequest& request = run.request;
    support::hide_cursor();
    const char* verb = request.execute_mode  ? "Executing "
                       : request.delete_mode ? "Deleting "
                       : request.unhide_mode ? "Uncovering "
                       : request.hide_mode   ? "Hiding "
                                             : "Listing ";
    support::print_in(support::colour_heading(), verb);
    describe_request();
}

}  // namespace filescan
