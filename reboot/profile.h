// $REBOOT$'s profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "support/profile.h"

namespace reboot {

inline constexpr support::Profile kProfile = [] {
    using support::kNoRole, support::role;
    support::Profile p;
    p.colours = {role(12, 15), role(11, 15), kNoRole, role(14, 15),
                 role(13, 15), role(1, 7), role(15, 7), role(9, 7)};
    p.question_mark_in_key_colour = true;
    return p;
}();

}  // namespace reboot
