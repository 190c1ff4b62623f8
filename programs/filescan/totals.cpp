// The end of every run that got past its arguments: the totals sentence, what was
// hidden, made visible or deleted, and the free space of the drive searched.
#include <cinttypes>

#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/filescan/filescan.h"

namespace filescan {

namespace {

const std::string kRuler(78, '-');

// Free and total bytes of a drive (0 = A:), or -1 and -1 when DOS does not know it.
// Computed in 64 bits: clusters x sectors x bytes can pass 2 GB on a large drive.
void drive_space(int drive, int64_t& free_bytes, int64_t& total_bytes) {
    dos::DiskSpace space;
    if (drive < 0 || dos::get_free_space(drive + 1, space) != dos::OK) {
        free_bytes = total_bytes = -1;
        return;
    }
    const int64_t cluster = int64_t{space.bytes_per_sector} * space.sectors_per_cluster;
    free_bytes = int64_t{space.free_clusters} * cluster;
    total_bytes = int64_t{space.total_clusters} * cluster;
}

// The drive of the free-space sentence: the drive of a path request, the one drive of
// a drive list of one; none (-1) for a list of two or more or none.
bool free_space_drive(int& drive) {
    const FileRequest& request = run.request;
    if (request.drive_list_mode) {
        if (request.drives.size() != 1) return false;
        drive = request.drives[0];
        return true;
    }
    const std::string full = support::full_path(request.search_path.empty() ? "." : request.search_path);
    if (full.size() < 2 || full[1] != ':') return false;
    drive = full[0] - 'A';
    return true;
}

void summary_sentences() {
    const FileRequest& request = run.request;
    const int text = support::colour_text();
    if (request.unhide_mode) {
        support::set_foreground(text);
        support::print("Of these, %" PRId64 " ", run.files_unhidden);
        support::write(run.files_unhidden == 1 ? "file is no longer hidden.\n\r"
                                               : "files are no longer hidden.\n\r");
    }
    if (request.hide_mode) {
        support::set_foreground(text);
        support::print("Of these, %" PRId64 " ", run.files_hidden);
        support::write(run.files_hidden == 1 ? "file was hidden.\n\r" : "files were hidden.\n\r");
    }
    if (request.delete_mode) {
        support::print_in(text, "Of these, ");
        if (run.files_deleted == 0)
            support::write("none were");
        else if (run.files_deleted == 1)
            support::write("1 was");
        else
            support::print("%" PRId64 " were", run.files_deleted);
        support::write(" deleted");
        if (run.files_deleted > 0) {
            support::write(" for a total of ");
            print_count(run.bytes_deleted);
            support::print_in(text, " bytes deleted");
        }
        support::write(".\n\r");
    }
    int drive = 0;
    if (!request.hide_mode && !request.unhide_mode && free_space_drive(drive)) {
        int64_t free_bytes = 0, total_bytes = 0;
        drive_space(drive, free_bytes, total_bytes);
        support::print_in(support::colour_key(), support::format_text("Drive %c:", 'A' + drive));
        support::print_in(text, " currently has ");
        support::print_in(support::colour_number(), format_count(free_bytes));
        support::print_in(text, " bytes free (of ");
        support::print_in(support::colour_number(), format_count(total_bytes));
        support::print_in(text, " total bytes).\n\r");
    }
}

}  // namespace

void report_totals() {
    const char* word = run.request.unhide_mode ? "hidden" : "matching";
    const int text = support::colour_text();
    support::clear_status_line();
    if (run.files_found + run.dirs_found == 0) {
        support::print_in(support::colour_error(),
                          support::format_text("No %s entries were found.\n\r", word));
        support::finish(0);
    }
    support::print_in(support::colour_heading(), kRuler + "\n\r");
    if (run.files_found == 0) {
        support::set_foreground(text);
        support::print("No %s FILES were found, but %" PRId64 " DIRECTOR", word, run.dirs_found);
        support::write(run.dirs_found == 1 ? "Y was located.\n\r" : "IES were located.\n\r");
        support::finish(0);
    }
    support::print_in(text, "Found: ");
    if (run.dirs_found == 1)
        support::write("1 directory and ");
    else if (run.dirs_found > 1)
        support::print("%" PRId64 " directories and ", run.dirs_found);
    if (run.files_found == 1)
        support::print("1 %s file of ", word);
    else
        support::print("%" PRId64 " %s files, totaling ", run.files_found, word);
    print_count(run.bytes_found);
    support::print_in(text, " bytes.\n\r");
    summary_sentences();
    support::finish(0);
}

void print_count(int64_t n) {
    support::set_foreground(support::colour_number());
    support::write(format_count(n));
}

}  // namespace filescan
