// DATECALC's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value) and its variants of the shared routines.
#pragma once

#include "support/profile.h"

namespace datecalc {

inline constexpr support::Profile kProfile = [] {
    using support::role;
    support::Profile p;
    p.colours = {role(12, 15), role(11, 15), role(2, 15), role(14, 15),
                 role(13, 15), role(1, 7), role(15, 7), role(9, 7)};
    return p;
}();

}  // namespace datecalc
