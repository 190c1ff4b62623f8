// The month and weekday names of the sentences.
#pragma once

#include <string_view>

namespace datecalc {

// Month 1 to 12.
std::string_view month_name(int month);
// Weekday 0 (Sunday) to 6 (Saturday).
std::string_view weekday_name(int weekday);

}  // namespace datecalc
