// Status line, keyboard flush, single-key prompts, abort offer and Ctrl-Break handler.
#include "libraries/support/prompts.h"

#include <cctype>
#include <initializer_list>
#include <string_view>
#include <utility>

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

// One piece of a prompt: its text and whether it is a key letter.
struct Piece {
    std::string_view text;
    bool letter;
};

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

// The shared prompt procedure. `letter_colour` and `frame_colour` colour the pieces;
// `final_mark` is printed last in the remembered attribute (or in colour_key, as the
// profile says);
// `cursor` says whether the cursor is shown while waiting.
int prompt(std::initializer_list<Piece> pieces, int letter_colour, int frame_colour, bool final_mark,
           bool cursor, std::string_view accepted) {
    const int remembered = current_attribute();
    for (const Piece& piece : pieces) print_in(piece.letter ? letter_colour : frame_colour, piece.text);
    if (final_mark) {
        if (profile().question_mark_in_key_colour)
            set_foreground(colour_key());
        else
            set_attribute(remembered);
        write("? ");
    }
    flush_keyboard();
    if (cursor) restore_cursor();
    int answer = 0;
    {
        const WaitingQuestion waiting;
        answer = wait_for_letter(accepted);
    }
    if (cursor) hide_cursor();
    return answer;
}

// Yes/No family: letters in colour_key, frame in colour_number (or swapped).
int yes_no_family(std::initializer_list<Piece> pieces, std::string_view accepted) {
    int letters = colour_key();
    int frame = colour_number();
    if (profile().yes_no_letters_swapped) std::swap(letters, frame);
    return prompt(pieces, letters, frame, true, prompt_shows_cursor(), accepted);
}

}  // namespace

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
    return yes_no_family(
        {{"(", false}, {"Y", true}, {profile().yes_no_between, false}, {"N", true}, {"o)", false}}, "YN");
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
    const int letters = colour_number();
    const int words = colour_key();
    if (profile().retry == RetryPrompt::retry_quit_bare)
        return prompt({{"R", true}, {"etry or ", false}, {"Q", true}, {"uit ?", false}}, letters, words,
                      false, false, "RQ");
    if (profile().retry == RetryPrompt::retry_skip)
        return prompt({{"R", true}, {"etry or ", false}, {"S", true}, {"kip", false}}, letters, words, true,
                      true, "RS");
    return prompt({{"R", true}, {"etry or ", false}, {"Q", true}, {"uit", false}}, letters, words, true,
                  prompt_shows_cursor(), "RQ");
}

void set_abort_report(void (*report)()) { abort_report = report; }

void set_abort_start(void (*start)()) { abort_start = start; }

namespace {

// The abort question itself, and what Yes does. `interrupted` is the question that a
// Ctrl-Break interrupted, if any: on Yes it is put back first, so that what the run
// prints next lands where that question stood.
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

void offer_abort_over(const WaitingQuestion* interrupted) {
    if (profile().abort == AbortOffer::after_blank) {
        const int key = read_key();
        clear_status_line();
        if (key != ' ') return;
        flush_keyboard();
        if (ask_abort("Abort operation ", colour_text(), interrupted) == 'Y') {
            clear_status_line();
            print_in(colour_error(), "Process aborted at your request.\n\r");
            if (abort_report) abort_report();
            finish(0);
        }
        clear_status_line();
        return;
    }
    clear_status_line();
    flush_keyboard();
    restore_cursor();
    const int answer =
        ask_abort("Would you like to abort ",
                  profile().abort_question_in_status_colour ? colour_status() : colour_text(), interrupted);
    hide_cursor();
    if (answer == 'Y') {
        clear_status_line();
        print_in(colour_error(), "Process aborted at your request.\n\r");
        finish(1);
    }
    clear_status_line();
}

}  // namespace

void offer_abort() { offer_abort_over(nullptr); }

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
    if (profile().abort == AbortOffer::after_blank) {
        // The offer reads its key first: the blank that asks the question.
        delete_line();
        push_back_key(' ');
    }
    offer_abort_over(interrupted);
    // Declined: the question that was waiting when the break came is shown again in
    // full before its key is read.
    if (interrupted) interrupted->show_again();
    return true;
}

}  // namespace support
