// Dates and times: the machine's clock (INT 21h/2Ah, 2Ch), the DOS version (30h) and
// the packed date and time words of directory entries, in local time (packed as
// virtual_pc/machine/dos_time.h says).
#include <ctime>

#include "interface/bios/bios.h"
#include "virtual_pc/dos/internal.h"
#include "virtual_pc/machine/dos_time.h"

namespace dos::detail {

void pack_time(time_t t, uint16_t& time, uint16_t& date) {
    // Files of a directory are often of the same second: the last answer of this
    // thread is given again (the host's time zone does not change while a program runs,
    // so the same second always packs alike), which spares the C library's time-zone
    // lock that the threads reading a directory would otherwise take turns at.
    thread_local time_t last = 0;
    thread_local uint16_t last_time = 0, last_date = 0;
    thread_local bool have_last = false;
    if (!have_last || t != last) {
        machine::pack_dos_time(t, last_time, last_date);
        last = t;
        have_last = true;
    }
    time = last_time;
    date = last_date;
}

int64_t now_ms() { return bios::now_ms(); }

namespace {
struct tm local_now(int& hundredths) {
    int64_t ms = now_ms();
    time_t t = static_cast<time_t>(ms / 1000);
    hundredths = static_cast<int>((ms % 1000) / 10);
    struct tm tm {};
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

}  // namespace dos::detail

namespace dos {

Date get_date() {
    detail::ServiceEntry entry;
    int h;
    struct tm tm = detail::local_now(h);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

Time get_time() {
    detail::ServiceEntry entry;
    int h;
    struct tm tm = detail::local_now(h);
    return Time{tm.tm_hour, tm.tm_min, tm.tm_sec, h};
}

void get_version(int& major, int& minor) {
    detail::ServiceEntry entry;
    major = detail::config().dos_major;
    minor = detail::config().dos_minor;
}

}  // namespace dos
