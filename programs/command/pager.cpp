// Output a screenful at a time, for DIR /P and HELP: after 23 lines DOS's "Press any key
// to continue . . ." and a key.
#include "interface/dos/dos.h"
#include "programs/command/shell.h"

namespace command {

void Pager::line(std::string_view text) {
    println(text);
    if (!pause) return;
    if (++lines >= kPageLines) {
        wait_for_key();
        lines = 0;
    }
}

}  // namespace command
