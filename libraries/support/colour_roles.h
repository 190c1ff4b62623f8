// Colour roles: the PC text colours (0-15, plus 128 to blink) in which an executor
// prints each kind of message, with monochrome substitutes. The roles come from the
// program's profile (profile.h):
//
//   support::set_profile(kProfile);   // the program's own, first thing in dos_main
//   support::print_in(support::colour_error(), "Unexpected error!\n\r");
//
// Each executor has only the roles of its own profile; asking for a role the executor
// lacks is a programming error and aborts the program with a message on standard error.
#pragma once

#include <optional>

#include "libraries/support/profile.h"

namespace support {

struct ColourRoles {
    std::optional<int> colour_error;
    std::optional<int> colour_key;
    std::optional<int> colour_name;
    std::optional<int> colour_item;
    std::optional<int> colour_number;
    std::optional<int> colour_status;
    std::optional<int> colour_heading;
    std::optional<int> colour_text;
    bool monochrome = false;
};

// The roles of a profile in colour or, with `monochrome`, with the substitutes applied
// (a role without a substitute keeps its colour value).
ColourRoles colour_roles_for(const Profile& profile, bool monochrome);

// The roles in effect (all empty before set_profile).
const ColourRoles& colour_roles();
bool monochrome();

// Checked accessors of the roles in effect.
int colour_error();
int colour_key();
int colour_name();
int colour_item();
int colour_number();
int colour_status();
int colour_heading();
int colour_text();

}  // namespace support
