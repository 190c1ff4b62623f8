// Shared internals of the BIOS layer.
#pragma once

#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/state.h"

namespace bios::detail {

// The shared state of the machine this process belongs to.
inline machine::State& state() { return *machine::current_state(); }

// Appends the current screen and cursor to the run's frame file (headless runs).
void record_frame();

// Ends the whole run (every process of the machine) with the given outcome.
[[noreturn]] void end_run(machine::Outcome outcome);

}  // namespace bios::detail
