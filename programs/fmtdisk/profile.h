// FMTDISK's profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value), its variants of the shared routines and its own
// form of the Yes/No question.
#pragma once

#include <utility>

#include "libraries/support/colour_roles.h"
#include "libraries/support/profile.h"
#include "libraries/support/prompts.h"

namespace fmtdisk {

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(14, 15),
                .key = support::role(11, 7),
                .name = support::role(2, 9),
                .number = support::role(13, 15),
                .status = support::role(1, 7),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
};

// "(Yes/No)? " with its colours swapped: the letters in colour_number, the words in
// colour_key.
inline int ask_yes_no() {
    support::QuestionLook look = support::yes_no_look();
    std::swap(look.letters, look.words);
    return support::ask({{"(", false}, {"Y", true}, {"es/", false}, {"N", true}, {"o)", false}}, look, "YN");
}

}  // namespace fmtdisk
