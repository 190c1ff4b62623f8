// The report lines of diskfree.
#include "programs/diskfree/report.h"

#include <string>

#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/numbers.h"

namespace diskfree {

namespace {

void print_rule() { support::write(std::string(69, '-') + "\n\r"); }

void print_bytes(int64_t bytes, bool right_aligned) {
    support::set_foreground(support::colour_number());
    const std::string text = support::format_count(bytes);
    if (right_aligned)
        support::print("%11s", text.c_str());
    else
        support::print("%s", text.c_str());
}

}  // namespace

void print_drive_lines(const DriveTable& drives, int logical_drives) {
    for (const DriveEntry& drive : drives) {
        if (!drive.answered()) {
            support::set_foreground(support::colour_error());
            support::print("Drive %c: is not ", drive.letter());
            // A number below A: is no drive at all, whatever LASTDRIVE says.
            if (drive.number < 0 || drive.number > logical_drives - 1)
                support::write("a valid drive.\n\r");
            else
                support::write("ready.  Please check it.\n\r");
            continue;
        }
        support::set_foreground(support::colour_key());
        support::print("Drive %c: has ", drive.letter());
        print_bytes(drive.free_bytes, true);
        support::print_in(support::colour_key(), " bytes free (out of ");
        print_bytes(drive.total_bytes, true);
        support::print_in(support::colour_key(), " total bytes).\n\r");
    }
}

void print_grand_total(const DriveTable& drives) {
    int64_t free_sum = 0;
    int64_t total_sum = 0;
    for (const DriveEntry& drive : drives) {
        if (!drive.answered()) continue;
        free_sum += drive.free_bytes;
        total_sum += drive.total_bytes;
    }
    support::set_foreground(support::colour_heading());
    print_rule();
    if (free_sum != 0) {
        print_bytes(free_sum, false);
        support::print_in(support::colour_key(), " bytes of disk space located");
    } else {
        support::print_in(support::colour_number(), "NO");
        support::print_in(support::colour_key(), " free space located");
    }
    if (total_sum == 0) {
        support::write(".\n\r");
        return;
    }
    support::print_in(support::colour_key(), " (out of ");
    print_bytes(total_sum, false);
    support::print_in(support::colour_key(), " total bytes).\n\r");
}

void print_comparison(const DriveTable& drives, Mode mode, int letters, bool comparative) {
    const bool most = mode == Mode::most_free;
    const DriveEntry* candidate = nullptr;
    for (const DriveEntry& drive : drives) {
        if (!drive.answered()) continue;
        if (!candidate ||
            (most ? drive.free_bytes > candidate->free_bytes : drive.free_bytes < candidate->free_bytes))
            candidate = &drive;
    }
    // The rule keeps the colour the report left set.
    print_rule();
    if (!candidate) {
        support::print_in(support::colour_error(), "No drives available to examine!\n\r");
        return;
    }
    support::set_foreground(support::colour_text());
    support::print("Drive %c:", candidate->letter());
    support::print_in(support::colour_key(), " has");
    if (letters == 2 || comparative) {
        support::print_in(support::colour_text(), most ? " MORE" : " LESS");
    } else if (letters > 2) {
        support::print_in(support::colour_key(), " the ");
        support::print_in(support::colour_text(), most ? "MOST" : "LEAST");
    }
    support::print_in(support::colour_key(), " free (");
    print_bytes(candidate->free_bytes, false);
    support::print_in(support::colour_key(), " bytes of ");
    print_bytes(candidate->total_bytes, false);
    support::print_in(support::colour_key(), " total bytes).\n\r");
}

}  // namespace diskfree
