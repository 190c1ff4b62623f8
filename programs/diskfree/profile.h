// DISKFREE's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "libraries/support/profile.h"

namespace diskfree {

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(12, 7),
                .key = support::role(11, 7),
                .item = support::role(14, 7),
                .number = support::role(13, 15),
                .status = support::role(3, 7),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
    .manages_cursor = true,
};

}  // namespace diskfree
