// BLANK.EXE, a test-only DOS program: blanks the screen in light grey on black and puts
// the cursor home, so that the next run of a test starts on a clean screen (the screen
// carries over from one run to the next, as on a real PC).
#include "interface/bios/bios.h"
#include "interface/crt/crt.h"

int dos_main(int, char*[]) {
    bios::scroll_up(0, 0, bios::kRows - 1, bios::kCols - 1, 0, 0x07);
    bios::set_cursor(0, 0);
    bios::video_changed();
    return 0;
}
