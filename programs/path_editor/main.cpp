// $DORVAN$: the PATH editor for the boot drive's AUTOEXEC.BAT.
//
//   $DORVAN$.EXE [* | ? | directory [!]] $
//
// Exit codes: 0 done, nothing to do, abandoned, or no marker; 1 COMSPEC not set, the
// file could not be written, a window could not be opened, $REBOOT$ could not be
// started; 3 install mode, the directory is already in the PATH; 4 install mode, the
// directory was added and the file written, or list-only mode ended.
#include <string>
#include <vector>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/paths.h"
#include "programs/path_editor/actions.h"
#include "programs/path_editor/autoexec_file.h"
#include "programs/path_editor/dialogs.h"
#include "programs/path_editor/path_editor.h"

namespace path_editor {

Run run;

namespace {

// Ctrl-Break and Ctrl-C never stop the editor.
bool ignore_break() { return true; }

// The arguments before the marker, upper-cased.
void read_arguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return;
    const std::string& first = arguments[0];
    if (!first.empty() && first[0] == '?') {
        run.mode = Mode::list_only;
    } else if (!first.empty() && first[0] == '*') {
        run.mode = Mode::interactive;
    } else {
        run.mode = Mode::directory_given;
        run.given_directory = first;
        run.install = arguments.size() == 2 && !arguments[1].empty() && arguments[1][0] == '!';
    }
}

// Before editing: a missing or blank file whose backup holds a copy is offered to be put
// back, and a boot-menu file, whose branches' statements cannot be merged, is refused.
// Install mode asks nothing: it adds the directory to every branch, and it never
// touches the backup of a file that holds nothing.
void check_start_up_file() {
    if (run.install || run.mode == Mode::list_only) return;
    if (!run.backup_text.empty() && restore_wanted(!run.file_blank) && !restore_backup()) end_write_failure();
    if (run.branches) {
        show_branches();
        end_run(1);
    }
}

}  // namespace

void end_run(int exit_code, std::string_view message) {
    restore_screen();
    if (!run.install) {
        if (!message.empty()) {
            dos::write_string(message);
            dos::write_string("\r\n");
        }
        int row = 0, column = 0;
        bios::get_cursor(row, column);
        bios::scroll_up(row, 0, bios::kRows - 1, bios::kCols - 1, 0, 0x07);
    }
    dos::exit(exit_code);
}

void end_write_failure() {
    std::string message = "Problem encounter writing to Drive ";
    message += autoexec_drive_letter();
    message += ":.  Please check it.";
    end_run(1, message);
}

}  // namespace path_editor

int dos_main(int argc, char* argv[]) {
    using namespace path_editor;
    // The break handler comes first: a Ctrl-Break at the first DOS call ends the program
    // before the cursor is hidden, and at every later one it is ignored.
    dos::set_break_handler(ignore_break);
    start_screen();
    dos::set_critical_handler(support::critical_error_fail);
    if (argc < 2 || argv[argc - 1][0] != '$') {
        restore_screen();
        dos::exit(0);
    }

    std::vector<std::string> arguments;
    for (int i = 1; i < argc - 1; ++i) arguments.push_back(crt::upper_case(argv[i]));
    read_arguments(arguments);
    support::find_own_directory(argv[0]);
    run.program_directory = support::own_directory();

    if (!locate_autoexec()) end_run(1, "Unable to locate AUTOEXEC.BAT file via COMSPEC.");
    read_autoexec();
    check_start_up_file();
    for (bool first = true;; first = false) run_pass(first);
}
