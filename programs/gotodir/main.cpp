// GOTODIR.EXE path [further arguments] marker: checks, then the change of directory
// and drive.
#include <cctype>
#include <string>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "programs/gotodir/gotodir.h"
#include "programs/gotodir/profile.h"

namespace gotodir {

Run run;

namespace {

// An existing directory, a root and a missing directory go on; a drive that is
// missing or not ready and a path DOS cannot qualify end the run.
void check_target(std::string argument) {
    const support::PathStatus status = support::take_path(
        argument,
        {support::PATH_DIRECTORY, support::PATH_ROOT, support::PATH_MISSING, support::PATH_TOO_DEEP},
        run.target);
    run.exists = status != support::PATH_MISSING;
}

// Only the current drive's own current directory counts as "already there".
bool already_there() {
    std::string directory;
    if (dos::get_current_directory(0, directory) != dos::OK) return false;
    const std::string current = crt::upper_case(
        std::string(1, static_cast<char>('A' + dos::get_current_drive())) + ":\\" + directory);
    return current == crt::upper_case(run.target);
}

}  // namespace

}  // namespace gotodir

int dos_main(int argc, char* argv[]) {
    using namespace gotodir;
    support::set_profile(gotodir::kProfile);
    dos::set_critical_handler(support::critical_error_fail);

    if (argc < 2 || argv[argc - 1][0] != '$') support::finish(0);
    support::find_own_directory(argv[0]);
    run.start_drive = dos::get_current_drive();
    if (argc < 3) {
        support::print_in(support::colour_error(), "Illegal arguments specified.\n\r");
        support::finish(1);
    }

    check_target(crt::upper_case(argv[1]));
    if (already_there()) {
        support::print_in(support::colour_error(), "Nothing to do!  You are already there!\n\r");
        support::finish(1);
    }
    if (dos::change_directory(run.target) != dos::OK) {
        // A directory that is there but that DOS will not make current (it keeps at
        // most 64 characters of a current directory) is not offered for creation.
        if (run.exists) {
            support::print_in(support::colour_error(),
                              run.target + " is too deep for DOS to make it the current directory.\n\r");
            support::finish(1);
        }
        offer_creation();
    }

    const int drive = run.target[0] - 'A';
    if (drive != run.start_drive) dos::select_drive(drive);
    support::print_in(support::colour_key(), "Move successful.  You are now in ");
    support::print_in(support::colour_item(), run.target);
    support::print_in(support::colour_key(), ".\n\r");
    support::finish(0);
}
