// The offer to create a directory that does not exist, through $KIPMAR$ in move mode.
#include <string>

#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/gotodir/gotodir.h"

namespace gotodir {

namespace {

// $KIPMAR$ from this program's own directory, in place of this program: the full
// target path, "*" (move mode) and its marker. Returns only when it cannot start.
void start_creator() {
    if (support::own_directory().empty()) return;
    const std::string program = support::own_directory() + "$KIPMAR$.EXE";
    dos::exec_replace(program, " " + run.target + " * $");
}

}  // namespace

void offer_creation() {
    support::print_in(support::colour_key(), "You cannot move to");
    support::print_in(support::colour_name(), " " + run.target + " ");
    support::print_in(support::colour_key(), "because\r\n");
    support::print_in(support::colour_key(), "it does not exist!  Create it ");
    const int answer = support::ask_yes_no();

    // Both lines of the question go.
    support::clear_status_lines(2);
    support::set_foreground(support::colour_error());

    if (answer != 'Y') {
        support::write("Nothing done.\n\r");
        support::finish(1);
    }
    start_creator();
    support::write("Problem creating " + run.target + ".\n\r");
    support::finish(1);
}

}  // namespace gotodir
