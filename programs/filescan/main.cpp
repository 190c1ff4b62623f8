// FILESCAN.EXE start-up: colours and cursor, the handlers, the request, the heading,
// the walk and the totals.
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/cursor.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/filescan/filescan.h"
#include "programs/filescan/profile.h"

namespace filescan {

RunState run;

bool operation_requested() {
    const FileRequest& r = run.request;
    return r.unhide_mode || r.hide_mode || r.delete_mode || r.execute_mode;
}

}  // namespace filescan

int dos_main(int argc, char* argv[]) {
    support::set_profile(filescan::kProfile);
    support::save_cursor_shape();
    if (argc < 2) support::finish(1);

    dos::set_critical_handler(support::critical_error_prompt);
    dos::set_break_handler(support::on_ctrl_break);
    support::set_abort_report(filescan::report_totals);
    support::set_abort_start(filescan::steady_name);

    std::vector<std::string> args(argv, argv + argc);
    support::find_own_directory(args[0]);
    filescan::read_arguments(args);

    filescan::print_heading();
    filescan::walk();
    filescan::report_totals();
}
