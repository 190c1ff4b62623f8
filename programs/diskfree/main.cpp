// diskfree: free and total space of the listed drives, with a grand total or the drive
// with the most or least free space.
//
//   DISKFREE.EXE [ACD            one line per drive
//   DISKFREE.EXE [AC /M          ... and the drive with the most free space
//   DISKFREE.EXE [AC /L          ... the least
//   DISKFREE.EXE [ACD /MC        ... compared as MORE / LESS whatever the count
//   DISKFREE.EXE [ACD /T         ... and the grand total
//
// Each character after "[" but "#" is a drive letter. Nothing is prompted: a drive
// without a diskette or with its door open fails quietly and is reported as not ready;
// Ctrl-Break is ignored. Exit code 0 after every report, 1 for an unusable command line.
//
// Choices of this program:
// - At most 15 drive letters: a longer list is "Error in arguments." and exit code 1,
//   rather than a report that silently leaves drives out.
// - Byte counts and sums are 64-bit, so drives and totals of 2 GB and more are shown
//   in full, in the same number text.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/command_lines/diskfree.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/cursor.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/finish.h"
#include "libraries/support/paths.h"
#include "libraries/support/prompts.h"
#include "programs/diskfree/drives.h"
#include "programs/diskfree/profile.h"
#include "programs/diskfree/report.h"

namespace {

struct Run {
    int logical_drives = 0;  // LASTDRIVE, as selecting a drive reports it
    std::vector<int> drive_numbers;
    int letters = 0;  // letters in the list, failed drives included
    diskfree::Mode mode = diskfree::Mode::list;
    bool comparative = false;
    diskfree::DriveTable drives;
};
Run run;

[[noreturn]] void argument_error(const char* message) {
    support::print_in(support::colour_error(), message);
    support::finish(1);
}

void read_arguments(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) argument_error("Error in arguments.\n\r");
    const std::string list = crt::upper_case(argv[1]);
    if (list.empty() || list[0] != '[') argument_error("Error in arguments.\n\r");
    run.letters =
        static_cast<int>(std::count_if(list.begin() + 1, list.end(), [](char c) { return c != '#'; }));
    if (run.letters > static_cast<int>(command_lines::diskfree::kMaxDrives))
        argument_error("Error in arguments.\n\r");
    run.drive_numbers = support::parse_drive_list(list);

    if (argc < 3) return;
    const std::string option = crt::upper_case(argv[2]);
    if (option.empty() || option[0] != '/') return;  // not an option: ignored
    const char letter = option.size() > 1 ? option[1] : '\0';
    if (letter == 'L')
        run.mode = diskfree::Mode::least_free;
    else if (letter == 'M')
        run.mode = diskfree::Mode::most_free;
    else if (letter == 'T')
        run.mode = diskfree::Mode::total;
    else
        argument_error("Unrecognized argument.\n\r");
    run.comparative = option.size() > 2 && option[2] == 'C';
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    support::set_profile(diskfree::kProfile);
    dos::set_critical_handler(support::critical_error_fail);
    dos::set_break_handler(support::on_ctrl_break);
    run.logical_drives = dos::select_drive(dos::get_current_drive());
    support::save_cursor_shape();
    read_arguments(argc, argv);

    support::hide_cursor();
    support::print_in(support::colour_item(), "Checking for disk space...\n\r");
    for (int number : run.drive_numbers) run.drives.push_back(diskfree::query_drive(number));

    // Back onto the heading's row: the report starts there (under "Disk space:" for
    // the grand total).
    support::set_cursor_position(support::cursor_column(), support::cursor_row() - 1);
    if (run.mode == diskfree::Mode::total) {
        support::clear_status_line();
        support::print_in(support::colour_item(), "Disk space:\n\r");
    }
    support::clear_status_line();

    diskfree::print_drive_lines(run.drives, run.logical_drives);
    if (run.mode == diskfree::Mode::total)
        diskfree::print_grand_total(run.drives);
    else if (run.mode != diskfree::Mode::list)
        diskfree::print_comparison(run.drives, run.mode, run.letters, run.comparative);
    support::finish(0);
}
