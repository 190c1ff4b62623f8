// fmtdisk: formats a diskette in drive A: or B: through DOS's FORMAT.COM.
//
//   FMTDISK.EXE A: /L /B      drive, density word, system word
//
// The second character of the density word chooses the density: L low, H high,
// anything else the drive's own (case matters: "l" is the drive's own density). The
// second character of the system word, B, makes a bootable system disk. The drive's
// type comes from the CMOS setup memory; FORMAT.COM is looked for in the current
// directory and then on PATH, and run through the command interpreter named by COMSPEC
// after the user says Yes. The exit code is the interpreter's (-1 when it cannot be
// started); 1 after a refusal or a No.
//
// The drive argument reaches the FORMAT command only as its drive letter and a colon:
// whatever else it holds is shown in the messages but never handed to the command
// interpreter, so that it cannot add commands, redirections or switches.
//
// A CMOS that cannot be read answers FFh, type 15 for both drives; such a drive is
// taken, like every type beyond 1.44 MB, as an 80-track drive of 9 sectors: its own
// density is "/N:9 /T:80" (LOW), and "L" asks for "/N:9 /T:40".
#include <cctype>
#include <string>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/prompts.h"
#include "programs/fmtdisk/command_run.h"
#include "programs/fmtdisk/drive_types.h"
#include "programs/fmtdisk/format_search.h"
#include "programs/fmtdisk/profile.h"
#include "programs/fmtdisk/switches.h"

namespace {

struct Run {
    std::string drive_text;  // the first argument, upper-cased: "A:"
    char density = '\0';  // second character of the second argument, as given
    bool system_disk = false;  // second character of the third argument is 'B'
    fmtdisk::DriveType type;
    fmtdisk::DosVersion version;
    fmtdisk::FormatPlan plan;
    std::string command;
};
Run run;

[[noreturn]] void refuse(const std::string& message) {
    support::print_in(support::colour_error(), message);
    support::finish(1);
}

char second_character(const char* argument) { return argument[0] != '\0' ? argument[1] : '\0'; }

void read_arguments(int argc, char* argv[]) {
    if (argc != 4) refuse("Illegal arguments specified.\r\n");
    run.drive_text = crt::upper_case(argv[1]);
    run.density = second_character(argv[2]);
    run.system_disk = second_character(argv[3]) == 'B';
}

char drive_letter() { return run.drive_text.empty() ? '\0' : run.drive_text[0]; }

void check_drive() {
    if (drive_letter() != 'A' && drive_letter() != 'B')
        refuse("For your safety, only drive A: or B: may be specified.\r\n");
    run.type = fmtdisk::read_drive_type(drive_letter() - 'A');
    if (!run.type.present()) refuse("Drive " + run.drive_text + " is not present.\n\r");
}

void find_format() {
    const std::string format_path = fmtdisk::find_format_program();
    if (format_path.empty()) {
        support::set_foreground(support::colour_error());
        support::write("Your DOS's FORMAT.COM was not found.  This file\n\r");
        support::write("MUST be in a directory listed in your path statement.\n\r");
        support::write("Please correct the problem and then try again.\n\r");
        support::finish(1);
    }
    run.command =
        fmtdisk::format_command(format_path, drive_letter(), run.plan, run.version, run.system_disk);
}

void print_warning() {
    const char* only = nullptr;
    if (run.plan.warning == fmtdisk::Warning::low_only) only = "LOW";
    if (run.plan.warning == fmtdisk::Warning::high_only) only = "HIGH";
    if (!only) return;
    support::set_foreground(support::colour_number());
    support::print("Sorry, but Drive %s can format %s density disks only!\n\r", run.drive_text.c_str(), only);
}

// "Ready to format the diskette in A: as a LOW density system disk (Yes/No)? "
int ask_to_format() {
    support::print_in(support::colour_error(), "Ready to format the diskette in ");
    support::print_in(support::colour_key(), run.drive_text);
    support::print_in(support::colour_error(), " as a ");
    support::print_in(support::colour_text(), run.plan.density_word());
    support::print_in(support::colour_text(), " density ");
    if (run.system_disk) {
        support::print_in(support::colour_name(), "system");
        support::print_in(support::colour_error(), " ");
    }
    support::print_in(support::colour_error(), "disk ");
    return fmtdisk::ask_yes_no();
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    support::set_profile(fmtdisk::kProfile);
    read_arguments(argc, argv);
    check_drive();
    dos::get_version(run.version.major, run.version.minor);
    run.plan = fmtdisk::plan_format(run.type, run.density, run.version);
    find_format();

    support::clear_status_line();
    print_warning();
    const int answer = ask_to_format();
    support::clear_status_line();
    if (answer != 'Y') refuse("Aborting operation...\n\r");

    support::reset_screen();
    const int code = fmtdisk::run_through_interpreter(run.command);
    // Not a blank screen without a word: the interpreter's failure is named, and its
    // code (-1, that is 255) passed on.
    if (code == -1)
        support::print_in(support::colour_error(), "The command interpreter could not be started.\n\r");
    dos::exit(code);
}
