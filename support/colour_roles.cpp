// The colour roles of each executor and their monochrome substitutes.
#include "support/colour_roles.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/bios/bios.h"

namespace support {

namespace {

// One role of one executor: its colour and its monochrome value. `present` false means
// the executor has no such role; `mono` of kSame keeps the colour in monochrome.
constexpr int kSame = -1;
struct Role {
    bool present;
    int colour;
    int mono;
};
constexpr Role R(int colour, int mono) { return {true, colour, mono}; }
constexpr Role kNone{false, 0, 0};

// Roles in their order: error, key, name, item, number, status, heading, text.
struct Table {
    Executor which;
    std::array<Role, 8> roles;
};

constexpr std::array<Table, 11> kTables{{
    {Executor::filescan, {R(12, 15), R(11, 15), R(2, 7), R(14, 15), R(13, 7), R(1, 7), R(15, 7), R(9, 7)}},
    {Executor::treedel, {R(12, 15), R(11, 15), R(2, 15), R(14, kSame), R(13, 15), R(1, 7), R(15, 7), R(9, 7)}},
    {Executor::renamer, {R(14, 15), R(11, 15), R(2, 15), kNone, R(13, 7), R(1, 7), R(15, 7), R(9, 7)}},
    {Executor::gotodir, {R(12, 15), R(11, 15), R(2, 15), R(14, kSame), R(13, 7), R(1, 7), R(15, 7), R(9, 7)}},
    {Executor::dirsum, {R(14, 15), R(11, 15), R(2, 7), R(14, 7), R(13, 15), R(1, 7), R(15, 7), R(9, 7)}},
    {Executor::make_directory, {R(14, 15), R(11, 15), R(2, 15), R(14, 15), R(13, 7), R(1, 7), R(15, 7), R(9, 7)}},
    {Executor::fmtdisk, {R(14, 15), R(11, 7), R(2, 9), kNone, R(13, 15), R(1, 7), R(15, 7), R(9, 7)}},
    {Executor::diskfree, {R(12, 7), R(11, 7), kNone, R(14, 7), R(13, 15), R(3, 7), R(15, 7), R(9, 7)}},
    {Executor::datecalc, {R(12, 15), R(11, 15), R(2, 15), R(14, 15), R(13, 15), R(1, 7), R(15, 7), R(9, 7)}},
    {Executor::sysinfo, {R(14, 15), R(11, 7), R(2, 15), kNone, R(13, 15), R(1, 15), R(15, 7), R(9, 7)}},
    {Executor::reboot, {R(12, 15), R(11, 15), kNone, R(14, 15), R(13, 15), R(1, 7), R(15, 7), R(9, 7)}},
}};

ColourRoles roles_in_effect;

std::optional<int> value_of(const Role& role, bool monochrome) {
    if (!role.present) return std::nullopt;
    if (monochrome && role.mono != kSame) return role.mono;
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

ColourRoles colour_roles_for(Executor which, bool monochrome) {
    ColourRoles result;
    result.monochrome = monochrome;
    for (const Table& table : kTables) {
        if (table.which != which) continue;
        const auto& r = table.roles;
        result.colour_error = value_of(r[0], monochrome);
        result.colour_key = value_of(r[1], monochrome);
        result.colour_name = value_of(r[2], monochrome);
        result.colour_item = value_of(r[3], monochrome);
        result.colour_number = value_of(r[4], monochrome);
        result.colour_status = value_of(r[5], monochrome);
        result.colour_heading = value_of(r[6], monochrome);
        result.colour_text = value_of(r[7], monochrome);
    }
    return result;
}

void set_colour_roles(Executor which) {
    set_executor(which);
    const bool mono = bios::peek(bios::bda::kVideoMode) == bios::bda::kModeMono;
    roles_in_effect = colour_roles_for(which, mono);
}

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
