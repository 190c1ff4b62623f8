// RENAMER's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "support/profile.h"

namespace renamer {

inline constexpr support::Profile kProfile = [] {
    using support::kNoRole, support::role;
    support::Profile p;
    p.colours = {role(14, 15), role(11, 15), role(2, 15), kNoRole,
                 role(13, 7), role(1, 7), role(15, 7), role(9, 7)};
    p.root_refused = "Sorry.  You may not RENAME the root directory.\r\n";
    p.missing = " does not exist.\n\r";
    return p;
}();

}  // namespace renamer
