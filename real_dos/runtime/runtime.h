// The runtime's own entry points: the start of the program, its end, and ending it on a
// fault it cannot go on from.
#pragma once

#include <cstddef>
#include <cstdint>

// Defined by the program's start-up layer (real_dos/crt): builds the arguments, runs
// the program and gives its exit code.
extern "C" int __orvale_main();

namespace real_dos {

// Ends the program with `code` (INT 21h/4Ch), the program's interrupt vectors put back.
[[noreturn]] void terminate(uint8_t code);

// The bytes free in the heap's memory now (its XMS block and the pieces it holds).
size_t free_heap_bytes();
// Gives the heap's extended memory back to the XMS driver (terminate does it).
void release_memory();

// Writes "TEXT" and a line end to standard error and ends the program with exit code
// 255 (an allocation the program did not check, a C++ library check, an exception of
// the processor).
[[noreturn]] void fatal(const char* text);

// The pending-break flag that INT 1Bh and INT 23h set, read and cleared.
bool take_break_flag();
bool break_flag();
void set_break_flag();
// A critical error noted by INT 24h during the last call: true (once) with its AX and
// DI as DOS gave them.
bool take_critical(uint16_t& ax, uint16_t& di);

}  // namespace real_dos
