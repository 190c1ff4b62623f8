// DOS's packed date and time words: local times inside 1980-2107 exactly (seconds in
// steps of two), times outside that range at its ends, and words DOS could not hold
// refused when read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "virtual_pc/machine/dos_time.h"
#include "virtual_pc/machine/host_file.h"

namespace {

constexpr uint16_t time_word(int h, int mi, int s) {
    return static_cast<uint16_t>(h << 11 | mi << 5 | s / 2);
}
constexpr uint16_t date_word(int y, int mo, int d) {
    return static_cast<uint16_t>((y - 1980) << 9 | mo << 5 | d);
}

TEST(DosTime, PacksLocalTimesAndKeepsToTheYearsDosHolds) {
    struct Case {
        int y, mo, d, h, mi, s;
        uint16_t time, date;
    };
    const Case cases[] = {
        {1994, 6, 15, 10, 30, 17, time_word(10, 30, 16), date_word(1994, 6, 15)},
        {1980, 1, 1, 0, 0, 0, 0, date_word(1980, 1, 1)},
        {1979, 12, 31, 23, 59, 59, 0, date_word(1980, 1, 1)},  // before DOS: its first day
        {2107, 12, 31, 23, 59, 59, time_word(23, 59, 58), date_word(2107, 12, 31)},
        {2108, 1, 1, 0, 0, 0, time_word(23, 59, 58), date_word(2107, 12, 31)},  // after: its last time
        {2110, 3, 1, 12, 0, 0, time_word(23, 59, 58), date_word(2107, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        const std::time_t t = machine::local_time(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_NE(t, static_cast<std::time_t>(-1));
        uint16_t time = 1, date = 1;
        machine::pack_dos_time(t, time, date);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(date, c.date);
    }
}

TEST(DosTime, UnpacksWhatDosHoldsAndRefusesTheRest) {
    std::time_t t = 0;
    ASSERT_TRUE(machine::unpack_dos_time(time_word(10, 30, 16), date_word(1994, 6, 15), t));
    EXPECT_EQ(t, machine::local_time(1994, 6, 15, 10, 30, 16));
    EXPECT_TRUE(machine::unpack_dos_time(0, date_word(1996, 2, 29), t));
    EXPECT_FALSE(machine::unpack_dos_time(0, date_word(1995, 2, 29), t));
    EXPECT_FALSE(machine::unpack_dos_time(0, date_word(1995, 13, 1), t));
    EXPECT_FALSE(machine::unpack_dos_time(0, date_word(1995, 4, 31), t));
    EXPECT_FALSE(machine::unpack_dos_time(time_word(10, 60, 0), date_word(1995, 4, 1), t));
    EXPECT_FALSE(machine::unpack_dos_time(time_word(24, 0, 0), date_word(1995, 4, 1), t));
}

}  // namespace
