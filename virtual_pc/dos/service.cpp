// The entry of every DOS service: the call counter, the keys typed "during the work"
// and the Ctrl-Break check that DOS makes at every call with BREAK ON. Also the
// accessors for the attached process.
#include "interface/bios/bios.h"
#include "virtual_pc/dos/internal.h"

namespace dos::detail {

namespace {
bool handler_running = false;
}  // namespace

machine::Process& proc() { return machine::process(); }
machine::State& state() { return *machine::process().state; }
const machine::Config& config() { return machine::process().config; }

bool drive_exists(int drive) { return drive >= 0 && drive < 26 && config().drives[drive].configured; }

bool in_handler() { return handler_running; }

HandlerGuard::HandlerGuard() : previous(handler_running) { handler_running = true; }
HandlerGuard::~HandlerGuard() { handler_running = previous; }

void deliver_timed_keys() {
    machine::State& s = state();
    uint32_t n = s.timed_count;
    if (n > static_cast<uint32_t>(machine::kTimedMax)) n = machine::kTimedMax;
    for (uint32_t i = 0; i < n; ++i) {
        machine::TimedKey& k = s.timed[i];
        if (k.done || k.at_call > s.dos_calls) continue;
        if (k.key == machine::kKeyCtrlBreak) {
            // The BIOS puts a 0000h word in the buffer and flags the break.
            bios::push_break();
        } else if (!bios::push_key(k.key)) {
            return;  // buffer full: the rest waits for a later call, in order
        }
        k.done = 1;
    }
}

ServiceEntry::ServiceEntry(bool check_break, bool keeps_cleared) {
    if (!keeps_cleared) apply_cleared_read_only();
    machine::State& s = state();
    ++s.dos_calls;
    deliver_timed_keys();
    if (check_break && !handler_running) dos::check_break();
}

}  // namespace dos::detail
