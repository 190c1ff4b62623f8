// sysinfo: one sentence about the machine, chosen by one option.
//
//   SYSINFO.EXE /T    time of day                      exit code 0
//   SYSINFO.EXE /V    DOS version                      exit code 10 x major + minor
//   SYSINFO.EXE /M    free conventional memory         exit code 0
//   SYSINFO.EXE /P    current directory                exit code 0
//
// The option letter may be in either case. Anything else (no argument, two arguments,
// no slash, another letter) is "Illegal arguments specified." and exit code 1.
//
// Free memory is the BIOS memory size less the address at which the program's code
// begins (its code segment x 16), in whole kilobytes; it is shown as 0K rather than a
// negative or empty number should the program lie at or beyond the end of memory.
#include <cctype>
#include <string>

#include "interface/crt/crt.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "programs/sysinfo/profile.h"
#include "programs/sysinfo/reports.h"

namespace {

[[noreturn]] void illegal_arguments() {
    support::print_in(support::colour_error(), "Illegal arguments specified.\n\r");
    support::finish(1);
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    support::set_profile(sysinfo::kProfile);
    if (argc != 2) illegal_arguments();
    const std::string option = argv[1];
    if (option.size() < 2 || option[0] != '/') illegal_arguments();
    switch (std::toupper(static_cast<unsigned char>(option[1]))) {
        case 'T': sysinfo::report_time(); support::finish(0);
        case 'V': support::finish(sysinfo::report_version());
        case 'M': sysinfo::report_memory(); support::finish(0);
        case 'P': sysinfo::report_directory(); support::finish(0);
        default: illegal_arguments();
    }
}
