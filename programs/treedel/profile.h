// TREEDEL's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "libraries/support/profile.h"

namespace treedel {

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(12, 15),
                .key = support::role(11, 15),
                .name = support::role(2, 15),
                .item = support::role(14, support::kSameInMono),
                .number = support::role(13, 15),
                .status = support::role(1, 7),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
    .manages_cursor = true,
    .prompt_shows_cursor = true,
    .retry = support::RetryPrompt::retry_quit_bare,
    .abort_question_in_status_colour = true,
    .break_offers_abort = true,
    .root_refused = "The root directory may not be deleted.\n\r",
    .missing = " does not exist.\n\r",
};

}  // namespace treedel
