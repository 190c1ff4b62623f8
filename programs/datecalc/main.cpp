// datecalc: today's date, yesterday's, tomorrow's, or the date some days away, as one
// sentence.
//
//   DATECALC.EXE N [W] $marker
//
// N is the day offset from today (a signed 16-bit number; negative is the past). W, a
// weekday number (0 = Sunday to 6 = Saturday), is taken for the interpreter's sake and
// has no effect: every sentence names the weekday of the date it names. The last
// argument must begin with "$"; without it the program ends at once with exit code 0
// and prints nothing.
//
// Choices of this program:
// - A weekday other than the target's own would make the sentence false ("Saturday
//   will be 10 days from today, January 13, 2027", a Wednesday), so the sentence names
//   the target's weekday whatever W says.
// - An offset outside -32768 to 32767 does not fit the day offset: it is refused with
//   "Illegal arguments specified." and exit code 1, rather than wrapped round into a
//   date nobody asked for.
#include <string>
#include <vector>

#include "interface/crt/crt.h"
#include "interface/dos/dos.h"
#include "libraries/support/colour_roles.h"
#include "libraries/support/console.h"
#include "libraries/support/finish.h"
#include "programs/datecalc/arguments.h"
#include "programs/datecalc/calendar.h"
#include "programs/datecalc/names.h"
#include "programs/datecalc/profile.h"

namespace {

constexpr long kMinOffset = -32768;
constexpr long kMaxOffset = 32767;

struct Run {
    long today = 0;  // day number of the DOS date
    int today_weekday = 0;
    long offset = 0;  // N
};
Run run;

[[noreturn]] void illegal_arguments() {
    support::print_in(support::colour_item(), "Illegal arguments specified.\n\r");
    support::finish(1);
}

// The date part of every sentence: "March 11, 1994.\n\r".
void print_date(long number) {
    const datecalc::CalendarDate date = datecalc::date_of(number);
    const std::string month(datecalc::month_name(date.month));
    support::print("%s %d, %d.\n\r", month.c_str(), date.day, date.year);
}

void print_sentence() {
    const long target = run.today + run.offset;
    const std::string target_weekday(datecalc::weekday_name(datecalc::weekday_of(target)));
    support::set_foreground(support::colour_key());
    if (run.offset == 0) {
        const std::string today_name(datecalc::weekday_name(run.today_weekday));
        support::print("Today is %s, ", today_name.c_str());
        print_date(run.today);
    } else if (run.offset == -1) {
        support::print("Yesterday was %s, ", target_weekday.c_str());
        print_date(target);
    } else if (run.offset == 1) {
        support::print("Tomorrow will be %s, ", target_weekday.c_str());
        print_date(target);
    } else if (run.offset < -1) {
        support::print("%s ", target_weekday.c_str());
        support::print("was %ld days ago, ", -run.offset);
        print_date(target);
    } else {
        support::print("%s", target_weekday.c_str());
        support::print(" will be %ld days from today, ", run.offset);
        print_date(target);
    }
}

}  // namespace

int dos_main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args.back().empty() || args.back()[0] != '$') support::finish(0);
    args.pop_back();

    support::set_profile(datecalc::kProfile);
    if (args.empty()) illegal_arguments();

    const dos::Date today = dos::get_date();
    run.today = datecalc::day_number({today.year, today.month, today.day});
    // DOS's own weekday names today; the calendar's stands in should DOS give none.
    run.today_weekday =
        today.weekday >= 0 && today.weekday <= 6 ? today.weekday : datecalc::weekday_of(run.today);
    run.offset = datecalc::read_number(args[0]);
    if (run.offset < kMinOffset || run.offset > kMaxOffset) illegal_arguments();

    print_sentence();
    support::finish(0);
}
