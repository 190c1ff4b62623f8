// The two aborts of a run.
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "programs/treedel/treedel.h"

namespace treedel {

void abort_operation() {
    support::print_in(support::colour_error(), "Operation aborted!\n\r");
    // Back into the tree's top directory, when it is still there.
    if (run.moved) dos::change_directory(run.target);
    support::finish(1);
}

void unexpected_error() {
    support::print_in(support::colour_error(), "Unexpected error encountered!\n\r");
    support::finish(1);
}

}  // namespace treedel
