// $KIPMAR$'s profile: its colour roles (error, key, name, item, number, status, heading,
// text, each with its monochrome value), its variants of the shared routines and its own
// forms of the Yes/No question and of the path report.
#pragma once

#include <string>
#include <string_view>

#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/profile.h"
#include "libraries/support/prompts.h"

namespace make_directory {

inline constexpr support::Profile kProfile{
    .colours = {.error = support::role(14, 15),
                .key = support::role(11, 15),
                .name = support::role(2, 15),
                .item = support::role(14, 15),
                .number = support::role(13, 7),
                .status = support::role(1, 7),
                .heading = support::role(15, 7),
                .text = support::role(9, 7)},
    .root_refused = "You may not specify the root directory!\n\r",
};

// "(Yes or No)? ".
inline int ask_yes_no() {
    return support::ask({{"(", false}, {"Y", true}, {"es or ", false}, {"N", true}, {"o)", false}},
                        support::yes_no_look(), "YN");
}

// The report on a path that cannot be made: "PATH already exists!" for an existing
// directory (one too deep for DOS to search included), the shared texts otherwise; then
// finish with 1.
[[noreturn]] inline void report_path_status(int status, std::string_view path) {
    if (status == support::PATH_DIRECTORY || status == support::PATH_TOO_DEEP) {
        support::print_in(support::colour_error(), std::string(path) + " already exists!\n\r");
        support::finish(1);
    }
    support::report_path_status(status, path);
}

}  // namespace make_directory
