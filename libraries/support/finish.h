// The one way out of an executor.
//
//   support::finish(0);
//
// finish sets the attribute to 7, blanks everything from the cursor row down (the
// cursor stays), gives the cursor back its shape in the executors that manage it, and
// ends the program with the exit code.
#pragma once

namespace support {

[[noreturn]] void finish(int exit_code);

// What finish does to the screen, for a program that goes on: attribute 7, everything
// from the cursor row down blanked, the cursor where it was.
void reset_screen();

// A hook run first by finish (to change back to a remembered directory, say). It runs
// once; nullptr removes it.
void set_finish_hook(void (*hook)());

}  // namespace support
