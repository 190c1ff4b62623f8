// SYSINFO's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "libraries/support/profile.h"

namespace sysinfo {

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(14, 15),
                .key = support::role(11, 7),
                .name = support::role(2, 15),
                .number = support::role(13, 15),
                .status = support::role(1, 15),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
};

}  // namespace sysinfo
