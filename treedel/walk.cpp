// The depth-first walk: subdirectories first, then the files, then the directory.
#include <cstdint>
#include <string>

#include "platform/dos/dos.h"
#include "support/colour_roles.h"
#include "support/console.h"
#include "support/paths.h"
#include "support/prompts.h"
#include "treedel/treedel.h"

namespace treedel {

namespace {

constexpr uint8_t kAllEntries = dos::A_READONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_LABEL |
                                dos::A_DIRECTORY | dos::A_ARCHIVE;

// Ordinary subdirectories (the search with the directory bit leaves hidden and system
// ones out). A subdirectory whose path would pass the DOS path limit cannot be named
// and is left alone; its parent then stays too.
void remove_subdirectories(const std::string& path) {
    dos::Search search;
    dos::DirEntry entry;
    for (int rc = dos::find_first(path + "*.*", dos::A_DIRECTORY, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry)) {
        if (entry.name.empty() || entry.name[0] == '.' || !(entry.attr & dos::A_DIRECTORY)) continue;
        const std::string sub = path + entry.name;
        if (sub.size() > support::kMaxPath) continue;
        walk(sub + "\\");
    }
}

void delete_files(const std::string& path) {
    dos::Search search;
    dos::DirEntry entry;
    for (int rc = dos::find_first(path + "*.*", kAllEntries, search, entry); rc == dos::OK;
         rc = dos::find_next(search, entry)) {
        if (support::key_waiting()) support::offer_abort();
        if (entry.attr & (dos::A_DIRECTORY | dos::A_LABEL)) continue;
        delete_file(path + entry.name, entry);
    }
}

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
    remove_subdirectories(path);
    delete_files(path);
    support::strip_trailing_backslash(path);
    if (dos::remove_directory(path) != dos::OK) {
        report_not_removed(path);
        return false;
    }
    ++run.directories_removed;
    return true;
}

}  // namespace treedel
