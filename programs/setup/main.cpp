// SETUP: the installer of Orvale DOS (see setup.h and README.md).
//
//   SETUP [-bcm]...        options: b BIOS writes, c snow-free CGA writes, m monochrome
#include <cctype>
#include <string>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/paths.h"
#include "programs/setup/setup.h"

namespace setup {

Run run;

bool on_ctrl_break() {
    if (run.copying) run.broken = true;
    return true;
}

namespace {

// Every argument is "-" or "/" and one or more of the letters b, c and m. The screen
// is written through the kit in every case, so b and c change nothing here; m turns
// on the kit's monochrome attributes.
void read_options(int argc, char* argv[]) {
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/')) fail_with(ERROR_PARAMETERS);
        for (size_t k = 1; k < arg.size(); k++) {
            const int letter = std::tolower(static_cast<unsigned char>(arg[k]));
            if (letter == 'm')
                winkit::set_monochrome(true);
            else if (letter != 'b' && letter != 'c')
                fail_with(ERROR_PARAMETERS);
        }
    }
}

}  // namespace

}  // namespace setup

int dos_main(int argc, char* argv[]) {
    using namespace setup;
    dos::set_critical_handler(support::critical_error_fail);
    dos::set_break_handler(on_ctrl_break);
    support::find_own_directory(dos::program_path());
    run.source = support::own_directory();

    winkit::init();
    run.saved = winkit::save_screen();
    read_options(argc, argv);

    draw_scene();
    main_menu();
    welcome();
    find_drives();
    choose_drive();
    install_files();
    place_lexicon();
    revise_path();
    offer_reboot();
    return 0;  // offer_reboot always ends the run
}
