// The walk, pre-order: count a directory's entries, then descend into its ordinary
// subdirectories.
//
// The directory search returns no hidden or system subdirectories: they are counted
// but not entered. A subdirectory whose search pattern (its path and "\*.*") would pass
// the DOS path limit cannot be searched: it is counted, and a line says that its
// contents are not, rather than leaving them out without a word.
#include <cstdint>
#include <string>

#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "libraries/support/tree_walk.h"
#include "programs/dirsum/dirsum.h"

namespace dirsum {

namespace {

void count_entry(const dos::DirEntry& entry) {
    if (entry.attr & dos::A_DIRECTORY) {
        if (!entry.name.empty() && entry.name[0] != '.') ++run.subdirectories;
    } else if (!(entry.attr & dos::A_LABEL)) {
        ++run.files;
        run.bytes += entry.size;
        // Rounded up in 64 bits: near the 4 GB size limit the 32-bit sum would wrap.
        run.file_clusters += (static_cast<int64_t>(entry.size) + run.cluster_size - 1) / run.cluster_size;
    }
}

}  // namespace

void walk(const std::string& directory) {
    std::string path = directory;
    support::add_trailing_backslash(path);
    support::TreeVisits visits;
    visits.enter = [](const std::string& below, int) {
        support::clear_status_line();
        support::print_in(support::colour_status(), "Searching " + below + "...");
        return true;
    };
    visits.entry = [](const std::string&, const dos::DirEntry& entry) { count_entry(entry); };
    visits.too_deep = [](const std::string&, const std::string& below) {
        support::clear_status_line();
        support::print_in(support::colour_error(), "Not searched (path too long): " + below);
        support::write("\n\r");
    };
    support::walk_tree(path, visits);
}

}  // namespace dirsum
