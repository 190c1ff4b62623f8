// Date, time and version (INT 21h/2Ah-2Dh, 30h).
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

// DOS refuses a date or time that does not exist (AL = FFh). It is checked here first:
// no value is then cut to the register's byte into one that DOS would take, and DOSBox,
// which takes 29 February of every year, refuses what DOS does.
bool set_date(int year, int month, int day) {
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return false;
    if (month == 2 && day == 29 && year % 4 != 0) return false;  // 2000 was a leap year
    detail::Regs r;
    r.eax = 0x2B00;
    r.ecx = static_cast<uint32_t>(year);
    r.edx = static_cast<uint32_t>(month << 8 | day);
    detail::call(r);
    return r.al() == 0;
}

bool set_time(int hour, int minute, int second, int hundredths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || hundredths < 0 ||
        hundredths > 99)
        return false;
    detail::Regs r;
    r.eax = 0x2D00;
    r.ecx = static_cast<uint32_t>(hour << 8 | minute);
    r.edx = static_cast<uint32_t>(second << 8 | hundredths);
    detail::call(r);
    return r.al() == 0;
}

void get_version(int& major, int& minor) {
    detail::Regs r;
    r.eax = 0x3000;
    detail::call(r);
    major = r.al();
    minor = r.ah();
}

}  // namespace dos
