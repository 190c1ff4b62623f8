// Dates and times (datetime.cpp): what DOS makes or writes takes the machine's clock.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

TEST_F(Dos, WhatDosMakesOrWritesTakesTheMachinesClock) {
    // The harness's machine has the fixed clock 1994-06-15 10:30:00; the host's is now.
    const uint16_t kDate = ((1994 - 1980) << 9) | (6 << 5) | 15, kTime = (10 << 11) | (30 << 5);
    const uint16_t kOldDate = ((1990 - 1980) << 9) | (1 << 5) | 2;
    m.make_dir("C:\\OLD");
    m.write_file("C:\\OLD\\KEEP.TXT", "keep");
    m.write_file("C:\\OLD\\READ.TXT", "read");
    m.write_file("C:\\OLD\\GONE.TXT", "gone");
    for (const char* p : {"C:\\OLD\\KEEP.TXT", "C:\\OLD\\READ.TXT", "C:\\OLD\\GONE.TXT", "C:\\OLD"})
        m.set_date(p, 1990, 1, 2, 3, 4, 6);
    attach();
    auto entry = [](const char* path) {
        dos::Search s;
        dos::DirEntry e;
        EXPECT_EQ(dos::find_first(path, 0x16, s, e), 0) << path;
        return std::pair<uint16_t, uint16_t>{e.date, e.time};
    };
    int h;
    uint32_t n;
    ASSERT_EQ(dos::create("C:\\OLD\\NEW.TXT", 0, h), 0);
    ASSERT_EQ(dos::write(h, "new", 3, n), 0);
    uint16_t t, d;
    ASSERT_EQ(dos::get_file_time(h, t, d), 0);
    EXPECT_EQ(d, kDate);
    EXPECT_EQ(t, kTime);
    ASSERT_EQ(dos::close(h), 0);
    EXPECT_EQ(entry("C:\\OLD\\NEW.TXT"), std::make_pair(kDate, kTime));
    ASSERT_EQ(dos::make_directory("C:\\OLD\\SUB"), 0);
    EXPECT_EQ(entry("C:\\OLD\\SUB"), std::make_pair(kDate, kTime));
    // Written through DOS: the machine's time; only read: as it was.
    ASSERT_EQ(dos::open("C:\\OLD\\KEEP.TXT", dos::O_READWRITE, h), 0);
    ASSERT_EQ(dos::write(h, "more", 4, n), 0);
    ASSERT_EQ(dos::close(h), 0);
    EXPECT_EQ(entry("C:\\OLD\\KEEP.TXT"), std::make_pair(kDate, kTime));
    ASSERT_EQ(dos::open("C:\\OLD\\READ.TXT", dos::O_READ, h), 0);
    ASSERT_EQ(dos::read(h, nullptr, 0, n), 0);
    ASSERT_EQ(dos::close(h), 0);
    EXPECT_EQ(entry("C:\\OLD\\READ.TXT").first, kOldDate);
    // A time set after the last write stays.
    ASSERT_EQ(dos::open("C:\\OLD\\KEEP.TXT", dos::O_WRITE, h), 0);
    ASSERT_EQ(dos::write(h, "x", 1, n), 0);
    ASSERT_EQ(dos::set_file_time(h, 0, kOldDate), 0);
    ASSERT_EQ(dos::close(h), 0);
    EXPECT_EQ(entry("C:\\OLD\\KEEP.TXT"), std::make_pair(kOldDate, uint16_t{0}));
    // A directory keeps the date it was made, whatever changes inside it.
    ASSERT_EQ(dos::remove_file("C:\\OLD\\GONE.TXT"), 0);
    ASSERT_EQ(dos::rename("C:\\OLD\\NEW.TXT", "C:\\OLD\\SUB\\MOVED.TXT"), 0);
    ASSERT_EQ(dos::create_new("C:\\OLD\\SUB\\MORE.TXT", 0, h), 0);
    dos::close(h);
    EXPECT_EQ(entry("C:\\OLD").first, kOldDate);
    EXPECT_EQ(entry("C:\\OLD\\SUB"), std::make_pair(kDate, kTime));
    EXPECT_EQ(entry("C:\\OLD\\SUB\\MOVED.TXT"), std::make_pair(kDate, kTime));
    // A handle left open at exit is closed as DOS closes it, with the machine's time.
    ASSERT_EQ(dos::open("C:\\OLD\\READ.TXT", dos::O_WRITE, h), 0);
    ASSERT_EQ(dos::write(h, "y", 1, n), 0);
    dos::detail::flush_all();
    EXPECT_EQ(entry("C:\\OLD\\READ.TXT"), std::make_pair(kDate, kTime));
}

}  // namespace
}  // namespace dos_test
