// The passes of the main loop: add, revise, remove, move and quit.
#include "programs/path_editor/actions.h"

#include <string>

#include "interface/dos/dos.h"
#include "libraries/support/paths.h"
#include "programs/path_editor/autoexec_file.h"
#include "programs/path_editor/dialogs.h"
#include "programs/path_editor/path_editor.h"
#include "programs/path_editor/path_list.h"

namespace path_editor {

namespace {

// The input field's length: a longer entry is shown cut to it when revised.
constexpr std::size_t kInputLength = 62;

void trim_end(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
}

// Checks a typed directory. Returns false when it does not exist and the user does not
// want it anyway; `text` is then its full path, for the input field.
bool accept_directory(std::string& text) {
    const support::PathStatus status = support::check_path(text);
    if (status != support::PATH_DIRECTORY && status != support::PATH_ROOT && status != support::PATH_MISSING)
        return true;
    if (const std::string full = support::full_path(text); !full.empty()) text = full;
    return status != support::PATH_MISSING || include_anyway(text);
}

void save_and_end();

// Adding (position 0) or revising entry `position`. `text` is the command line's
// directory, or what the field opens with.
void add_or_revise(int position, std::string text, bool from_command_line) {
    const bool revising = position > 0;
    if (!revising && !run.install && list_full(run.list)) {
        show_list_full();
        return;
    }
    const std::string opened_with = text;
    while (true) {
        if (!from_command_line) edit_directory(text, revising);
        trim_end(text);
        if (text.empty()) {
            if (run.install) end_run(1);
            return;
        }
        if (revising && text == opened_with) return;
        if (run.install || accept_directory(text)) break;
        from_command_line = false;
    }
    if (run.install && run.branches) {
        // Each branch's statement gets the directory unless it names it already.
        run.list.last_directory = text;
        save_and_end();
    }
    if (const int found = find_entry(run.list, text); found > 0) {
        if (run.install) end_run(kAlreadyInPath);
        show_already_listed(text, found);
        return;
    }
    run.list.last_directory = text;
    if (revising) {
        replace_entry(run.list, position, text);
        return;
    }
    int place = 1;
    if (!run.install && !run.list.entries.empty()) {
        place = ask_place(text);
        if (place == 0) return;
    }
    insert_entry(run.list, text, place);
    if (run.install) save_and_end();
}

// The entry a revise or remove is about: A when it is the only one.
int choose_entry(Choice choice) { return shown_count(run.list) == 1 ? 1 : ask_entry(choice); }

void revise() {
    const int position = choose_entry(Choice::revise);
    if (position == 0) return;
    add_or_revise(position, run.list.entries[position - 1].substr(0, kInputLength), false);
}

void remove() {
    const int position = choose_entry(Choice::remove);
    if (position == 0) return;
    if (verify_removal(run.list.entries[position - 1])) remove_entry(run.list, position);
}

void move() {
    if (shown_count(run.list) == 2) {
        move_entry(run.list, 2, 1);
        show_swapped();
        return;
    }
    int source = 0, target = 0;
    if (ask_move(source, target)) move_entry(run.list, source, target);
}

// Writes the file and ends; a PATH statement too long for DOS is not written, and the
// editor goes on with the changes kept (install mode ends with 1).
void save_and_end() {
    switch (write_autoexec()) {
        case WriteResult::written: break;
        case WriteResult::failed: end_write_failure();
        case WriteResult::unchanged: end_run(kAlreadyInPath);
        case WriteResult::too_long:
            if (run.install) end_run(1);
            show_too_long(build_statement(run.list).size());
            return;
    }
    if (run.install) end_run(kWrittenOrListed);
    if (!reboot_wanted()) end_run(0, "Changes to PATH will take effect after computer is restarted.");
    const std::string reboot = run.program_directory + "$REBOOT$.EXE";
    dos::exec_replace(reboot, " *W");
    error_window(Failure::reboot);
}

void quit() {
    if (!run.list.modified) end_run(0, "No changes to PATH requested.");
    if (run.install) save_and_end();
    switch (ask_save()) {
        case 'A': end_run(0, "Aborting all changes to PATH...");
        case 'C': return;
        default: save_and_end();
    }
}

}  // namespace

void run_pass(bool first) {
    if (run.install) {
        add_or_revise(0, run.given_directory, true);
        return;
    }
    open_list_window();
    if (run.mode == Mode::list_only) {
        wait_to_exit();
        end_run(kWrittenOrListed);
    }
    if (first && run.mode == Mode::directory_given) {
        add_or_revise(0, run.given_directory, true);
        return;
    }
    switch (menu_choice()) {
        case 'A': add_or_revise(0, "", false); break;
        case 'E': revise(); break;
        case 'R': remove(); break;
        case 'M': move(); break;
        default: quit(); break;
    }
}

}  // namespace path_editor
