// Ctrl-Break (INT 23h). The BIOS flags a break and leaves a 0000h word in the keyboard
// buffer; DOS notices it at console I/O and, as with BREAK ON, at every call: it echoes
// "^C" and a line end and asks the program's handler whether to go on. With no
// handler, or one that says no, the program ends with exit code 0.
#include <unistd.h>

#include "interface/bios/bios.h"
#include "virtual_pc/dos/internal.h"

namespace dos {

namespace {
BreakHandler break_handler = nullptr;
}  // namespace

void detail::drop_break() { bios::take_break(); }

void set_break_handler(BreakHandler handler) {
    detail::ServiceEntry entry;
    break_handler = handler;
}

void check_break() {
    machine::State& s = detail::state();
    if (!s.break_pending || detail::in_handler()) return;
    bios::take_break();
    detail::break_echo();
    bool go_on = false;
    if (break_handler) {
        detail::HandlerGuard guard;
        go_on = break_handler();
    }
    if (!go_on) detail::terminate_program(0);
}

}  // namespace dos

namespace dos::detail {

void terminate_program(int code) {
    flush_all();
    _exit(code & 0xFF);
}

}  // namespace dos::detail
