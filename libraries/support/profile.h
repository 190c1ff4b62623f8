// A program's profile: how the shared routines behave for it. Each executor owns its
// profile (its colour roles, the variants of the shared prompts, path reports and
// Ctrl-Break, and its own abort offer if it has one) and hands it over once, first
// thing at start-up:
//
//   support::set_profile(kProfile);   // the program's own (its profile.h)
//
// support itself names no program. A program that names no profile (the command
// editor, the installer, the PATH editor) gets the plain variants of the few routines
// it uses, and no colour roles. A question or report of a form only one program has is
// that program's own, built from the shared pieces (prompts.h, paths.h).
#pragma once

#include <string_view>

namespace support {

class WaitingQuestion;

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

    // The Retry question's form.
    RetryPrompt retry = RetryPrompt::retry_quit;

    // The abort offer while the program works: the program's own (`abort_offer`, called
    // with the question a Ctrl-Break interrupted, or nullptr, and whether a break
    // called it), or the plain one ("Would you like to abort (Yes/No)? ", in colour_status
    // rather than colour_text when `abort_question_in_status_colour`); whether a
    // Ctrl-Break makes the offer (otherwise the break only goes on).
    void (*abort_offer)(const WaitingQuestion* interrupted, bool at_break) = nullptr;
    bool abort_question_in_status_colour = false;
    bool break_offers_abort = false;

    // The messages of print_path_status and report_path_status ("" for none).
    std::string_view root_refused = {};  // the whole text, for the root directory
    std::string_view missing = {};  // after the path, for a path not there
};

// Hands the program's profile to the shared routines and sets its colour roles from
// it (monochrome substitutes when the BIOS video mode is 7).
void set_profile(const Profile& profile);

// The profile in effect: the plain one until set_profile.
const Profile& profile();

}  // namespace support
