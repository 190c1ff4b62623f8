// DIRSUM.EXE path marker: start-up, command line, path check, walk and report.
#include <cctype>
#include <string>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/cursor.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/dirsum/dirsum.h"
#include "programs/dirsum/profile.h"

namespace dirsum {

// Holds the shared state of one run and drives its steps in a fixed order. The path check must
// come first, because the cluster size is looked up by the first letter of run.target; the report
// comes last, since it prints the totals gathered in run.
Run run;

namespace {

void check_target(std::string argument) {
    const support::PathStatus status =
        support::take_path(argument, {support::PATH_DIRECTORY, support::PATH_ROOT}, run.target);
    // For a root, report() writes "Drive C:" and leaves out the advice to remove the directory.
    run.root = status == support::PATH_ROOT;
}

}  // namespace

}  // namespace dirsum

int dos_main(int argc, char* argv[]) {
    using namespace dirsum;
    support::set_profile(dirsum::kProfile);
    support::save_cursor_shape();
    support::hide_cursor();
    dos::set_critical_handler(support::critical_error_fail);
    dos::set_break_handler(support::on_ctrl_break);

    if (argc < 2 || argv[argc - 1][0] != '$') support::finish(0);
    // Three means program name, path and marker, so "$" alone (2) and two paths before it (4) are
    // refused.
    if (argc != 3) {
        // In whatever colour the console has.
        support::write("Illegal arguments directory specified!\n\r");
        support::finish(1);
    }
    check_target(crt::upper_case(argv[1]));
    run.cluster_size = cluster_size_of(run.target[0]);

    walk(run.target);
    report();
    support::finish(0);
}
