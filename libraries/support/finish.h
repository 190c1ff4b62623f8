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

// fmtdisk's form: with -1 it resets the screen below the cursor and returns; any other
// code finishes as above.
void finish_or_return(int exit_code);

// renamer's form: a hook run first by finish (for instance to change back to a
// remembered directory). It runs once; nullptr removes it.
void set_finish_hook(void (*hook)());

}  // namespace support
