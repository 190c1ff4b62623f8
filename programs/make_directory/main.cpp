// $KIPMAR$.EXE path [mode] marker: start-up, command line, path check, creation.
#include <cctype>
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/make_directory/make_directory.h"
#include "programs/make_directory/profile.h"

namespace make_directory {

Run run;

namespace {

// The arguments before the marker, or finish with 0 when the last one is no marker.
std::vector<std::string> arguments_before_marker(int argc, char* argv[]) {
    if (argc < 2 || argv[argc - 1][0] != '$') support::finish(0);
    std::vector<std::string> args;
    for (int i = 1; i < argc - 1; ++i) args.push_back(crt::upper_case(argv[i]));
    return args;
}

// A mode argument ("*" move, "$" quiet) is dropped from the count; exactly the path
// must remain.
std::string read_command_line(int argc, char* argv[]) {
    std::vector<std::string> args = arguments_before_marker(argc, argv);
    if (args.size() == 2 && (args[1][0] == '*' || args[1][0] == '$')) {
        run.mode = args[1][0] == '*' ? Mode::move : Mode::quiet;
        args.pop_back();
    }
    if (args.size() != 1) {
        support::print_in(support::colour_error(), "Illegal parameters specified.\n\r");
        support::finish(1);
    }
    return args[0];
}

// Only a path that does not exist yet (or names a file) goes on.
void check_target(std::string argument) {
    support::take_path(argument, {support::PATH_MISSING}, run.target, make_directory::report_path_status);
}

void report_created() {
    support::print_in(support::colour_item(), run.target);
    support::print_in(support::colour_key(), " has been created.\n\r");
    support::print_in(support::colour_key(), "Would you like to move to it ");
    const int answer = ask_yes_no();
    support::clear_status_line();
    if (answer != 'Y') support::finish(0);
    // The "has been created" line goes too.
    support::clear_status_lines(2);
}

}  // namespace

}  // namespace make_directory

int dos_main(int argc, char* argv[]) {
    using namespace make_directory;
    support::set_profile(make_directory::kProfile);
    dos::set_critical_handler(support::critical_error_prompt);

    check_target(read_command_line(argc, argv));

    run.parent_missing = find_missing_parent();
    if (run.parent_missing) {
        confirm_parents();
        create_parents();
    }
    if (!create_directory(run.target)) creation_failed();

    if (run.mode == Mode::quiet) support::finish(kExitQuietDone);
    if (run.mode == Mode::normal) report_created();
    move_into(run.target);
    support::finish(0);
}
