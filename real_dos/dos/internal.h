// What the native DOS services share: INT 21h calls with the program's Ctrl-Break and
// critical-error handling after each, paths and buffers through the transfer buffer.
#pragma once

#include <cstdint>
#include <string_view>

#include "interface/dos/dos.h"
#include "real_dos/runtime/real_mode.h"

namespace dos::detail {

using real_dos::Regs;

// INT 21h with `r`; then a Ctrl-Break noted during the call is acted on (check_break).
// The DOS error code when the call set carry, else 0.
int call(Regs& r);

// A call that may meet a critical error: `attempt` prepares the transfer buffer and the
// registers and makes the call (through call()), giving its error code. When INT 24h
// noted an error during it, the program's handler answers: retry runs the attempt
// again, fail gives E_FAIL_ON_INT24, abort ends the program with exit code 0, ignore
// gives success for an `ignorable` change (a write, delete, rename, attribute change)
// and otherwise the error the critical code stands for.
template <typename Attempt>
int with_critical(bool ignorable, Attempt attempt);
int answer_critical(bool ignorable, int error, bool& retry);

template <typename Attempt>
int with_critical(bool ignorable, Attempt attempt) {
    for (;;) {
        bool retry = false;
        const int error = answer_critical(ignorable, attempt(), retry);
        if (!retry) return error;
    }
}

// Puts `path` as an ASCIIZ string at `offset` of the transfer buffer; false (nothing
// written) when it holds a NUL or is longer than DOS takes (127 characters).
bool put_path(std::string_view path, uint32_t offset);

// Handlers of the program run with breaks not noticed (DOS takes no notice of a break
// inside INT 23h and INT 24h handlers).
bool in_handler();
struct HandlerGuard {
    HandlerGuard();
    ~HandlerGuard();
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;
};

// Ends the program (INT 21h/4Ch) with `code`.
[[noreturn]] void terminate_program(int code);

// The tail and environment block an exec passes, and the parameter block that points to
// them, all in the transfer buffer.
inline constexpr uint32_t kPathOffset = 0;  // a first path (128 bytes)
inline constexpr uint32_t kSecondPathOffset = 128;  // a second path (rename)
inline constexpr uint32_t kDtaOffset = 256;  // the search's disk transfer area
inline constexpr uint32_t kDataOffset = 512;  // data of reads, writes, exec blocks

}  // namespace dos::detail
