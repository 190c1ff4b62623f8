// FILESCAN's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "support/profile.h"

namespace filescan {

inline constexpr support::Profile kProfile = [] {
    using support::role;
    support::Profile p;
    p.colours = {role(12, 15), role(11, 15), role(2, 7), role(14, 15),
                 role(13, 7), role(1, 7), role(15, 7), role(9, 7)};
    p.manages_cursor = true;
    p.prompt_shows_cursor = true;
    p.retry = support::RetryPrompt::retry_skip;
    p.abort = support::AbortOffer::after_blank;
    p.break_offers_abort = true;
    p.numbers_in_colour = true;
    p.probes_diskettes = true;
    p.missing = " does not exist.\n\r";
    p.reports_not_executable = true;
    p.path_errors_end = false;
    return p;
}();

}  // namespace filescan
