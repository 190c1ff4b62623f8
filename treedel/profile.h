// TREEDEL's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "support/profile.h"

namespace treedel {

inline constexpr support::Profile kProfile = [] {
    using support::kSameInMono, support::role;
    support::Profile p;
    p.colours = {role(12, 15), role(11, 15), role(2, 15), role(14, kSameInMono),
                 role(13, 15), role(1, 7), role(15, 7), role(9, 7)};
    p.manages_cursor = true;
    p.prompt_shows_cursor = true;
    p.retry = support::RetryPrompt::retry_quit_bare;
    p.abort_question_in_status_colour = true;
    p.break_offers_abort = true;
    p.root_refused = "The root directory may not be deleted.\n\r";
    p.missing = " does not exist.\n\r";
    return p;
}();

}  // namespace treedel
