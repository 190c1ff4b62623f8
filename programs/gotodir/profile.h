// GOTODIR's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "libraries/support/profile.h"

namespace gotodir {

inline constexpr support::Profile kProfile{
    .colours = {support::role(12, 15), support::role(11, 15), support::role(2, 15),
                support::role(14, support::kSameInMono), support::role(13, 7), support::role(1, 7),
                support::role(15, 7), support::role(9, 7)},
};

}  // namespace gotodir
