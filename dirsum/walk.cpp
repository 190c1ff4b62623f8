// The walk, pre-order: count a directory's entries, then descend into its ordinary
// subdirectories.
#include <cstdint>
#include <string>

#include "dirsum/dirsum.h"
#include "platform/dos/dos.h"
#include "support/colour_roles.h"
#include "support/console.h"
#include "support/paths.h"
#include "support/prompts.h"

namespace dirsum {

namespace {

constexpr uint8_t kAllEntries = dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_LABEL |
                                dos::A_DIRECTORY | dos::A_ARCHIVE;

void count_entries(const std::string& path) {
    dos::Search search;
    dos::DirEntry entry;
    for (int rc = dos::find_first(path + "*.*", kAllEntries, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry)) {
        if (support::key_waiting()) support::offer_abort();
        if (entry.attr & dos::A_DIRECTORY) {
            if (!entry.name.empty() && entry.name[0] != '.') ++run.subdirectories;
        } else if (!(entry.attr & dos::A_LABEL)) {
            ++run.files;
            run.bytes += entry.size;
            // Rounded up in 64 bits: near the 4 GB size limit the 32-bit sum would wrap.
            run.file_clusters += (static_cast<int64_t>(entry.size) + run.cluster_size - 1) / run.cluster_size;
        }
    }
}

// The search with the directory bit returns no hidden or system subdirectories: they
// are counted above but not entered. A subdirectory whose search pattern (its path and
// "\*.*") would pass the DOS path limit cannot be searched: it is counted, and a line
// says that its contents are not, rather than leaving them out without a word.
void descend(const std::string& path) {
    dos::Search search;
    dos::DirEntry entry;
    for (int rc = dos::find_first(path + "*.*", dos::A_DIRECTORY, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry)) {
        if (entry.name.empty() || entry.name[0] == '.' || !(entry.attr & dos::A_DIRECTORY)) continue;
        const std::string sub = path + entry.name;
        if (sub.size() + 4 > support::kMaxPath) {
            support::clear_status_line();
            support::print_in(support::colour_error(), "Not searched (path too long): " + sub);
            support::write("\n\r");
            continue;
        }
        walk(sub);
    }
}

}  // namespace

void walk(const std::string& directory) {
    std::string path = directory;
    support::add_trailing_backslash(path);
    support::clear_status_line();
    support::print_in(support::colour_status(), "Searching " + path + "...");
    count_entries(path);
    descend(path);
}

}  // namespace dirsum
