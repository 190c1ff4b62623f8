// The listing: one line (or two, with the continuation arrow) per file or directory,
// the page pause and the "Searching" status line.
//
//   C:\WORK\REPORT.TXT                      1234 bytes 06-15-94 10:30 am  [   A]
#include <cctype>

#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/cursor.h"
#include "libraries/support/numbers.h"
#include "libraries/support/prompts.h"
#include "libraries/support/waiting_question.h"
#include "programs/filescan/filescan.h"

namespace filescan {

namespace {

// A full name longer than this takes a second row that begins with the arrow.
constexpr std::size_t kOneRowName = 35;
// 25 blanks, a double-line elbow and nine double lines (code page 437), then ">":
// columns 1 to 36.
const std::string kArrow = std::string(25, ' ') + "\xC8" + std::string(9, '\xCD') + ">";

bool is_hidden_or_system(uint8_t attr) { return (attr & (dos::A_HIDDEN | dos::A_SYSTEM)) != 0; }

// "06-15-94": month, day and the two digits of the year, in every century (1999 is
// 99, 2000 is 00, 2100 is 00).
void append_date(std::string& text, uint16_t date) {
    const unsigned month = (date >> 5) & 0x0F;
    const unsigned day = date & 0x1F;
    const unsigned year = (1980u + (date >> 9)) % 100;
    support::append_decimal(text, month, 2, '0');
    text += '-';
    support::append_decimal(text, day, 2, '0');
    text += '-';
    support::append_decimal(text, year, 2, '0');
}

// "10:30 am", "12:05 pm", " 9:00 am": the hour of a 12-hour clock, blank-padded.
void append_time(std::string& text, uint16_t time) {
    unsigned hour = time >> 11;
    const unsigned minute = (time >> 5) & 0x3F;
    const char* suffix = " am";
    if (hour == 12) hour = 24;
    if (hour == 0) hour = 12;
    if (hour > 12) {
        hour -= 12;
        suffix = " pm";
    }
    support::append_decimal(text, hour, 2);
    text += ':';
    support::append_decimal(text, minute, 2, '0');
    text += suffix;
}

// The texts of a line after its name and of the status line, kept from line to line,
// so that listing a file allocates nothing.
std::string line_text;
std::string status_text;

// " [HRSA]": the attribute field, a blank where an attribute is not set.
void append_attributes(std::string& text, uint8_t attr) {
    text += " [";
    text += (attr & dos::A_HIDDEN) ? 'H' : ' ';
    text += (attr & dos::A_READONLY) ? 'R' : ' ';
    text += (attr & dos::A_SYSTEM) ? 'S' : ' ';
    text += (attr & dos::A_ARCHIVE) ? 'A' : ' ';
    text += ']';
}

void file_line(const std::string& directory, const dos::DirEntry& entry) {
    ++run.lines_since_pause;
    support::clear_status_line();
    const bool blinking = operation_requested();

    support::print_in(support::colour_name(), directory);
    support::set_foreground(blinking ? support::colour_key() + 128 : support::colour_key());
    run.name.column = support::cursor_column();
    run.name.row = support::cursor_row();
    run.name.two_rows = directory.size() + entry.name.size() > kOneRowName;
    run.name.text = entry.name;
    run.name.blinking = blinking;
    support::write(entry.name);
    // Row advances from the row of the name to the row after the line, so that the
    // name can be found again after the screen has scrolled.
    int advances = (run.name.column - 1 + static_cast<int>(entry.name.size())) / 80 + 1;
    if (run.name.two_rows) {
        support::write("\n\r");
        support::print_in(support::colour_name(), kArrow);
        ++run.lines_since_pause;
        ++advances;
    }
    support::set_cursor_position(37, support::cursor_row());
    // The size is unsigned: a file of more than 2 GB shows its size, not a negative one.
    line_text.clear();
    support::append_decimal(line_text, entry.size, 9);
    support::print_in(support::colour_number(), line_text);
    // The rest of the line and its end in one colour: " bytes 06-15-94 10:30 am  [   A]".
    line_text.assign(" bytes ");
    append_date(line_text, entry.date);
    line_text += ' ';
    append_time(line_text, entry.time);
    line_text += ' ';
    append_attributes(line_text, entry.attr);
    line_text += "\n\r";
    support::print_in(support::colour_text(), line_text);
    ++run.files_found;
    run.bytes_found += entry.size;
    // The row of the name now (the screen scrolls up under the last row).
    run.name.row = support::cursor_row() - advances;
}

void directory_line(const std::string& directory, const dos::DirEntry& entry) {
    support::clear_status_line();
    const std::string full_name = directory + entry.name;

    support::set_foreground(support::colour_item());
    support::write(full_name);
    if (full_name.size() > kOneRowName) {
        support::write("\n\r");
        support::write(kArrow);
    }
    support::set_cursor_position(39, support::cursor_row());
    support::print_in(support::colour_error(), "< DIRECTORY > ");
    // "01-02-94  9:05 am" and the line's end in one colour.
    line_text.clear();
    append_date(line_text, entry.date);
    line_text += ' ';
    append_time(line_text, entry.time);
    line_text += "\n\r";
    support::print_in(support::colour_text(), line_text);
    ++run.dirs_found;
    ++run.lines_since_pause;
}

}  // namespace

bool report_entry(const std::string& directory, const dos::DirEntry& entry) {
    const FileRequest& request = run.request;
    const bool label = (entry.attr & dos::A_LABEL) != 0;
    const bool dir = (entry.attr & dos::A_DIRECTORY) != 0;
    if (request.unhide_mode) {
        if (!is_hidden_or_system(entry.attr) || label || dir) return false;
        file_line(directory, entry);
        act_on_file(directory + entry.name, entry);
        return true;
    }
    if (dir) {
        if (entry.name.empty() || entry.name[0] == '.') return false;
        directory_line(directory, entry);
        return true;
    }
    if (label) return false;
    file_line(directory, entry);
    // Listing alone asks nothing and changes nothing after the line.
    if (operation_requested()) act_on_file(directory + entry.name, entry);
    return true;
}

void print_searching(const std::string& directory) {
    // The status line stays within the 76 columns that the status-line eraser blanks
    // on a monochrome screen: a longer text would leave characters behind, and one that
    // wrapped (or scrolled the screen from the last row) a whole row. A deep path is cut
    // and ends in "...".
    constexpr std::size_t kWidth = 76;
    status_text.assign("Searching ");
    status_text += directory;
    if (status_text.size() + 3 > kWidth) status_text.resize(kWidth - 3);
    status_text += "...";
    support::print_in(support::colour_status(), status_text);
}

void after_entry(const std::string& directory) {
    if (run.lines_since_pause > 22) {
        run.lines_since_pause = 0;
        if (!run.all_mode && !operation_requested()) {
            const PageAnswer answer = page_prompt();
            if (answer == PAGE_QUIT) {
                support::print_in(support::colour_error(), "Quitting...\n\r");
                report_totals();
            }
            if (answer == PAGE_NONSTOP) run.all_mode = true;
        }
    }
    print_searching(directory);
}

PageAnswer page_prompt() {
    support::flush_keyboard();
    support::restore_cursor();
    support::print_in(support::colour_text(), "Press any key to continue (or ");
    support::print_in(support::colour_key(), "N");
    support::print_in(support::colour_text(), "onstop or ");
    support::print_in(support::colour_key(), "Q");
    support::print_in(support::colour_text(), "uit)...");
    int key = 0;
    {
        const support::WaitingQuestion waiting;
        key = support::read_key();
    }
    // An extended key is one key: its second code is read too, so that it cannot be
    // taken for a key typed during the walk.
    if (key == 0) support::read_key();
    key = std::toupper(static_cast<unsigned char>(key));
    support::hide_cursor();
    support::clear_status_line();
    if (key == 'Q') return PAGE_QUIT;
    if (key == 'N') return PAGE_NONSTOP;
    return PAGE_GO_ON;
}

}  // namespace filescan
