// FILESCAN's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value), its variants of the shared routines, and its
// own abort offer and path check.
#pragma once

#include <string>

#include "interface/crt/crt.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/profile.h"
#include "libraries/support/prompts.h"

namespace filescan {

// The offer to stop: the waiting key is read first, and only the space bar asks "Abort
// operation (Yes/No)? "; Yes ends the run with the abort report and exit code 0. At a
// Ctrl-Break the echoed row goes and the question is asked at once.
inline void offer_abort(const support::WaitingQuestion* interrupted, bool at_break) {
    if (at_break) {
        // The offer reads its key first: the blank that asks the question.
        support::delete_line();
        support::push_back_key(' ');
    }
    const int key = support::read_key();
    support::clear_status_line();
    if (key != ' ') return;
    support::flush_keyboard();
    if (support::ask_abort("Abort operation ", support::colour_text(), interrupted) == 'Y') {
        support::announce_abort();
        support::run_abort_report();
        support::finish(0);
    }
    support::clear_status_line();
}

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(12, 15),
                .key = support::role(11, 15),
                .name = support::role(2, 7),
                .item = support::role(14, 15),
                .number = support::role(13, 7),
                .status = support::role(1, 7),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
    .manages_cursor = true,
    .prompt_shows_cursor = true,
    .retry = support::RetryPrompt::retry_skip,
    .abort_offer = offer_abort,
    .break_offers_abort = true,
    .missing = " does not exist.\n\r",
};

// check_path with the diskette drives probed through the BIOS first: a drive A: or B:
// without a readable diskette is not ready, and disk errors met while the path is
// checked pass without a question (the disk-error mode is left at probing).
inline support::PathStatus check_path(std::string& path) {
    path = crt::upper_case(path);
    support::disk_error_mode = support::DISK_PROBING;
    if (path.size() >= 2 && path[1] == ':' && (path[0] == 'A' || path[0] == 'B') &&
        support::diskette_missing(path[0] - 'A'))
        return support::PATH_NOT_READY;
    return support::check_path(path);
}

}  // namespace filescan
