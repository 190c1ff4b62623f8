// Dates and times: the machine's clock (INT 21h/2Ah-2Dh), the DOS version (30h) and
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

// Moves the clock to the local time `tm` gives (the milliseconds of the second kept as
// `ms_of_second`): the difference goes into the state's clock offset, which every clock
// kind adds, so a fixed clock moves too.
void move_clock_to(struct tm tm, int ms_of_second) {
    tm.tm_isdst = -1;
    time_t target = mktime(&tm);
    int64_t target_ms = static_cast<int64_t>(target) * 1000 + ms_of_second;
    state().virtual_ms += target_ms - now_ms();
}

bool valid_date(int year, int month, int day) {
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) return false;
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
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

bool set_date(int year, int month, int day) {
    detail::ServiceEntry entry;
    if (!detail::valid_date(year, month, day)) return false;
    int h;
    struct tm tm = detail::local_now(h);
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    detail::move_clock_to(tm, h * 10);
    return true;
}

bool set_time(int hour, int minute, int second, int hundredths) {
    detail::ServiceEntry entry;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || hundredths < 0 ||
        hundredths > 99)
        return false;
    int h;
    struct tm tm = detail::local_now(h);
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    detail::move_clock_to(tm, hundredths * 10);
    return true;
}

void get_version(int& major, int& minor) {
    detail::ServiceEntry entry;
    major = detail::config().dos_major;
    minor = detail::config().dos_minor;
}

}  // namespace dos
