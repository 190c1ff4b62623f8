// The depth-first DOS tree walker.
#include "libraries/support/tree_walk.h"

#include <cstdint>

#include "libraries/support/console.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"

namespace support {
namespace {

constexpr uint8_t kAllEntries =
    dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_LABEL | dos::A_DIRECTORY | dos::A_ARCHIVE;

void search_entries(const std::string& directory, const TreeVisits& visits) {
    dos::Search search;
    dos::DirEntry entry;
    for (int rc = dos::find_first(directory + "*.*", kAllEntries, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry)) {
        if (key_waiting()) {
            offer_abort();
            if (visits.resumed) visits.resumed(directory);
        }
        if (visits.entry) visits.entry(directory, entry);
    }
}

void walk_below(const std::string& directory, const TreeVisits& visits, int depth);

void search_subdirectories(const std::string& directory, const TreeVisits& visits, int depth) {
    dos::Search search;
    dos::DirEntry entry;
    for (int rc = dos::find_first(directory + "*.*", dos::A_DIRECTORY, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry)) {
        if (entry.name.empty() || entry.name[0] == '.' || !(entry.attr & dos::A_DIRECTORY)) continue;
        if (visits.subdirectory && !visits.subdirectory(directory, entry)) continue;
        const std::string below = directory + entry.name;
        if (below.size() + visits.search_room > kMaxPath) {
            if (visits.too_deep) visits.too_deep(directory, below);
            continue;
        }
        walk_below(below + "\\", visits, depth + 1);
    }
}

void walk_below(const std::string& directory, const TreeVisits& visits, int depth) {
    if (visits.enter && !visits.enter(directory, depth)) return;
    if (visits.entries_first) search_entries(directory, visits);
    search_subdirectories(directory, visits, depth);
    if (!visits.entries_first) search_entries(directory, visits);
    if (visits.leave) visits.leave(directory);
}

}  // namespace

void walk_tree(const std::string& directory, const TreeVisits& visits) { walk_below(directory, visits, 0); }

}  // namespace support
