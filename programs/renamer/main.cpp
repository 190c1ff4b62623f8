// RENAMER.EXE source destination marker: start-up, command line, source check.
#include <cctype>
#include <string>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "programs/renamer/profile.h"
#include "programs/renamer/renamer.h"

namespace renamer {

Run run;

namespace {

void check_source() { support::take_path(run.source, {support::PATH_DIRECTORY}, run.source_path); }

}  // namespace

void leave(int exit_code) {
    run.exit_code = exit_code;
    support::finish(exit_code);
}

}  // namespace renamer

int dos_main(int argc, char* argv[]) {
    using namespace renamer;
    support::set_profile(renamer::kProfile);
    if (argc < 2 || argv[argc - 1][0] != '$') support::finish(0);
    if (argc != 4) {
        support::print_in(support::colour_error(), "Illegal arguments specified\n\r");
        support::finish(1);
    }
    dos::set_critical_handler(support::critical_error_prompt);
    support::set_finish_hook(restore_current_directory);

    run.source = crt::upper_case(argv[1]);
    run.destination = crt::upper_case(argv[2]);
    check_source();
    form_new_path();
    ask_and_rename();
}
