// The PATH revised by $DORVAN$ in install mode, and the warm reboot through $REBOOT$.
#include <string>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "programs/setup/setup.h"

namespace setup {

// Runs $DORVAN$ on the product directory and goes by its exit code. 3 ends the run as installed,
// with no offer to reboot; 4 returns, so that dos_main goes on to offer_reboot; any other code, or
// a program that didn't start, is ERROR_PATH.
void revise_path() {
    winkit::Window complete;
    open_or_fail(complete, window_spec(11, 25, 13, 55, 0x4E, 0x4F));
    complete.put_centred(0, "Installation complete!", 0x4E);
    bios::delay_ms(3000);

    int exit_code = -1;
    const int rc = quietly(
        [&] { return dos::exec(run.target + "\\$DORVAN$.EXE", " " + run.target + " ! $", exit_code); });
    complete.close();
    if (rc == dos::OK && exit_code == 3) end_with(END_INSTALLED);
    if (rc != dos::OK || exit_code != 4) fail_with(ERROR_PATH);
}

// Takes Y to two questions before it reboots. Any other answer ends with the reminder to reboot
// later and exit code 0, as the installation itself is complete.
void offer_reboot() {
    winkit::Window w;
    open_or_fail(w, window_spec(8, 18, 13, 61, 0x1F, 0x1F));
    w.title("[ Authorize Reboot ]", winkit::Place::left, 0x1B);
    winkit::show_cursor();
    w.write("\n   Your PATH statement has been revised.\n       Reboot now to activate it? ", 0x1F);
    winkit::discard_typed_keys();
    if (winkit::ask_key(w, "YN", 'N', 0x1E, 'N') != 'Y') end_with(END_REBOOT_LATER);

    w.title("[ Verify Reboot ]", winkit::Place::left, 0x1F);
    w.at(1, 1);
    w.write("    ANY WORK NOT SAVED WILL BE LOST!   \n", 0x9E);
    w.write(" ARE YOU CERTAIN IT IS O.K. TO PROCEED? ", 0x1E);
    winkit::discard_typed_keys();
    if (winkit::ask_key(w, "YN", 'N', 0x1F, 'N') != 'Y') end_with(END_REBOOT_LATER);

    winkit::hide_cursor();
    // Asked only when SETUP was started from drive A:.
    if (run.source[0] == 'A') {
        w.title("[ Prepare To Reboot ]", winkit::Place::left, 0x1F);
        w.put_centred(1, "If you have not done so, please remove", 0x1B);
        // The blanks on both sides wipe out the question that stood in this row.
        w.put_centred(2, "     the Demo Disk from Drive A: now.    ", 0x1B);
        w.border_text(10, " Press any key when ready ", 0x9E);
        winkit::wait_any_key();
    }
    // DOS writes its buffers; $REBOOT$ takes SETUP's place and does not come back.
    dos::disk_reset();
    dos::exec_replace(run.target + "\\$REBOOT$.EXE", " *W");
    // Reached only when $REBOOT$ could not be started.
    fail_with(ERROR_REBOOT);
}

}  // namespace setup
