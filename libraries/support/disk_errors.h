// The two DOS critical-error handlers.
//
//   dos::set_critical_handler(support::critical_error_prompt);   // asks Retry or Quit
//   dos::set_critical_handler(support::critical_error_fail);     // fails the call silently
//
// critical_error_prompt shows "PROBLEM ON DRIVE A: (DRIVE NOT READY).  Do you wish to "
// and the executor's Retry prompt; Retry answers retry, Quit (or Skip) answers
// ignore and makes every later critical error pass without a question until the
// executor sets DISK_ASK again.
#pragma once

#include <string_view>

#include "interface/dos/dos.h"

namespace support {

enum DiskErrorMode : int {
    DISK_ASK = 0,  // the next critical error is shown and the user chooses
    DISK_QUIET = 1,  // critical errors are ignored without a word
    DISK_PROBING = 2,  // the next one is ignored without a word, then DISK_QUIET
};

// The mode of critical_error_prompt; starts at DISK_ASK.
extern DiskErrorMode disk_error_mode;

// The lower-case text of a critical-error code; "general failure" above 15.
std::string_view critical_error_text(int code);

int critical_error_prompt(const dos::CriticalError& error);
int critical_error_fail(const dos::CriticalError& error);

}  // namespace support
