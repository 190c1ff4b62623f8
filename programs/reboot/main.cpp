// $REBOOT$: restarts the machine.
//
//   $REBOOT$.EXE ?     asks twice, then a warm reboot on two Yes answers
//   $REBOOT$.EXE *W    warm reboot at once (the BIOS skips its memory test)
//   $REBOOT$.EXE *C    cold reboot at once
//
// Exactly one argument; the letter after "*" may be in either case, and characters
// after it (or after "?") are ignored. DOS writes its disk buffers before the restart.
// Exit code 0 after "Nothing done.", 1 after an argument error; a reboot does not
// come back.
#include <cctype>
#include <cstdint>
#include <string>

#include "interface/bios/bios.h"
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "libraries/support/prompts.h"
#include "programs/reboot/profile.h"

namespace {

// The word at 0040:0072 that tells the BIOS start-up how the restart was asked for.
constexpr uint16_t kWarmStart = 0x1234;
constexpr uint16_t kColdStart = 0x0000;

enum class Restart { ask, warm, cold };

[[noreturn]] void refuse(const char* message) {
    support::print_in(support::colour_error(), message);
    support::finish(1);
}

Restart read_argument(int argc, char* argv[]) {
    if (argc != 2) refuse("Illegal arguments specified.\n\r");
    const std::string argument = argv[1];
    if (!argument.empty() && argument[0] == '?') return Restart::ask;
    if (!argument.empty() && argument[0] == '*' && argument.size() > 1) {
        const int letter = std::toupper(static_cast<unsigned char>(argument[1]));
        if (letter == 'W') return Restart::warm;
        if (letter == 'C') return Restart::cold;
    }
    refuse("Unrecognized argument specified.\n\r");
}

// The two questions; returns only after two Yes answers.
void confirm() {
    const int blinking_key = support::colour_key() + 128;
    support::print_in(support::colour_item(), "Do you really want to REBOOT now -");
    support::print_in(support::colour_key(), " all work NOT saved will be ");
    support::print_in(blinking_key, "LOST ");
    int answer = reboot::ask_yes_no();
    support::clear_status_line();
    if (answer == 'Y') {
        support::print_in(blinking_key, "ARE YOU SURE ");
        answer = reboot::ask_yes_no();
        support::clear_status_line();
    }
    if (answer != 'Y') {
        support::print_in(support::colour_text(), "Nothing done.\n\r");
        support::finish(0);
    }
}

[[noreturn]] void restart(uint16_t flag) {
    dos::disk_reset();
    bios::poke(bios::bda::kResetFlag, static_cast<uint8_t>(flag & 0xFF));
    bios::poke(bios::bda::kResetFlag + 1, static_cast<uint8_t>(flag >> 8));
    bios::reset();  // the jump to FFFF:0000 does not come back
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    support::set_profile(reboot::kProfile);
    const Restart how = read_argument(argc, argv);
    if (how == Restart::ask) confirm();
    restart(how == Restart::cold ? kColdStart : kWarmStart);
}
