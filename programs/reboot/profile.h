// $REBOOT$'s profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value), its variants of the shared routines and its own
// form of the Yes/No question.
#pragma once

#include "libraries/support/colour_roles.h"
#include "libraries/support/profile.h"
#include "libraries/support/prompts.h"

namespace reboot {

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(12, 15),
                .key = support::role(11, 15),
                .item = support::role(14, 15),
                .number = support::role(13, 15),
                .status = support::role(1, 7),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
};

// "(Yes/No)? " with its final "? " in colour_key rather than the attribute before it.
inline int ask_yes_no() {
    support::QuestionLook look = support::yes_no_look();
    look.mark_foreground = support::colour_key();
    return support::ask({{"(", false}, {"Y", true}, {"es/", false}, {"N", true}, {"o)", false}}, look, "YN");
}

}  // namespace reboot
