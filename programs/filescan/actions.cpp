// The questions and changes after a file line in the unhide, hide and delete requests,
// the marks that record each outcome over the attribute field, Quit, and the steady
// re-print of the blinking name.
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/prompts.h"
#include "libraries/support/waiting_question.h"
#include "programs/filescan/filescan.h"

namespace filescan {

namespace {

// Writes a mark (" HIDDEN\n\r", ...) at column 71 of the row above the cursor, the last
// row of the file's entry.
void mark(std::string_view text) {
    support::set_foreground(support::colour_item());
    const int row = support::cursor_row() > 1 ? support::cursor_row() - 1 : 1;
    support::set_cursor_position(71, row);
    support::write(text);
}

// The name of the last file line again, in colour_item without blinking.
void reprint_name() {
    const int column = support::cursor_column();
    const int row = support::cursor_row();
    const NamePosition& name = run.name;
    if (name.row >= 1) {
        support::set_cursor_position(name.column, name.row);
        support::print_in(support::colour_item(), name.text);
    }
    run.name.blinking = false;
    support::set_cursor_position(column, row);
}

void ask(std::string_view verb) {
    support::print_in(support::colour_text(), "Do you want to ");
    support::print_in(support::colour_key(), verb);
    support::print_in(support::colour_text(), " this file ");
}

[[noreturn]] void quit() {
    mark(" SKIPPED\n\r");
    reprint_name();
    support::print_in(support::colour_error(), "Quitting...\n\r");
    report_totals();
}

// Sets a file's attributes; a change that DOS refuses ends the run at once, without a
// message and without totals.
void change_attributes(const std::string& full_name, uint8_t attr) {
    if (dos::set_attributes(full_name, attr) != dos::OK) support::finish(1);
}

// Sets the hidden or visible attributes of a file; false when they did not change. A
// disk error on the way (a write-protected diskette, a drive that fails) is ignored
// without a word, as everywhere outside deletions, and DOS then reports a change that
// did not happen: only after such an error are the attributes read back.
bool attributes_changed(const std::string& full_name, uint8_t attr) {
    support::disk_error_mode = support::DISK_PROBING;
    change_attributes(full_name, attr);
    if (support::disk_error_mode != support::DISK_QUIET) return true;
    uint8_t now = 0;
    return dos::get_attributes(full_name, now) == dos::OK && now == attr;
}

void unhide(const std::string& full_name, const dos::DirEntry& entry) {
    int answer = 'Y';
    if (!run.all_mode) {
        ask("UNHIDE");
        answer = support::ask_yes_no_all_quit();
        support::clear_status_line();
    }
    if (answer == 'Y' || answer == 'A') {
        if (attributes_changed(full_name,
                               static_cast<uint8_t>(entry.attr & ~(dos::A_HIDDEN | dos::A_SYSTEM)))) {
            ++run.files_unhidden;
            mark(" 'UNHID'\n\r");
        } else {
            mark(" SKIPPED\n\r");
        }
    } else {
        if (answer == 'Q') quit();
        mark(" SKIPPED\n\r");
    }
    if (answer == 'A') run.all_mode = true;
}

// Returns the attribute byte that the hide steps leave.
uint8_t hide(const std::string& full_name, uint8_t attr) {
    if (!run.all_mode && (attr & (dos::A_HIDDEN | dos::A_SYSTEM))) {
        support::print_in(support::colour_text(), "This file is already hidden.  Press a key to continue...");
        int key = 0;
        {
            const support::WaitingQuestion waiting;
            key = support::read_key();
        }
        if (key == 0) support::read_key();
        support::clear_status_line();
        mark(" SKIPPED\n\r");
        return attr;
    }
    ask("HIDE");
    const int answer = run.all_mode ? 'Y' : support::ask_yes_no_all_quit();
    support::clear_status_line();
    if (answer == 'Q') quit();
    if (answer == 'N') {
        mark(" SKIPPED\n\r");
        return attr;
    }
    if (answer == 'A') run.all_mode = true;
    const uint8_t hidden = static_cast<uint8_t>(attr | dos::A_HIDDEN);
    if (!attributes_changed(full_name, hidden)) {
        mark(" SKIPPED\n\r");
        return attr;
    }
    ++run.files_hidden;
    mark(" HIDDEN\n\r");
    return hidden;
}

// Whether the file is really gone. When the user skips a disk error, DOS reports the
// deletion as done although nothing was deleted; only a file that can no longer be
// found counts as deleted.
bool file_is_gone(const std::string& full_name) {
    uint8_t attr = 0;
    const int rc = dos::get_attributes(full_name, attr);
    return rc == dos::E_FILE_NOT_FOUND || rc == dos::E_PATH_NOT_FOUND;
}

void delete_file(const std::string& full_name, const dos::DirEntry& entry, uint8_t attr) {
    ask("DELETE");
    const int answer = support::ask_yes_no_quit();
    support::clear_status_line();
    if (answer == 'Q') quit();
    if (answer == 'N') {
        mark(" SKIPPED\n\r");
        return;
    }
    if (attr & dos::A_READONLY) change_attributes(full_name, static_cast<uint8_t>(attr & ~dos::A_READONLY));
    support::disk_error_mode = support::DISK_ASK;
    const int rc = dos::remove_file(full_name);
    // A disk error answered with Skip leaves the handler quiet; only then can DOS have
    // reported a deletion that did not happen, and only then is the file looked up.
    const bool skipped = support::disk_error_mode == support::DISK_QUIET;
    if (rc != dos::OK || (skipped && !file_is_gone(full_name))) {
        support::disk_error_mode = support::DISK_ASK;
        mark(" SKIPPED\n\r");
        return;
    }
    ++run.files_deleted;
    run.bytes_deleted += entry.size;
    mark(" DELETED\n\r");
}

}  // namespace

void act_on_file(const std::string& full_name, const dos::DirEntry& entry) {
    const FileRequest& request = run.request;
    if (request.unhide_mode) {
        unhide(full_name, entry);
    } else {
        uint8_t attr = entry.attr;
        if (request.hide_mode) attr = hide(full_name, attr);
        if (request.delete_mode) delete_file(full_name, entry, attr);
    }
    if (operation_requested()) reprint_name();
}

void steady_name() {
    if (run.name.blinking) reprint_name();
}

}  // namespace filescan
