// Month and weekday names.
#include "programs/datecalc/names.h"

#include <array>

namespace datecalc {

namespace {

// Maps numbers to English names through two constant tables, whose order is the numbering itself:
// months count from 1 and are shifted down by one, weekdays count from 0 and index directly.
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

}  // namespace

// Month 0 becomes a huge index after the cast, so at() throws for it just as for 13.
std::string_view month_name(int month) { return kMonths.at(static_cast<std::size_t>(month - 1)); }

std::string_view weekday_name(int weekday) { return kWeekdays.at(static_cast<std::size_t>(weekday)); }

}  // namespace datecalc
