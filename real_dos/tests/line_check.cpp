// LINECHK.EXE: DOS's line input (INT 21h/0Ah through dos::read_line) with breaks, on a
// real DOS, for the keys a case types. A break handler lets the program go on and
// counts the breaks. The first line goes on after a break (it starts again on the new
// row), the second ends at one (end_at_break). After each it writes, on a row of its
// own, what it got:
//
//   LINE [text] BREAKS n        or        ENDED BREAKS n
#include <cstdio>

#include "interface/dos/dos.h"

namespace {

int breaks = 0;

bool go_on() {
    ++breaks;
    return true;
}

void report(const dos::LineBuffer& line, bool ended) {
    char text[120];
    if (ended)
        std::snprintf(text, sizeof text, "\r\nENDED BREAKS %d\r\n", breaks);
    else
        std::snprintf(text, sizeof text, "\r\nLINE [%s] BREAKS %d\r\n", line.text.c_str(), breaks);
    dos::write_string(text);
}

}  // namespace

int dos_main(int, char*[]) {
    dos::set_break_handler(go_on);
    dos::LineBuffer line;
    line.max = 20;
    report(line, !dos::read_line(line));
    dos::LineBuffer ending;
    ending.max = 20;
    ending.end_at_break = true;
    report(ending, !dos::read_line(ending));
    return 0;
}
