// DOS's packed date and time words and host times.
#include "virtual_pc/machine/dos_time.h"

#include "virtual_pc/machine/host_file.h"

namespace machine {

void pack_dos_time(std::time_t t, uint16_t& time, uint16_t& date) {
    struct tm tm {};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80) {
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

bool unpack_dos_time(uint16_t time, uint16_t date, std::time_t& out) {
    int year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
    int hour = time >> 11, minute = (time >> 5) & 63, second = (time & 31) * 2;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    out = local_time(year, month, day, hour, minute, second);
    return out != static_cast<std::time_t>(-1);
}

}  // namespace machine
