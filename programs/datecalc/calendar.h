// Gregorian calendar arithmetic: dates as day numbers, so that moving a date by any
// number of days crosses months, years and centuries correctly.
//
//   long n = day_number({1994, 3, 8}) + 3;   // three days later
//   CalendarDate d = date_of(n);             // 1994-03-11
//   int w = weekday_of(n);                   // 5 (Friday)
#pragma once

namespace datecalc {

struct CalendarDate {
    int year;  // 1 and later
    int month;  // 1 to 12
    int day;  // 1 to the month's length
};

bool is_leap_year(int year);
int month_length(int year, int month);

// Days counted from January 1 of year 1 (day 1) in the Gregorian calendar.
long day_number(const CalendarDate& date);
// The date of a day number (1 or more).
CalendarDate date_of(long number);
// 0 = Sunday to 6 = Saturday.
int weekday_of(long number);

}  // namespace datecalc
