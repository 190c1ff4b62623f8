// FILESCAN's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "libraries/support/profile.h"

namespace filescan {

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
    .abort = support::AbortOffer::after_blank,
    .break_offers_abort = true,
    .probes_diskettes = true,
    .missing = " does not exist.\n\r",
};

}  // namespace filescan
