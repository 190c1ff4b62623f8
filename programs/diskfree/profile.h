// DISKFREE's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "libraries/support/profile.h"

namespace diskfree {

inline constexpr support::Profile kProfile{
    .colours = {support::role(12, 7), support::role(11, 7), support::kNoRole, support::role(14, 7),
                support::role(13, 15), support::role(3, 7), support::role(15, 7), support::role(9, 7)},
    .manages_cursor = true,
};

}  // namespace diskfree
