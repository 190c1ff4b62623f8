// Status line, keyboard flush, the single-key prompts, the abort offer and the
// Ctrl-Break handler, each in the variant of the profile handed over at start-up.
//
//   support::print_in(support::colour_text(), "Delete it ");
//   if (support::ask_yes_no() == 'Y') { ... }
//   support::clear_status_line();
//
// A prompt prints its pieces in their roles, discards keys typed ahead, waits for one of
// its letters (either case; every other key is ignored) and returns it in upper case.
// It prints nothing after the answer: the caller erases the prompt.
#pragma once

#include <initializer_list>
#include <string_view>

namespace support {

class WaitingQuestion;

// Erases the row that holds the cursor and leaves the cursor in column 1 of it
// (monochrome: 76 blanks and "\r"; colour: delete line). Does nothing while the silent
// flag is set.
void clear_status_line();
// A program's silent mode: clear_status_line does nothing while it is on.
void set_status_line_silent(bool silent);
// Erases the line that holds the cursor and the lines - 1 lines of text before it, each
// whole however many rows it wrapped to, and leaves the cursor in column 1 of the first
// row erased: a question of two lines goes with clear_status_lines(2). Where the line
// before is not known (written by another program), it is the row just above.
void clear_status_lines(int lines);

// Reads and discards every waiting key.
void flush_keyboard();

// One piece of a question: its text, and whether it is one of the answer letters.
struct Piece {
    std::string_view text;
    bool letter;
};

// How a question looks: the colour of its letters and of the words around them, its
// final "? " (`mark`: in the attribute in effect before the question, or in the
// foreground colour `mark_foreground`) and whether the cursor shows while it waits.
inline constexpr int kRememberedAttribute = -1;
struct QuestionLook {
    int letters = 0;
    int words = 0;
    bool mark = true;
    int mark_foreground = kRememberedAttribute;
    bool cursor = false;
};

// A single-key question in a program's own form: the pieces in their colours, then the
// mark; the rest as every prompt here. Returns the letter of `accepted` typed.
int ask(std::initializer_list<Piece> pieces, const QuestionLook& look, std::string_view accepted);
// The look of the Yes/No questions: letters in colour_key, words in colour_number, the
// cursor shown as the profile says.
QuestionLook yes_no_look();

// "(Yes/No)? "; 'Y' or 'N'.
int ask_yes_no();
// "(Yes/No/Quit)? "; 'Y', 'N' or 'Q'.
int ask_yes_no_quit();
// "(Yes/No/All/Quit)? "; 'Y', 'N', 'A' or 'Q'.
int ask_yes_no_all_quit();
// "Retry or Quit? " (or, as the profile's RetryPrompt says, "Retry or Quit ?" or
// "Retry or Skip? "); 'R', or 'Q' ('S' for the Skip form).
int ask_retry_quit();

// The run's report for a program's own abort offer (run_abort_report); it may end the
// run itself (through finish).
void set_abort_report(void (*report)());
// Called first when the user confirms an abort, with the screen as it stood before the
// break (to re-print a blinking name steady, say, as every other end of the program's
// question does).
void set_abort_start(void (*start)());

// The offer to stop a long run; returns only when the user does not abort. The
// profile's own offer, or the plain one: "Would you like to abort (Yes/No)? " at once;
// Yes finishes with exit code 1.
void offer_abort();

// The pieces of an offer. ask_abort prints `text` in `colour` and asks Yes or No; on Yes
// it first puts back the question a Ctrl-Break interrupted (`interrupted`, or nullptr)
// and runs the abort start. announce_abort erases the question and prints "Process
// aborted at your request." in colour_error; run_abort_report runs the report set by
// set_abort_report, if there is one.
int ask_abort(std::string_view text, int colour, const WaitingQuestion* interrupted);
void announce_abort();
void run_abort_report();

// The Ctrl-Break handler (dos::set_break_handler(support::on_ctrl_break)). Always
// returns true (continue). With a profile whose break offers the abort, the offer is
// made on the row of the echoed break; without, the break is ignored. When the break
// came while a question waited (waiting_question.h) and the abort is declined, that
// question is shown again in full where it stood before its key is read; a break at
// the abort question itself only shows that question again.
bool on_ctrl_break();

}  // namespace support
