// Date, time and version (INT 21h/2Ah, 2Ch, 30h).
#include "real_dos/dos/internal.h"

namespace dos {

Date get_date() {
    detail::Regs r;
    r.eax = 0x2A00;
    detail::call(r);
    return Date{r.cx(), r.dx() >> 8, r.dx() & 0xFF, r.al()};
}

Time get_time() {
    detail::Regs r;
    r.eax = 0x2C00;
    detail::call(r);
    return Time{r.cx() >> 8, r.cx() & 0xFF, r.dx() >> 8, r.dx() & 0xFF};
}

void get_version(int& major, int& minor) {
    detail::Regs r;
    r.eax = 0x3000;
    detail::call(r);
    major = r.al();
    minor = r.ah();
}

}  // namespace dos
