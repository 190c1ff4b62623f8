// The critical-error handlers: ask Retry or Quit, or fail the call silently.
#include "libraries/support/disk_errors.h"

#include <array>
#include <cctype>
#include <string>

#include "interface/crt/crt.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/prompts.h"

namespace support {

DiskErrorMode disk_error_mode = DISK_ASK;

namespace {

constexpr std::array<std::string_view, 16> kTexts{
    "write protect",       "unknown unit", "drive not ready",    "unknown command",  "data error (CRC)",
    "bad request",         "seek error",   "unknown media type", "sector not found", "printer out of paper",
    "write fault",         "read fault",   "general failure",    "reserved",         "reserved",
    "invalid disk change",
};

}  // namespace

std::string_view critical_error_text(int code) {
    if (code < 0 || code >= static_cast<int>(kTexts.size())) return "general failure";
    return kTexts[static_cast<std::size_t>(code)];
}

int critical_error_prompt(const dos::CriticalError& error) {
    if (disk_error_mode == DISK_QUIET) return dos::CRIT_IGNORE;

    int answer = 'Q';
    if (disk_error_mode == DISK_ASK) {
        clear_status_line();
        print_in(colour_key(), format_text("PROBLEM ON DRIVE %c: (", 'A' + error.drive));
        print_in(colour_error(), crt::upper_case(critical_error_text(error.code)));
        print_in(colour_key(), ").  Do you wish to ");
        answer = ask_retry_quit();
        clear_status_line();
    }
    if (answer == 'R') {
        disk_error_mode = DISK_ASK;
        return dos::CRIT_RETRY;
    }
    disk_error_mode = DISK_QUIET;
    return dos::CRIT_IGNORE;
}

int critical_error_fail(const dos::CriticalError&) { return dos::CRIT_FAIL; }

}  // namespace support
