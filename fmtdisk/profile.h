// FMTDISK's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "support/profile.h"

namespace fmtdisk {

inline constexpr support::Profile kProfile = [] {
    using support::kNoRole, support::role;
    support::Profile p;
    p.colours = {role(14, 15), role(11, 7), role(2, 9), kNoRole,
                 role(13, 15), role(1, 7), role(15, 7), role(9, 7)};
    p.yes_no_letters_swapped = true;
    return p;
}();

}  // namespace fmtdisk
