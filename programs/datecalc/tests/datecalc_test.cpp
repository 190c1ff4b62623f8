// datecalc as a user sees it: the sentence, its colour and the exit code, on machines
// with fixed clocks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

// Runs the program on simulated machines whose clock the test sets, then reads back the screen,
// the cursor and the exit code. A table of hand-written sentences covers the wording and the
// calendar's awkward days, and smaller tests cover the monochrome colour and the refused
// arguments. The last test works out its expected sentences with std::chrono, so the program's own
// day-number arithmetic is checked against an independent calendar.
const char* const kDatecalc = "C:\\ORVALDOS\\DATECALC.EXE";

// Builds a new machine for each call, so the sentence can be expected on row 1. The time of day is
// fixed at 10:30, well away from midnight.
harness::Result run_on(const std::string& date, const std::vector<std::string>& args, bool mono = false) {
    harness::Machine m;
    m.install();
    m.clock(date + " 10:30:00");
    if (mono) m.mono();
    return m.run_args(kDatecalc, args);
}

struct Case {
    const char* date;
    std::vector<std::string> args;
    const char* sentence;
};

TEST(Datecalc, Sentences) {
    // 2100 divides by 100 but not by 400, so February 28 is followed by March 1, while 2000
    // divides by 400 and has a February 29. "X" holds no digits and reads as 0, giving today's
    // sentence; "7X" stops at the letter and reads as 7.
    const Case cases[] = {
        // The example: Tuesday, March 8, 1994.
        {"1994-03-08", {"3", "5", "$"}, "Friday will be 3 days from today, March 11, 1994."},
        {"1994-06-15", {"0", "3", "$"}, "Today is Wednesday, June 15, 1994."},
        {"1994-01-01", {"-1", "$"}, "Yesterday was Friday, December 31, 1993."},
        {"1996-02-28", {"1", "$"}, "Tomorrow will be Thursday, February 29, 1996."},
        {"1994-02-28", {"1", "$"}, "Tomorrow will be Tuesday, March 1, 1994."},
        {"2100-02-28", {"1", "$"}, "Tomorrow will be Monday, March 1, 2100."},
        {"2000-02-28", {"1", "$"}, "Tomorrow will be Tuesday, February 29, 2000."},
        {"1999-12-31", {"1", "$"}, "Tomorrow will be Saturday, January 1, 2000."},
        // The sentence names the target's own weekday, whatever W says or when it is
        // missing (the marker then stands in its place).
        {"1994-06-15", {"-2", "$MARK"}, "Monday was 2 days ago, June 13, 1994."},
        {"2027-01-03", {"10", "6", "$"}, "Wednesday will be 10 days from today, January 13, 2027."},
        {"2027-01-03", {"10", "$"}, "Wednesday will be 10 days from today, January 13, 2027."},
        {"1994-06-15", {"-5", "4", "$"}, "Friday was 5 days ago, June 10, 1994."},
        {"1994-06-15", {"+3", "6", "$"}, "Saturday will be 3 days from today, June 18, 1994."},
        {"1994-06-15", {"X", "2", "$"}, "Today is Wednesday, June 15, 1994."},
        {"1994-06-15", {"7X", "3", "$"}, "Wednesday will be 7 days from today, June 22, 1994."},
        // 365 days across February 29 is one calendar day short of a year.
        {"1995-06-15", {"365", "5", "$"}, "Friday will be 365 days from today, June 14, 1996."},
        {"1994-06-15", {"-400", "2", "$"}, "Tuesday was 400 days ago, May 11, 1993."},
        // Weekday numbers outside 0 to 6 too.
        {"1994-06-15", {"5", "7", "$"}, "Monday will be 5 days from today, June 20, 1994."},
        {"1994-06-15", {"-3", "-1", "$"}, "Sunday was 3 days ago, June 12, 1994."},
        {"1994-06-15", {"2", "99999999999", "$"}, "Friday will be 2 days from today, June 17, 1994."},
        {"1994-06-15", {"32767", "1", "$"}, "Wednesday will be 32767 days from today, March 1, 2084."},
        {"1994-06-15", {"-32768", "1", "$"}, "Tuesday was 32768 days ago, September 27, 1904."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.sentence);
        const harness::Result r = run_on(c.date, c.args);
        EXPECT_EQ(r.exit_code, 0);
        // 0x0B is 11, the colour value of the profile's key role, which print_sentence sets before
        // it prints anything.
        harness::expect_row(r, 1, {{c.sentence, 0x0B}});
        // The sentence ends in "\n\r", which leaves the cursor at the start of the next row.
        EXPECT_EQ(r.cursor.row, 2);
        EXPECT_EQ(r.cursor.column, 1);
    }
}

TEST(Datecalc, MonochromeKeyColour) {
    const harness::Result r = run_on("1994-06-15", {"0", "$"}, true);
    // On a monochrome machine the key role takes its second value, 15 (0x0F).
    harness::expect_row(r, 1, {{"Today is Wednesday, June 15, 1994.", 0x0F}});
}

TEST(Datecalc, IllegalArguments) {
    // With "$" alone nothing is left once the marker is taken off; 40000 lies above the highest
    // offset, 32767, and -32769 is one below the lowest.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"$"}, std::vector<std::string>{"40000", "1", "$"},
          std::vector<std::string>{"-32769", "$"}}) {
        const harness::Result r = run_on("1994-06-15", args);
        EXPECT_EQ(r.exit_code, 1);
        // 0x0E is 14, the profile's item role, which illegal_arguments prints in.
        harness::expect_row(r, 1, {{"Illegal arguments specified.", 0x0E}});
        EXPECT_EQ(r.cursor.row, 2);
    }
}

// The sentence against the standard library's calendar, over offsets in both directions
// from dates around leap days and century ends.
TEST(Datecalc, AgreesWithStandardCalendar) {
    using namespace std::chrono;
    // The names are spelled out again here, so a wrong entry in the program's own tables makes the
    // comparison fail.
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    const year_month_day starts[] = {1996y / February / 29, 1999y / December / 31, 2000y / March / 1,
                                     2099y / March / 1};
    // Offsets -1, 0 and 1 are left out because their sentences are worded differently. The others
    // include both ends of the accepted range and steps around whole years: from February 29,
    // 1996, 365 days lead to February 28, 1997, and 366 to March 1.
    const int offsets[] = {-32768, -29220, -20001, -1461, -366, -365,  -60,   -2,
                           2,      59,     365,    366,   1460, 10000, 25000, 32767};
    for (const year_month_day& start : starts) {
        harness::Machine m;
        m.install();
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(start.year()),
                      static_cast<unsigned>(start.month()), static_cast<unsigned>(start.day()));
        m.clock(std::string(date) + " 08:00:00");
        for (int offset : offsets) {
            const year_month_day target{sys_days{start} + days{offset}};
            // c_encoding counts from Sunday as 0, the order of kDays.
            const unsigned day_of_week = std::chrono::weekday{sys_days{target}}.c_encoding();
            char expected[128];
            const char* month = kMonths[static_cast<unsigned>(target.month()) - 1];
            if (offset < 0)
                std::snprintf(expected, sizeof expected, "%s was %d days ago, %s %u, %d.", kDays[day_of_week],
                              -offset, month, static_cast<unsigned>(target.day()),
                              static_cast<int>(target.year()));
            else
                std::snprintf(expected, sizeof expected, "%s will be %d days from today, %s %u, %d.",
                              kDays[day_of_week], offset, month, static_cast<unsigned>(target.day()),
                              static_cast<int>(target.year()));
            const harness::Result r = m.run_args(kDatecalc, {std::to_string(offset), "0", "$"});
            ASSERT_EQ(r.exit_code, 0) << date << " " << offset;
            // One machine serves the sixteen offsets of a start date, so the sentence is looked
            // for in the row above the cursor and not at a fixed row.
            EXPECT_EQ(r.row(r.cursor.row - 1), expected) << date << " " << offset;
        }
    }
}

}  // namespace
