// A program's profile: how the shared routines behave for it. Each executor owns its
// profile (its colour roles and the variants of its prompts, path reports, abort offer
// and Ctrl-Break) and hands it over once, first thing at start-up:
//
//   support::set_profile(kProfile);   // the program's own (its profile.h)
//
// support itself names no program. A program that names no profile (the command
// editor, the installer, the PATH editor) gets the plain variants of the few routines
// it uses, and no colour roles.
#pragma once

#include <string_view>

namespace support {

// One colour role: its colour and its monochrome value. `present` false: the program
// has no such role; `mono` of kSameInMono keeps the colour in monochrome.
inline constexpr int kSameInMono = -1;
struct Role {
    bool present = false;
    int colour = 0;
    int mono = 0;
};
constexpr Role role(int colour, int mono) { return {true, colour, mono}; }

enum class RetryPrompt {
    retry_quit,  // "Retry or Quit?" with the cursor as the other prompts
    retry_quit_bare,  // "Retry or Quit ?": no mark of its own, the cursor stays hidden
    retry_skip,  // "Retry or Skip?", the cursor shown
};

enum class AbortOffer {
    question,  // "Would you like to abort (Yes/No)?"; Yes ends with exit code 1
    after_blank,  // the key is read first: a blank asks "Abort operation (Yes/No)?",
                  // Yes runs the abort report and ends with exit code 0
};

// The roles by name; a role left out is one the program does not have.
struct Colours {
    Role error{}, key{}, name{}, item{}, number{}, status{}, heading{}, text{};
};

struct Profile {
    Colours colours{};

    // The cursor: hidden while the program prints and shown again when it ends
    // (`manages_cursor`), shown at its Yes/No questions (`prompt_shows_cursor`).
    bool manages_cursor = false;
    bool prompt_shows_cursor = false;

    // Questions: the final "? " in colour_key rather than the remembered attribute;
    // Yes/No letters in colour_number and the frame in colour_key (swapped); the words
    // between Yes and No ("es/" or "es or "); the Retry question's form.
    bool question_mark_in_key_colour = false;
    bool yes_no_letters_swapped = false;
    std::string_view yes_no_between = "es/";
    RetryPrompt retry = RetryPrompt::retry_quit;

    // The abort offer while it works, its question in colour_status rather than
    // colour_text, and whether a Ctrl-Break makes the offer (otherwise the break only
    // goes on).
    AbortOffer abort = AbortOffer::question;
    bool abort_question_in_status_colour = false;
    bool break_offers_abort = false;

    // Paths: diskette drives probed through the BIOS before they are used (and disk
    // errors met while checking a path answered without a question); the messages of
    // print_path_status and report_path_status ("" for none).
    bool probes_diskettes = false;
    std::string_view directory_exists = {};  // after the path, for an existing directory
    std::string_view root_refused = {};  // the whole text, for the root directory
    std::string_view missing = {};  // after the path, for a path not there
    std::string_view too_deep = " is too deep for DOS to search.\n\r";  // after the path
};

// Hands the program's profile to the shared routines and sets its colour roles from
// it (monochrome substitutes when the BIOS video mode is 7).
void set_profile(const Profile& profile);

// The profile in effect: the plain one until set_profile.
const Profile& profile();

}  // namespace support
