// Dates and times: the machine's clock (INT 21h/2Ah, 2Ch), the DOS version (30h) and
// the packed date and time words of directory entries, in local time.
#include <ctime>

#include "platform/bios/bios.h"
#include "platform/dos/internal.h"
#include "platform/machine/host_file.h"

namespace dos::detail {

namespace {

void pack_local_time(time_t t, uint16_t& time, uint16_t& date) {
    struct tm tm {};
    if (!localtime_r(&t, &tm)) {
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    // DOS dates run from 1980 to 2107; the host may hold any time.
    if (tm.tm_year < 80) {
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    if (tm.tm_year > 207) {
        time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
        date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
        return;
    }
    time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    date = static_cast<uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

}  // namespace

void pack_time(time_t t, uint16_t& time, uint16_t& date) {
    // Files of a directory are often of the same second: the last answer of this
    // thread is given again (the host's time zone does not change while a program runs,
    // so the same second always packs alike), which spares the C library's time-zone
    // lock that the threads reading a directory would otherwise take turns at.
    thread_local time_t last = 0;
    thread_local uint16_t last_time = 0, last_date = 0;
    thread_local bool have_last = false;
    if (!have_last || t != last) {
        pack_local_time(t, last_time, last_date);
        last = t;
        have_last = true;
    }
    time = last_time;
    date = last_date;
}

bool unpack_time(uint16_t time, uint16_t date, time_t& out) {
    int year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
    int hour = time >> 11, minute = (time >> 5) & 63, second = (time & 31) * 2;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    out = machine::local_time(year, month, day, hour, minute, second);
    return out != static_cast<time_t>(-1);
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
