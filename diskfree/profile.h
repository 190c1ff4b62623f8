// DISKFREE's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "support/profile.h"

namespace diskfree {

inline constexpr support::Profile kProfile = [] {
    using support::kNoRole, support::role;
    support::Profile p;
    p.colours = {role(12, 7), role(11, 7), kNoRole, role(14, 7),
                 role(13, 15), role(3, 7), role(15, 7), role(9, 7)};
    p.manages_cursor = true;
    return p;
}();

}  // namespace diskfree
