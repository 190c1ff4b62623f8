// $KIPMAR$'s profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "support/profile.h"

namespace kipmar {

inline constexpr support::Profile kProfile = [] {
    using support::role;
    support::Profile p;
    p.colours = {role(14, 15), role(11, 15), role(2, 15), role(14, 15),
                 role(13, 7), role(1, 7), role(15, 7), role(9, 7)};
    p.yes_no_between = "es or ";
    p.directory_exists = " already exists!\n\r";
    p.root_refused = "You may not specify the root directory!\n\r";
    p.too_deep = " already exists!\n\r";
    return p;
}();

}  // namespace kipmar
