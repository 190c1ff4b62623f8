// The closing block after the walk.
//
// After a full removal: "%s has been deleted." and one "Deleted: ..." sentence, the
// removed directories less the top one counted as subdirectories.
//
// After a partial removal (the top directory stayed: a file was skipped or could not
// be deleted, or a subdirectory could not be entered), the "%s was NOT removed." lines
// of the walk are followed by the same "Deleted: ..." sentence, in which every removed
// directory is a subdirectory and "nothing" stands for a run that removed nothing;
// then, when files were skipped, "(Skipped 1 of the %ld files found)." or "(Skipped
// %ld of the %ld files found)." (skipped, then skipped plus deleted); then, as after a
// full removal, where the current directory now is.
#include <cstdint>
#include <string>

#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/numbers.h"
#include "libraries/support/prompts.h"
#include "programs/treedel/treedel.h"

namespace treedel {

namespace {

std::string count(int32_t n) { return support::format_text("%ld", static_cast<long>(n)); }

void text(const std::string& s) { support::print_in(support::colour_text(), s); }
void number(const std::string& s) { support::print_in(support::colour_number(), s); }

// "Deleted: " and what went, with `subdirectories` removed below the top.
void deleted_sentence(int32_t subdirectories, bool top_removed) {
    const int32_t files = run.files_deleted;
    support::clear_status_line();
    text("Deleted: ");
    if (files > 0) {
        number(count(files));
        text(files == 1 ? " file" : " files");
        if (subdirectories == 1) {
            text(" and ");
            number("1");
            text(" subdirectory");
        } else if (subdirectories > 1) {
            text(" and ");
            number(count(subdirectories) + " ");
            text("subdirectories");
        }
    }
    if (run.bytes_deleted > 0) {
        text(" (total of ");
        number(support::format_count(run.bytes_deleted));
        text(" bytes removed).\n\r");
    } else if (files == 0 && subdirectories == 0) {
        if (top_removed) {
            number("nothing except the empty directory itself.\n\r");
        } else {
            number("nothing");
            text(".\n\r");
        }
    } else if (files == 0 && subdirectories == 1) {
        number("1 ");
        text("empty subdirectory");
        text(".\n\r");
    } else if (files == 0) {
        number(count(subdirectories) + " ");
        text("empty subdirectories");
        text(".\n\r");
    } else {
        text(".\n\r");
    }
}

void skipped_sentence() {
    const int32_t skipped = run.files_skipped;
    if (skipped < 1) return;
    const long found = static_cast<long>(skipped) + run.files_deleted;
    if (skipped == 1)
        text(support::format_text("(Skipped 1 of the %ld files found).\n\r", found));
    else
        text(support::format_text("(Skipped %ld of the %ld files found).\n\r", static_cast<long>(skipped),
                                  found));
}

void current_directory_sentence() {
    if (!run.moved) return;
    support::print_in(support::colour_item(), run.new_current);
    support::print_in(support::colour_name(), " is now the current directory");
    if (run.new_current[0] - 'A' != run.start_drive)
        support::write(support::format_text(" on Drive %c:", run.new_current[0]));
    support::write(".\n\r");
}

}  // namespace

void report_full_removal() {
    support::clear_status_line();
    support::print_in(support::colour_key(), run.target + " has been deleted.\n\r");
    deleted_sentence(run.directories_removed - 1, true);
    current_directory_sentence();
}

void report_partial_removal() {
    deleted_sentence(run.directories_removed, false);
    skipped_sentence();
    current_directory_sentence();
}

}  // namespace treedel
