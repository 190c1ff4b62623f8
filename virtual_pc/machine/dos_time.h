// DOS's packed date and time words, as directory entries and archive members hold them,
// for host times in local time:
//   time  bits 15-11 hour, 10-5 minute, 4-0 seconds / 2
//   date  bits 15-9 year - 1980, 8-5 month, 4-0 day
#pragma once

#include <cstdint>
#include <ctime>

namespace machine {

// The words of host time `t`. DOS dates run from 1980 to 2107: an earlier time (or one
// the host cannot break into local parts) packs as 1980-01-01 00:00:00, a later one as
// the last time DOS holds, 2107-12-31 23:59:58.
void pack_dos_time(std::time_t t, uint16_t& time, uint16_t& date);

// The host time of the words; false for a date or time DOS could not hold (month 13,
// February 30th, minute 60, ...) or the host cannot represent.
bool unpack_dos_time(uint16_t time, uint16_t date, std::time_t& out);

}  // namespace machine
