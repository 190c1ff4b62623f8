// The two ways a run ends without a reboot: the end window with its message (exit code
// 0) and the error window with the error's message (exit code 1). Both put the screen
// and the cursor back as they were when SETUP started.
#include <string>
#include <string_view>

#include "interface/dos/dos.h"
#include "programs/setup/setup.h"

namespace setup {

namespace {

// fail_with finds an entry by its number, not by its place in the table. The leading blanks set
// the text in the window, since the lines are written as they stand.
struct ErrorText {
    int number;
    std::string_view first;
    std::string_view second;
};

constexpr ErrorText kErrors[] = {
    {1, "               Error #1 - Problem opening text windows.", ""},
    {2, "             No drives were located with sufficient space.",
     "            Please free space before trying install again."},
    {3, "                  Problem encountered copying files.",
     "            Please check that target drive has space free."},
    {4, "             Problem encountered modifying PATH statement.",
     "          Please add target directory to your PATH statement."},
    {5, "                   Unable to modify PATH statement.",
     "                        Please do so manually."},
    {6, "                       Unable to reboot your PC.", "                        Please do so manually."},
    {7, "              Insufficient memory currently available.",
     "             Please retry when more memory is available."},
    {8, "                    Illegal parameters specified.",
     "           Please try running SETUP without any arguments. "},
    {9, "                  Problem encountered reading files.",
     "           This Program Disk appears to have damaged files."},
    {10, "            Problem encountered creating target directory.",
     "           Please reinstall to a different target drive."},
    {11, "               Installation interrupted by Ctrl-Break.",
     "            Run SETUP again to complete the installation."},
};

std::string_view end_text(EndMessage message) {
    switch (message) {
        case END_NOT_INSTALLED: return "Orvale DOS DEMO cannot be used until fully installed!";
        case END_REBOOT_LATER: return "Before using Orvale DOS, you must REBOOT to activate new PATH.";
        case END_INSTALLED: return "The Orvale DOS DEMO has been installed!";
    }
    // Reached only by a value outside the three cases; the end window then opens with no message.
    return "";
}

// The last step of both endings. It needs run.saved, so the screen must have been saved before
// anything can fail; dos_main does that ahead of reading the options.
[[noreturn]] void leave(int exit_code) {
    winkit::close_all_windows();
    winkit::restore_screen(run.saved);
    winkit::show_cursor();
    dos::exit(exit_code);
}

}  // namespace

// The corners count as part of the window: 0, 0, 23, 79 covers 24 rows of 80 columns.
winkit::WindowSpec window_spec(int top, int left, int bottom, int right, uint8_t border, uint8_t interior,
                               bool shadow, winkit::Border kind) {
    winkit::WindowSpec s;
    s.top = top;
    s.left = left;
    s.bottom = bottom;
    s.right = right;
    s.border = kind;
    s.border_attr = border;
    s.interior_attr = interior;
    s.shadow = shadow;
    return s;
}

// Callers can use the window without a check, because a failed open ends the program here.
void open_or_fail(winkit::Window& window, const winkit::WindowSpec& spec) {
    if (!window.open(spec)) fail_with(ERROR_WINDOW);
}

// The exit code is 0 for all three messages, even when nothing was installed. If the window can't
// be opened, the run ends through fail_with and exit code 1 instead.
void end_with(EndMessage message) {
    winkit::hide_cursor();  // no cursor blinks after the message
    winkit::Window w;
    open_or_fail(w, window_spec(10, 5, 14, 75, 0x6F, 0x6F));
    w.border_text(25, " Press any key to exit ", 0xEA);
    w.put_centred(1, end_text(message), 0x6F);
    // Keys typed ahead would otherwise close the window before the message could be read.
    winkit::discard_typed_keys();
    winkit::wait_any_key();
    w.close();
    leave(0);
}

void fail_with(ErrorNumber error) {
    winkit::hide_cursor();
    winkit::Window w;
    // Opened directly, not through open_or_fail, which would call fail_with again and go round
    // without end. If there is no window, the message is skipped and the exit code alone tells of
    // the error.
    if (w.open(window_spec(10, 5, 16, 75, 0x14, 0x1F))) {
        w.title("[ Error Encountered ]", winkit::Place::left, 0x1A);
        for (const ErrorText& e : kErrors) {
            // An error without an entry in the table still gets the support line below and exit
            // code 1.
            if (e.number != error) continue;
            w.write("\n" + std::string(e.first) + "\n" + std::string(e.second), 0x1F);
        }
        w.write("\n    See documentation or contact technical support for assistance.\n", 0x13);
        w.border_text(25, " Press any key to exit ", 0x9A);
        winkit::discard_typed_keys();
        winkit::wait_any_key();
        w.close();
    }
    leave(1);
}

}  // namespace setup
