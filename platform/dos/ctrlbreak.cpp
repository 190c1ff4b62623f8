// Ctrl-Break (INT 23h). The BIOS flags a break and leaves a 0000h word in the keyboard
// buffer; DOS notices it at console I/O and, as with BREAK ON, at every call: it echoes
// "^C" and a line end and asks the program's handler whether to go on. With no
// handler, or one that says no, the program ends with exit code 0.
#include <unistd.h>

#include <vector>

#include "platform/bios/bios.h"
#include "platform/dos/internal.h"

namespace dos {

namespace {
BreakHandler break_handler = nullptr;

// Takes the 0000h words of breaks out of the keyboard buffer, keeping the other keys
// in their order.
void drop_break_words() {
    std::vector<uint16_t> keep;
    uint16_t k;
    while (bios::key_available(&k)) {
        k = bios::read_key();
        if (k != 0x0000) keep.push_back(k);
    }
    for (uint16_t key : keep) bios::push_key(key);
}
}  // namespace

void detail::drop_break() {
    drop_break_words();
    detail::state().break_pending = 0;
}

void set_break_handler(BreakHandler handler) {
    detail::ServiceEntry entry;
    break_handler = handler;
}

void check_break() {
    machine::State& s = detail::state();
    if (!s.break_pending || detail::in_handler()) return;
    s.break_pending = 0;
    ++detail::breaks_noticed;
    drop_break_words();
    bios::teletype('^');
    bios::teletype('C');
    bios::teletype('\r');
    bios::teletype('\n');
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
