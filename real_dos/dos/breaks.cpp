// Ctrl-Break. The program's INT 1Bh notes a break at the keyboard (the BIOS leaves a
// 0000h word in the buffer) and its INT 23h a Ctrl-C that DOS saw; DOS itself is never
// left to end the program. The break is acted on at the next DOS call and at console
// input: "^C" and a line end, then the program's handler says whether to go on; with
// no handler, or one that says no, the program ends with exit code 0.
#include "interface/bios/bios.h"
#include "real_dos/dos/internal.h"
#include "real_dos/runtime/runtime.h"

namespace dos {

namespace {
BreakHandler break_handler = nullptr;
}  // namespace

void set_break_handler(BreakHandler handler) { break_handler = handler; }

void check_break() {
    if (detail::in_handler()) return;
    if (!bios::take_break()) return;
    bios::teletype_run("^C\r\n");
    bool go_on = false;
    if (break_handler) {
        detail::HandlerGuard guard;
        go_on = break_handler();
    }
    if (!go_on) detail::terminate_program(0);
}

}  // namespace dos
