// CMDLINE.EXE (no arguments): the editing window, then the interpreter with the words
// of the accepted request.
#include <cstdint>
#include <memory>
#include <new>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "interface/winkit/winkit.h"
#include "libraries/support/disk_errors.h"
#include "libraries/support/paths.h"
#include "programs/cmdline/cmdline.h"

namespace cmdline {

Run run;

namespace {

constexpr uint16_t kNumLock = 0x0020;

// Puts back what the editor changed before it ends or hands over: the keyboard flags,
// the screen and the cursor.
void restore_machine() {
    bios::set_keyboard_flags(run.saved_flags);
    winkit::shutdown();
    winkit::restore_screen(run.saved_screen);
}

}  // namespace

}  // namespace cmdline

int dos_main(int, char* argv[]) {
    using namespace cmdline;
    winkit::init();
    // Without memory for the saved screen the editor could not put the screen back:
    // it does not start. The allocation is checked, as no exception is thrown.
    if (!std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[2 * bios::kRows * bios::kCols])) return 3;
    run.saved_screen = winkit::save_screen();
    dos::set_critical_handler(support::critical_error_fail);
    support::find_own_directory(argv[0]);
    run.program_dir = support::own_directory();
    read_history();

    run.saved_flags = bios::keyboard_flags();
    if (run.saved_flags & kNumLock) bios::set_keyboard_flags(run.saved_flags & ~kNumLock);
    EditEnd end = edit_request();
    restore_machine();
    if (end == EditEnd::no_window) return 1;
    if (end == EditEnd::escaped) return 0;

    std::vector<std::string> words = request_words(run.entries[static_cast<std::size_t>(run.current)]);
    if (words.empty()) return 0;
    start_interpreter(words);
    dos::write_string("Cannot execute main file.\r\n");
    return 1;
}
