// $KIPMAR$'s profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "libraries/support/profile.h"

namespace make_directory {

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(14, 15),
                .key = support::role(11, 15),
                .name = support::role(2, 15),
                .item = support::role(14, 15),
                .number = support::role(13, 7),
                .status = support::role(1, 7),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
    .yes_no_between = "es or ",
    .directory_exists = " already exists!\n\r",
    .root_refused = "You may not specify the root directory!\n\r",
    .too_deep = " already exists!\n\r",
};

}  // namespace make_directory
