// Which executor this program is.
//
// The shared routines behave slightly differently from one executor to the next (other
// colours, another prompt wording, cursor handling or not). The program names itself
// once, first thing at start-up, through set_colour_roles(Executor) (colour_roles.h);
// every routine then picks its variant from current_executor(). Programs that are not
// executors (the command editor, the installer, the PATH editor) never name themselves
// and get the plain variants of the few routines they use (check_path,
// critical_error_fail, add_trailing_backslash, find_own_directory).
#pragma once

#include <optional>

namespace support {

enum class Executor {
    filescan,
    treedel,
    renamer,
    gotodir,
    dirsum,
    make_directory,   // $KIPMAR$
    fmtdisk,
    diskfree,
    datecalc,
    sysinfo,
    reboot,           // $REBOOT$
};

// The executor named at start-up, or nothing in a program that is not an executor.
std::optional<Executor> current_executor();
// True when the program named itself as `which`.
bool is_executor(Executor which);
// Records the executor without touching the colours (set_colour_roles does both).
void set_executor(Executor which);

// The four executors that hide the cursor while printing and show it at prompts:
// filescan, treedel, dirsum and diskfree.
bool manages_cursor();

}  // namespace support
