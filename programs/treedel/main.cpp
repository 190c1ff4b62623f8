// TREEDEL.EXE path [mode] marker: start-up, command line, path check, confirmation,
// the walk and its report.
#include <cctype>
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/cursor.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/treedel/profile.h"
#include "programs/treedel/treedel.h"

namespace treedel {

// The one record of the run, shared by every step: the command line sets the mode and target, the
// deletions add to the counts, and the reports read them.
Run run;

namespace {

// Mode and path from the arguments before the marker. A command line with the marker
// alone has no path to remove and is refused like any other unusable one.
std::string read_command_line(int argc, char* argv[]) {
    // The last argument must begin with '$'; without it the run ends with exit code 0, before
    // anything is checked or deleted.
    if (argc < 2 || argv[argc - 1][0] != '$') support::finish(0);
    std::vector<std::string> args;
    for (int i = 1; i < argc - 1; ++i) args.push_back(crt::upper_case(argv[i]));
    if (args.size() == 2) {
        // Just the first character is compared, so "!SILENT" selects the same mode as "!".
        if (args[1][0] == '*') run.mode = Mode::confirm_each;
        if (args[1][0] == '!') run.mode = Mode::silent;
    }
    if (args.empty() || args.size() > 2) {
        support::print_in(support::colour_error(), "Illegal arguments specified!\n\r");
        support::finish(1);
    }
    if (run.mode == Mode::silent) support::set_status_line_silent(true);
    return args[0];
}

void check_target(std::string argument) {
    support::take_path(argument, {support::PATH_DIRECTORY}, run.target);
}

void confirm() {
    const int key = support::colour_key();
    support::print_in(support::colour_item(), "ARE YOU SURE ");
    support::print_in(key, "you want to ");
    // Adding 128 sets the top bit of the text attribute, the blink bit: 11 becomes 139 (0x8B).
    support::print_in(key + 128, "PERMANENTLY DELETE ");
    support::print_in(key, "all files and subdirectories\n\r");
    support::print_in(key, "currently in ");
    support::print_in(support::colour_name(), run.target);
    support::print_in(key, " ");
    const int answer = support::ask_yes_no();
    support::clear_status_lines(2);
    if (answer != 'Y') abort_operation();
}

}  // namespace

}  // namespace treedel

int dos_main(int argc, char* argv[]) {
    using namespace treedel;
    support::set_profile(treedel::kProfile);
    support::save_cursor_shape();
    dos::set_break_handler(support::on_ctrl_break);
    // Installed before the path check, because looking at an empty diskette drive already raises a
    // critical error.
    dos::set_critical_handler(support::critical_error_prompt);
    run.start_drive = dos::get_current_drive();

    check_target(read_command_line(argc, argv));
    if (run.mode != Mode::silent) confirm();
    support::hide_cursor();
    // Must follow the confirmation, so that a No leaves the current directory alone, and precede
    // the walk, because DOS does not remove a drive's current directory.
    move_out_of_tree();

    // True when the top directory itself went; a partial removal still ends with exit code 0.
    const bool removed = walk(run.target + "\\");
    if (run.mode != Mode::silent) {
        if (removed)
            report_full_removal();
        else
            report_partial_removal();
    }
    support::finish(0);
}
