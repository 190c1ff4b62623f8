// getch, kbhit and ungetch as the C runtime gave them.
#include "interface/crt/crt.h"
#include "interface/dos/dos.h"

namespace crt {
namespace {

int g_pushed = -1;

}  // namespace

int getch() {
    if (g_pushed >= 0) {
        int c = g_pushed;
        g_pushed = -1;
        return c;
    }
    return dos::read_char_noecho(true);
}

bool kbhit() { return g_pushed >= 0 || dos::char_ready(); }

void ungetch(int ch) { g_pushed = ch & 0xFF; }

}  // namespace crt
