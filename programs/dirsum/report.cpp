// The report: one of three forms, by whether files and subdirectories were found.
#include <cstdint>
#include <string>

#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/numbers.h"
#include "libraries/support/prompts.h"
#include "programs/dirsum/dirsum.h"

namespace dirsum {

namespace {

// Prints the totals in run as coloured fragments, choosing the wording by whether files and
// subdirectories were found. It needs the walk to be finished and the cluster size set, and it
// changes nothing in run.
std::string count(int32_t n) { return support::format_text("%ld ", static_cast<long>(n)); }

void error(const std::string& s) { support::print_in(support::colour_error(), s); }
void number(const std::string& s) { support::print_in(support::colour_number(), s); }

}  // namespace

void report() {
    const std::string name = run.root ? support::format_text("Drive %c:", run.target[0]) : run.target;
    const int32_t files = run.files;
    const int32_t subdirectories = run.subdirectories;
    const int64_t cluster = run.cluster_size;
    // The added one is the target directory itself: two subdirectories in 2,048-byte clusters
    // occupy 3 * 2,048 = 6,144 bytes. The count is widened before the multiplication, which is
    // therefore done in 64 bits.
    const int64_t directory_space = (static_cast<int64_t>(subdirectories) + 1) * cluster;

    support::clear_status_line();
    support::print_in(support::colour_key(), name + " ");
    if (files == 0 && subdirectories == 0) {
        support::print_in(support::colour_text(),
                          "is completely empty (no files and no subdirectories).\n\r");
        // A root directory cannot be removed, so the advice is left out for it.
        if (!run.root)
            support::print_in(support::colour_name(), "Perhaps you should consider removing it.\n\r");
        return;
    }
    if (files == 0) {
        error("contains no FILES but has ");
        number(count(subdirectories));
        error(subdirectories > 1 ? "empty subdirectories.\n\r" : "empty subdirectory.\n\r");
        error("Although empty, ");
        support::print_in(support::colour_key(), name + " ");
        error("occupies ");
        number(support::format_count(directory_space));
        error(" bytes of disk space.\n\r");
        return;
    }
    error("contains ");
    number(count(files));
    error(files > 1 ? "files and has " : "file and has ");
    number(subdirectories == 0 ? "NO " : count(subdirectories));
    // Zero takes the plural, giving "NO subdirectories".
    error(subdirectories == 1 ? "subdirectory\n\r" : "subdirectories\n\r");
    error("for a total of ");
    number(support::format_count(run.bytes));
    error(" bytes, occupying ");
    // Files of 1,000, 2,048 and 5,000 bytes need 1 + 1 + 3 clusters; with the target and one
    // subdirectory that makes 7 * 2,048 = 14,336 bytes.
    number(support::format_count(run.file_clusters * cluster + directory_space));
    error(" bytes of disk space.\n\r");
}

}  // namespace dirsum
