// Deleting one file of the walk, with the question of confirm-each mode, the second
// try for read-only files and the progress line.
#include <string>

#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/prompts.h"
#include "programs/treedel/treedel.h"

namespace treedel {

namespace {

// DOS refuses a read-only file, and one that is shared or locked, with these.
bool refused(int rc) {
    return rc == dos::E_ACCESS_DENIED || rc == dos::E_SHARING_VIOLATION || rc == dos::E_LOCK_VIOLATION;
}

enum class Answer { remove, skip };

Answer ask_for(const std::string& path) {
    support::print_in(support::colour_item(), "Delete [ " + path + " ] ");
    const int answer = support::ask_yes_no_all_quit();
    support::clear_status_line();
    if (answer == 'Q') abort_operation();
    if (answer == 'N') return Answer::skip;
    if (answer == 'A') run.mode = Mode::normal;
    return Answer::remove;
}

// "Deleted: %s" padded with blanks to 79 columns; no line end, so the next file's
// status-line clearing leaves one line showing the file last deleted.
void show_progress(const std::string& path) {
    std::string line = "Deleted: " + path;
    if (path.size() < 70) line.append(70 - path.size(), ' ');
    support::print_in(support::colour_key(), line);
}

// Clears the read-only bit (keeping the others) and deletes again.
void delete_refused(const std::string& path, const dos::DirEntry& entry) {
    const uint8_t kept = entry.attr & (dos::A_HIDDEN | dos::A_SYSTEM | dos::A_ARCHIVE);
    if (dos::set_attributes(path, kept) != dos::OK) unexpected_error();
    if (dos::remove_file(path) != dos::OK) unexpected_error();
    if (run.mode != Mode::silent) {
        // Written in whatever colour the output before it left.
        support::write((entry.attr & dos::A_READONLY) ? "Read Only " : "Hidden ");
        support::write("File " + path + " Deleted.");
    }
}

}  // namespace

void delete_file(const std::string& path, const dos::DirEntry& entry) {
    support::clear_status_line();
    if (run.mode == Mode::confirm_each && ask_for(path) == Answer::skip) {
        ++run.files_skipped;
        if (support::disk_error_mode == support::DISK_QUIET) abort_operation();
        return;
    }

    const int rc = dos::remove_file(path);
    // A Quit at a disk-error prompt ends the run here, after the attempt.
    if (support::disk_error_mode == support::DISK_QUIET) abort_operation();
    if (rc != dos::OK) {
        if (!refused(rc)) return;  // the file stays, and so will its directory
        delete_refused(path, entry);
    } else if (run.mode != Mode::silent) {
        show_progress(path);
    }
    ++run.files_deleted;
    run.bytes_deleted += entry.size;
}

}  // namespace treedel
