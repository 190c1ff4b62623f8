// DATECALC's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "libraries/support/profile.h"

namespace datecalc {

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(12, 15),
                .key = support::role(11, 15),
                .name = support::role(2, 15),
                .item = support::role(14, 15),
                .number = support::role(13, 15),
                .status = support::role(1, 7),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
};

}  // namespace datecalc
