// Days named in a request: today, yesterday, tomorrow, "10 days from now", "in two
// weeks", "3 days ago", "next Friday", "last Monday", "June 20, 1994", "6/20/94". The
// answer is the number of days from today; the tokens of the expression are marked used.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "programs/interpreter/tokens.h"

namespace interpreter {

struct DayFound {
    long offset = 0;  // days from today, negative in the past
    std::string error;  // set when the words name a day that does not exist
};

// The first day expression among the tokens, if any.
std::optional<DayFound> find_day(std::vector<Token>& tokens, std::chrono::year_month_day today);

// "June 15, 1994".
std::string date_text(std::chrono::year_month_day date);
// Weekday of a date: 0 = Sunday.
int weekday_of(std::chrono::year_month_day date);
// The date some days from another.
std::chrono::year_month_day add_days(std::chrono::year_month_day date, long days);

}  // namespace interpreter
