// Gregorian calendar arithmetic over day numbers.
#include "programs/datecalc/calendar.h"

namespace datecalc {

namespace {

// Days in the years before `year` (year 1 starts at 0).
long days_before_year(int year) {
    const long y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

}  // namespace

bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int month_length(int year, int month) {
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year)) return 29;
    return kLengths[month - 1];
}

long day_number(const CalendarDate& date) {
    long days = days_before_year(date.year);
    for (int m = 1; m < date.month; ++m) days += month_length(date.year, m);
    return days + date.day;
}

CalendarDate date_of(long number) {
    // An estimate from the mean Gregorian year (146097 days in 400 years), then
    // corrected by whole years either way.
    int year = static_cast<int>(number * 400 / 146097) + 1;
    while (year > 1 && days_before_year(year) >= number) --year;
    while (days_before_year(year + 1) < number) ++year;
    long day = number - days_before_year(year);
    int month = 1;
    while (day > month_length(year, month)) {
        day -= month_length(year, month);
        ++month;
    }
    return {year, month, static_cast<int>(day)};
}

int weekday_of(long number) {
    // Day 1, January 1 of year 1, was a Monday in the Gregorian reckoning.
    return static_cast<int>(number % 7);
}

}  // namespace datecalc
