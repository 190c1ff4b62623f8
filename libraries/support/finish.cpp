// The common exit: light grey on black, the screen below the cursor blanked, the cursor
// given back, the exit code.
#include "libraries/support/finish.h"

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/cursor.h"

namespace support {

namespace {

void (*finish_hook)() = nullptr;

}  // namespace

void reset_screen() {
    set_attribute(7);
    for (int i = 0; i < bios::kRows; ++i) delete_line();
}

void set_finish_hook(void (*hook)()) { finish_hook = hook; }

void finish(int exit_code) {
    if (finish_hook) {
        // Cleared first, so that a finish reached from inside the hook cannot loop.
        void (*hook)() = finish_hook;
        finish_hook = nullptr;
        hook();
    }
    reset_screen();
    if (profile().manages_cursor) restore_cursor();
    dos::exit(exit_code);
}

}  // namespace support
