// Number text: decimal with a comma before every group of three digits counted from
// the right ("1,234,567", "-1,000").
#pragma once

#include <cstdint>
#include <string>

namespace support {

std::string format_number(int32_t n);
// The same text for the wider counters and byte totals of drives larger than a DOS
// disk (free space of 65,535 large clusters, trees of many gigabytes).
std::string format_count(int64_t n);
// Appends `value` in plain decimal, right-aligned in `width` columns by `fill`
// characters before it (printf's "%9u" with ' ', "%02u" with '0'); a value with more
// digits than `width` is appended whole.
void append_decimal(std::string& text, uint64_t value, std::size_t width = 0, char fill = ' ');

}  // namespace support
