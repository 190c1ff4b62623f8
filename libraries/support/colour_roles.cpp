// The colour roles in effect, from the profile the program handed over.
#include "libraries/support/colour_roles.h"

#include <cstdio>
#include <cstdlib>

#include "interface/bios/bios.h"

namespace support {

namespace {

ColourRoles roles_in_effect;

std::optional<int> value_of(const Role& role, bool monochrome) {
    if (!role.present) return std::nullopt;
    if (monochrome && role.mono != kSameInMono) return role.mono;
    return role.colour;
}

int checked(const std::optional<int>& role, const char* name) {
    if (!role) {
        std::fprintf(stderr, "support: %s is not a colour role of this program\n", name);
        std::abort();
    }
    return *role;
}

}  // namespace

ColourRoles colour_roles_for(const Profile& profile, bool monochrome) {
    ColourRoles result;
    result.monochrome = monochrome;
    const auto& r = profile.colours;
    result.colour_error = value_of(r.error, monochrome);
    result.colour_key = value_of(r.key, monochrome);
    result.colour_name = value_of(r.name, monochrome);
    result.colour_item = value_of(r.item, monochrome);
    result.colour_number = value_of(r.number, monochrome);
    result.colour_status = value_of(r.status, monochrome);
    result.colour_heading = value_of(r.heading, monochrome);
    result.colour_text = value_of(r.text, monochrome);
    return result;
}

namespace {
Profile profile_in_effect;
}  // namespace

void set_profile(const Profile& profile) {
    profile_in_effect = profile;
    const bool mono = bios::peek(bios::bda::kVideoMode) == bios::bda::kModeMono;
    roles_in_effect = colour_roles_for(profile, mono);
}

const Profile& profile() { return profile_in_effect; }

const ColourRoles& colour_roles() { return roles_in_effect; }
bool monochrome() { return roles_in_effect.monochrome; }

int colour_error() { return checked(roles_in_effect.colour_error, "colour_error"); }
int colour_key() { return checked(roles_in_effect.colour_key, "colour_key"); }
int colour_name() { return checked(roles_in_effect.colour_name, "colour_name"); }
int colour_item() { return checked(roles_in_effect.colour_item, "colour_item"); }
int colour_number() { return checked(roles_in_effect.colour_number, "colour_number"); }
int colour_status() { return checked(roles_in_effect.colour_status, "colour_status"); }
int colour_heading() { return checked(roles_in_effect.colour_heading, "colour_heading"); }
int colour_text() { return checked(roles_in_effect.colour_text, "colour_text"); }

}  // namespace support
