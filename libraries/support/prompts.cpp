// Status line, keyboard flush, single-key prompts, abort offer and Ctrl-Break handler.
#include "libraries/support/prompts.h"

#include <cctype>
#include <initializer_list>
#include <string_view>

#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/cursor.h"
#include "libraries/support/finish.h"
#include "libraries/support/waiting_question.h"

namespace support {

namespace {

bool status_line_silent = false;
void (*abort_report)() = nullptr;
void (*abort_start)() = nullptr;
bool offering_abort = false;  // the abort question is on the screen

// Whether the program's prompts show the cursor while they wait.
bool prompt_shows_cursor() { return profile().prompt_shows_cursor; }

// Reads keys until one of `accepted` arrives (folded to upper case). The second code of
// an extended key is read and dropped, so that a function or cursor key never passes
// for a letter.
int wait_for_letter(std::string_view accepted) {
    for (;;) {
        const int key = read_key();
        if (key == 0) {
            read_key();
            continue;
        }
        const int upper = std::toupper(static_cast<unsigned char>(key));
        if (upper != 0 && accepted.find(static_cast<char>(upper)) != std::string_view::npos) return upper;
    }
}

// Yes/No family: letters in colour_key, words in colour_number.
int yes_no_family(std::initializer_list<Piece> pieces, std::string_view accepted) {
    return ask(pieces, yes_no_look(), accepted);
}

}  // namespace

int ask(std::initializer_list<Piece> pieces, const QuestionLook& look, std::string_view accepted) {
    const int remembered = current_attribute();
    for (const Piece& piece : pieces) print_in(piece.letter ? look.letters : look.words, piece.text);
    if (look.mark) {
        if (look.mark_foreground == kRememberedAttribute)
            set_attribute(remembered);
        else
            set_foreground(look.mark_foreground);
        write("? ");
    }
    flush_keyboard();
    if (look.cursor) restore_cursor();
    int answer = 0;
    {
        const WaitingQuestion waiting;
        answer = wait_for_letter(accepted);
    }
    if (look.cursor) hide_cursor();
    return answer;
}

QuestionLook yes_no_look() {
    return {.letters = colour_key(), .words = colour_number(), .cursor = prompt_shows_cursor()};
}

void clear_status_line() { clear_status_lines(1); }

void clear_status_lines(int lines) {
    if (status_line_silent) return;
    // A status text or question that wrapped past column 80 is erased whole, from the
    // row where it began.
    const LineMarks before = line_marks();
    const bool known = before.row == cursor_row() - 1 && before.column == cursor_column() - 1;
    const int top = line_start_row(lines > 1 ? lines - 1 : 0);
    const int rows = cursor_row() - top + 1;
    set_cursor_position(1, top);
    if (monochrome()) {
        // The last row of each line gets the 76 blanks of the monochrome eraser; a row
        // that a line wrapped past is blanked to column 80.
        for (int row = top; row < top + rows; ++row) {
            bool last_of_its_line = row == top + rows - 1;
            for (int start : before.starts)
                if (known && start == row)
                    last_of_its_line = true;  // the next row (0-based: row) starts a line
            set_cursor_position(1, row);
            write(std::string(last_of_its_line ? 76 : 80, ' '));
        }
        set_cursor_position(1, top);
    } else {
        for (int i = 0; i < rows; ++i) delete_line();
    }
    // The erased lines are gone; the ones before them are still where they were.
    if (known && lines >= 1) {
        LineMarks after = line_marks();
        after.starts.fill(-1);
        after.starts[0] = top - 1;
        for (std::size_t i = 1; i < after.starts.size(); ++i) {
            const std::size_t from = i - 1 + static_cast<std::size_t>(lines);
            if (from < before.starts.size()) after.starts[i] = before.starts[from];
        }
        set_line_marks(after);
    }
}

void set_status_line_silent(bool silent) { status_line_silent = silent; }

void flush_keyboard() {
    while (key_waiting()) read_key();
}

int ask_yes_no() {
    return yes_no_family({{"(", false}, {"Y", true}, {"es/", false}, {"N", true}, {"o)", false}}, "YN");
}

int ask_yes_no_quit() {
    return yes_no_family(
        {{"(", false}, {"Y", true}, {"es/", false}, {"N", true}, {"o/", false}, {"Q", true}, {"uit)", false}},
        "YNQ");
}

int ask_yes_no_all_quit() {
    return yes_no_family({{"(", false},
                          {"Y", true},
                          {"es/", false},
                          {"N", true},
                          {"o/", false},
                          {"A", true},
                          {"ll/", false},
                          {"Q", true},
                          {"uit)", false}},
                         "YNAQ");
}

int ask_retry_quit() {
    // Retry family: letters in colour_number, words in colour_key.
    QuestionLook look{.letters = colour_number(), .words = colour_key(), .cursor = prompt_shows_cursor()};
    if (profile().retry == RetryPrompt::retry_quit_bare) {
        look.mark = false;
        look.cursor = false;
        return ask({{"R", true}, {"etry or ", false}, {"Q", true}, {"uit ?", false}}, look, "RQ");
    }
    if (profile().retry == RetryPrompt::retry_skip) {
        look.cursor = true;
        return ask({{"R", true}, {"etry or ", false}, {"S", true}, {"kip", false}}, look, "RS");
    }
    return ask({{"R", true}, {"etry or ", false}, {"Q", true}, {"uit", false}}, look, "RQ");
}

void set_abort_report(void (*report)()) { abort_report = report; }

void set_abort_start(void (*start)()) { abort_start = start; }

int ask_abort(std::string_view text, int colour, const WaitingQuestion* interrupted) {
    offering_abort = true;
    print_in(colour, text);
    const int answer = ask_yes_no();
    offering_abort = false;
    if (answer == 'Y') {
        if (interrupted) interrupted->show_again();
        if (abort_start) abort_start();
    }
    return answer;
}

void announce_abort() {
    clear_status_line();
    print_in(colour_error(), "Process aborted at your request.\n\r");
}

void run_abort_report() {
    if (abort_report) abort_report();
}

namespace {

// The plain offer: "Would you like to abort (Yes/No)? " at once, the cursor shown while
// it waits; Yes finishes with exit code 1.
void offer_plain_abort(const WaitingQuestion* interrupted) {
    clear_status_line();
    flush_keyboard();
    restore_cursor();
    const int answer =
        ask_abort("Would you like to abort ",
                  profile().abort_question_in_status_colour ? colour_status() : colour_text(), interrupted);
    hide_cursor();
    if (answer == 'Y') {
        announce_abort();
        finish(1);
    }
    clear_status_line();
}

void offer_abort_over(const WaitingQuestion* interrupted, bool at_break) {
    if (profile().abort_offer)
        profile().abort_offer(interrupted, at_break);
    else
        offer_plain_abort(interrupted);
}

}  // namespace

void offer_abort() { offer_abort_over(nullptr, false); }

bool on_ctrl_break() {
    if (!profile().break_offers_abort) return true;
    // DOS has echoed the break and moved to a new row: the row above is the one that
    // was being written, with the echo at its end.
    const WaitingQuestion* interrupted = WaitingQuestion::current();
    if (offering_abort && interrupted) {
        // A break at the abort question does not ask a second time: the question is
        // shown again as it stood and goes on waiting.
        interrupted->show_again();
        return true;
    }
    const int row = cursor_row() > 1 ? cursor_row() - 1 : 1;
    set_cursor_position(cursor_column(), row);
    offer_abort_over(interrupted, true);
    // Declined: the question that was waiting when the break came is shown again in
    // full before its key is read.
    if (interrupted) interrupted->show_again();
    return true;
}

}  // namespace support
