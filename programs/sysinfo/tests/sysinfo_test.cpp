// sysinfo as a user sees it: each sentence in its colours and the exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

const char* const kSysinfo = "C:\\ORVALDOS\\SYSINFO.EXE";

using harness::Piece;

// GoogleTest builds a new fixture for each test, so m starts out newly installed every time. The
// tests that walk a table use a separate machine per case instead, so that each sentence lands on
// row 1 and no setting carries over from the case before.
class Sysinfo : public ::testing::Test {
protected:
    Sysinfo() { m.install(); }
    harness::Result run(const std::vector<std::string>& args) { return m.run_args(kSysinfo, args); }
    harness::Machine m;
};

// The times sit at the edges of the conversion: just after midnight and just after noon, where the
// hour must read 12, the last minute before noon, and 13:00, the first hour to show as 1. 23:09
// also checks that the minute keeps its leading zero.
TEST_F(Sysinfo, TimeOnTwelveHourClock) {
    const struct {
        const char* clock;
        const char* shown;
        const char* half;
    } cases[] = {
        {"1994-06-15 00:05:00", "12:05 ", "a.m."}, {"1994-06-15 12:05:00", "12:05 ", "p.m."},
        {"1994-06-15 13:00:00", "1:00 ", "p.m."},  {"1994-06-15 11:59:00", "11:59 ", "a.m."},
        {"1994-06-15 23:09:00", "11:09 ", "p.m."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        harness::Machine fresh;
        fresh.install();
        fresh.clock(c.clock);
        const harness::Result r = fresh.run_args(kSysinfo, {"/t"});
        EXPECT_EQ(r.exit_code, 0) << c.clock;
        // The blank after the time belongs to the time's piece, as the program prints both in one
        // colour.
        harness::expect_row(r, 1, {{"It's now ", 0x0B}, {c.shown, 0x0E}, {c.half, 0x0B}});
        EXPECT_EQ(r.cursor.row, 2);
        EXPECT_EQ(r.cursor.column, 1);
    }
}

TEST_F(Sysinfo, VersionAndExitCode) {
    const struct {
        int major, minor;
        const char* shown;
        int exit_code;
    } cases[] = {
        {2, 11, "2.11", 31}, {3, 0, "3.0", 30}, {3, 30, "3.30", 60}, {5, 0, "5.0", 50}, {6, 22, "6.22", 82}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        harness::Machine fresh;
        fresh.install();
        fresh.dos_version(c.major, c.minor);
        const harness::Result r = fresh.run_args(kSysinfo, {"/V"});
        EXPECT_EQ(r.exit_code, c.exit_code) << c.shown;
        harness::expect_row(r, 1, {{"Current DOS version: ", 0x0B}, {c.shown, 0x0E}});
        if (c.major < 3) {
            harness::expect_row(
                r, 2, {{"Orvale DOS may not operate properly with DOS versions earlier than 3.0.", 0x09}});
            // The warning ends in a line feed alone: the cursor stays in its column.
            EXPECT_EQ(r.cursor.row, 3);
            EXPECT_EQ(r.cursor.column, 72);
        } else {
            EXPECT_EQ(r.row(2), "") << c.shown;
            EXPECT_EQ(r.cursor.row, 2);
        }
    }
}

// Segments are hexadecimal and count 16 bytes each: 0800 is 32K, which leaves 480K of 512K. 4000
// is 256K, exactly the end of a 256K machine, and FFFF lies far beyond 64K, where the difference
// is negative; both must read 0K.
TEST_F(Sysinfo, FreeMemoryFromLoadAddress) {
    const struct {
        const char* memory_kb;
        const char* segment;
        const char* free_text;
        const char* total_text;
    } cases[] = {{"640", "1A2B", "535K", "640K"},
                 {"512", "0800", "480K", "512K"},
                 {"256", "4000", "0K", "256K"},
                 {"64", "FFFF", "0K", "64K"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory_kb);
        harness::Machine fresh;
        fresh.install();
        fresh.set("machine", "memory_kb", c.memory_kb);
        fresh.set("machine", "load_segment", c.segment);
        const harness::Result r = fresh.run_args(kSysinfo, {"/M"});
        EXPECT_EQ(r.exit_code, 0);
        harness::expect_row(r, 1,
                            {{"You currently have ", 0x0B},
                             {c.free_text, 0x0D},
                             {" of conventional RAM free (out of ", 0x0B},
                             {c.total_text, 0x09},
                             {").", 0x0B}});
    }
}

TEST_F(Sysinfo, CurrentDirectory) {
    m.make_dir("C:\\WORK\\SUB");
    m.set_current("C:\\WORK\\SUB");
    harness::Result r = run({"/p"});
    EXPECT_EQ(r.exit_code, 0);
    harness::expect_row(r, 1, {{"You are currently in ", 0x0B}, {"C:\\WORK\\SUB", 0x0E}, {".", 0x0B}});

    // A second machine, whose current directory is left alone, covers the root, where the path
    // must still show its one backslash.
    harness::Machine root;
    root.install();
    r = root.run_args(kSysinfo, {"/P"});
    harness::expect_row(r, 1, {{"You are currently in ", 0x0B}, {"C:\\", 0x0E}, {".", 0x0B}});
}

// In monochrome the number role is 15 and the other roles used here are 7, so only the free figure
// stands out. Neither memory nor load segment is set, so both figures rest on the machine as
// installed.
TEST_F(Sysinfo, MonochromeRoles) {
    m.mono();
    const harness::Result r = run({"/M"});
    harness::expect_row(r, 1,
                        {{"You currently have ", 0x07},
                         {"535K", 0x0F},
                         {" of conventional RAM free (out of ", 0x07},
                         {"640K", 0x07},
                         {").", 0x07}});
}

// The cases cover each check in dos_main: the argument count (none and two), the length (T and a
// lone slash), the leading slash (-T) and the letter (/X).
TEST_F(Sysinfo, IllegalArguments) {
    const std::vector<std::vector<std::string>> cases = {{}, {"/X"}, {"T"}, {"/T", "/V"}, {"/"}, {"-T"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        harness::Machine fresh;
        fresh.install();
        const harness::Result r = fresh.run_args(kSysinfo, args);
        EXPECT_EQ(r.exit_code, 1) << (args.empty() ? "no argument" : args[0]);
        harness::expect_row(r, 1, {{"Illegal arguments specified.", 0x0E}});
        EXPECT_EQ(r.cursor.row, 2);
    }
}

}  // namespace
