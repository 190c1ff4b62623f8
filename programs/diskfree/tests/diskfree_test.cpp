// diskfree as a user sees it: the report rows in their colours and the exit code, on
// drives with given geometries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

const char* const kDiskfree = "C:\\ORVALDOS\\DISKFREE.EXE";

// diskfree's colours: error 12, key 11, item 14, number 13, heading 15, text 9.
constexpr int kError = 0x0C, kKey = 0x0B, kItem = 0x0E, kNumber = 0x0D, kHeading = 0x0F, kText = 0x09;

using harness::Piece;

const std::string kRule(69, '-');

// "Drive C: has ... bytes free (out of ... total bytes)." in its colours.
std::vector<Piece> drive_line(char letter, const std::string& free_text, const std::string& total_text,
                              int key = kKey, int number = kNumber) {
    return {{std::string("Drive ") + letter + ": has ", key},
            {free_text, number},
            {" bytes free (out of ", key},
            {total_text, number},
            {" total bytes).", key}};
}

class Diskfree : public ::testing::Test {
protected:
    Diskfree() {
        m.install();
        // C: 2,048-byte clusters: 1,234 free of 5,000.
        geometry('C', "4", "5000", "1234");
    }
    void geometry(char letter, const char* sectors_per_cluster, const char* total, const char* free) {
        const std::string section = std::string("drive ") + letter;
        m.set(section, "bytes_per_sector", "512");
        m.set(section, "sectors_per_cluster", sectors_per_cluster);
        m.set(section, "total_clusters", total);
        m.set(section, "free_clusters", free);
    }
    harness::Result run(const std::vector<std::string>& args) {
        harness::Result r = m.run_args(kDiskfree, args);
        EXPECT_TRUE(r.frames.empty()) << "diskfree never waits for a key";
        return r;
    }
    harness::Machine m;
};

TEST_F(Diskfree, MostFreeWithoutDisketteInA) {
    m.set("drive A", "media", "absent");
    const harness::Result r = run({"[AC", "/M"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    harness::expect_row(r, 1, {{"Drive A: is not ready.  Please check it.", kError}});
    harness::expect_row(r, 2, drive_line('C', "  2,527,232", " 10,240,000"));
    harness::expect_row(r, 3, {{kRule, kKey}});
    harness::expect_row(r, 4,
                        {{"Drive C:", kText},
                         {" has", kKey},
                         {" MORE", kText},
                         {" free (", kKey},
                         {"2,527,232", kNumber},
                         {" bytes of ", kKey},
                         {"10,240,000", kNumber},
                         {" total bytes).", kKey}});
    EXPECT_EQ(r.row(5), "");
    EXPECT_EQ(r.cursor.row, 5);
    EXPECT_TRUE(r.cursor.visible);
}

TEST_F(Diskfree, EmptyList) {
    harness::Result r = run({"["});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.text(), "");
    EXPECT_EQ(r.cursor.row, 1);

    harness::Machine fresh;
    fresh.install();
    r = fresh.run_args(kDiskfree, {"[", "/M"});
    EXPECT_EQ(r.exit_code, 0);
    harness::expect_row(r, 1, {{kRule, kItem}});
    harness::expect_row(r, 2, {{"No drives available to examine!", kError}});
    EXPECT_EQ(r.row(3), "");
}

TEST_F(Diskfree, ComparisonWords) {
    m.add_drive('D');
    geometry('D', "4", "5000", "4000");
    m.add_drive('E');
    geometry('E', "4", "5000", "10");
    const struct {
        std::vector<std::string> args;
        char drive;
        std::vector<Piece> word;  // between " has" and " free ("
    } cases[] = {
        {{"[C", "/M"}, 'C', {}},
        {{"[C", "/MC"}, 'C', {{" MORE", kText}}},
        {{"[CD", "/M"}, 'D', {{" MORE", kText}}},
        {{"[CD", "/L"}, 'C', {{" LESS", kText}}},
        {{"[CDE", "/m"}, 'D', {{" the ", kKey}, {"MOST", kText}}},
        {{"[CDE", "/L"}, 'E', {{" the ", kKey}, {"LEAST", kText}}},
        {{"[CDE", "/lc"}, 'E', {{" LESS", kText}}},
    };
    const struct {
        char drive;
        const char* free_text;
    } frees[] = {{'C', "2,527,232"}, {'D', "8,192,000"}, {'E', "20,480"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const std::string free_text = [&] {
            for (const auto& f : frees)
                if (f.drive == c.drive) return std::string(f.free_text);
            return std::string();
        }();
        harness::Result r = m.run_args(kDiskfree, c.args);
        EXPECT_EQ(r.exit_code, 0);
        const int last = r.cursor.row - 1;
        std::vector<Piece> line = {{std::string("Drive ") + c.drive + ":", kText}, {" has", kKey}};
        line.insert(line.end(), c.word.begin(), c.word.end());
        line.insert(line.end(), {{" free (", kKey},
                                 {free_text, kNumber},
                                 {" bytes of ", kKey},
                                 {"10,240,000", kNumber},
                                 {" total bytes).", kKey}});
        harness::expect_row(r, last, line);
        harness::expect_row(r, last - 1, {{kRule, kKey}});
    }
}

TEST_F(Diskfree, EqualFreeSpaceNamesTheFirstListed) {
    m.add_drive('D');
    geometry('D', "4", "5000", "1234");
    for (const char* option : {"/M", "/L"}) {
        const harness::Result r = m.run_args(kDiskfree, {"[DC", option});
        EXPECT_EQ(r.row(r.cursor.row - 1).substr(0, 8), "Drive D:") << option;
    }
}

TEST_F(Diskfree, GrandTotal) {
    m.add_drive('D');
    geometry('D', "1", "2847", "0");
    const harness::Result r = run({"[CD", "/T"});
    EXPECT_EQ(r.exit_code, 0);
    harness::expect_row(r, 1, {{"Disk space:", kItem}});
    harness::expect_row(r, 2, drive_line('C', "  2,527,232", " 10,240,000"));
    harness::expect_row(r, 3, drive_line('D', "          0", "  1,457,664"));
    harness::expect_row(r, 4, {{kRule, kHeading}});
    harness::expect_row(r, 5,
                        {{"2,527,232", kNumber},
                         {" bytes of disk space located", kKey},
                         {" (out of ", kKey},
                         {"11,697,664", kNumber},
                         {" total bytes).", kKey}});
    EXPECT_EQ(r.row(6), "");
}

TEST_F(Diskfree, GrandTotalWhenEveryDriveFails) {
    m.set("drive A", "media", "absent");
    const harness::Result r = run({"[AQ", "/T"});
    EXPECT_EQ(r.exit_code, 0);
    harness::expect_row(r, 1, {{"Disk space:", kItem}});
    harness::expect_row(r, 2, {{"Drive A: is not ready.  Please check it.", kError}});
    harness::expect_row(r, 3, {{"Drive Q: is not a valid drive.", kError}});
    harness::expect_row(r, 4, {{kRule, kHeading}});
    harness::expect_row(r, 5, {{"NO", kNumber}, {" free space located", kKey}, {".", kKey}});
}

// A drive that answers with no clusters at all is a drive that answered: its line shows
// zeros, it can be the one compared, and a total of 0 ends the sum line with ".".
TEST_F(Diskfree, DriveWithoutClustersAnswered) {
    m.add_drive('D');
    geometry('D', "1", "0", "0");
    harness::Result r = run({"[D", "/L"});
    harness::expect_row(r, 1, drive_line('D', "          0", "          0"));
    harness::expect_row(r, 2, {{kRule, kKey}});
    harness::expect_row(r, 3,
                        {{"Drive D:", kText},
                         {" has", kKey},
                         {" free (", kKey},
                         {"0", kNumber},
                         {" bytes of ", kKey},
                         {"0", kNumber},
                         {" total bytes).", kKey}});

    // The C after /T changes nothing.
    r = run({"[D", "/TC"});
    const int first = r.cursor.row - 4;
    harness::expect_row(r, first, {{"Disk space:", kItem}});
    harness::expect_row(r, first + 1, drive_line('D', "          0", "          0"));
    harness::expect_row(r, first + 2, {{kRule, kHeading}});
    harness::expect_row(r, first + 3, {{"NO", kNumber}, {" free space located", kKey}, {".", kKey}});
}

// The rule above the comparison keeps the colour of the last drive line: light red
// after a failed drive.
TEST_F(Diskfree, RuleAfterAFailedDrive) {
    m.set("drive A", "media", "absent");
    const harness::Result r = run({"[CA", "/L"});
    harness::expect_row(r, 1, drive_line('C', "  2,527,232", " 10,240,000"));
    harness::expect_row(r, 2, {{"Drive A: is not ready.  Please check it.", kError}});
    harness::expect_row(r, 3, {{kRule, kError}});
    harness::expect_row(r, 4,
                        {{"Drive C:", kText},
                         {" has", kKey},
                         {" LESS", kText},
                         {" free (", kKey},
                         {"2,527,232", kNumber},
                         {" bytes of ", kKey},
                         {"10,240,000", kNumber},
                         {" total bytes).", kKey}});
    EXPECT_EQ(r.row(5), "");
}

// Two drives of 65,535 clusters of 32 KB: each just under 2 GB, their sum past it.
TEST_F(Diskfree, SumsPastTwoGigabytes) {
    geometry('C', "64", "65535", "65535");
    m.add_drive('D');
    geometry('D', "64", "65535", "65535");
    const harness::Result r = run({"[CD", "/T"});
    harness::expect_row(r, 2, drive_line('C', "2,147,450,880", "2,147,450,880"));
    harness::expect_row(r, 5,
                        {{"4,294,901,760", kNumber},
                         {" bytes of disk space located", kKey},
                         {" (out of ", kKey},
                         {"4,294,901,760", kNumber},
                         {" total bytes).", kKey}});
}

// A failed drive is "not ready" up to the LASTDRIVE count, "not a valid drive" beyond.
TEST_F(Diskfree, FailedDrivesByLastdrive) {
    m.set("machine", "lastdrive", "E");
    const harness::Result r = run({"[c#dF@", "X"});
    EXPECT_EQ(r.exit_code, 0);
    harness::expect_row(r, 1, drive_line('C', "  2,527,232", " 10,240,000"));
    harness::expect_row(r, 2, {{"Drive D: is not ready.  Please check it.", kError}});
    harness::expect_row(r, 3, {{"Drive F: is not a valid drive.", kError}});
    harness::expect_row(r, 4, {{"Drive @: is not a valid drive.", kError}});
    EXPECT_EQ(r.row(5), "");
}

TEST_F(Diskfree, ReportStartsWhereTheHeadingStood) {
    run({"[C"});
    const harness::Result r = run({"[C"});
    harness::expect_row(r, 1, drive_line('C', "  2,527,232", " 10,240,000"));
    harness::expect_row(r, 2, drive_line('C', "  2,527,232", " 10,240,000"));
    EXPECT_EQ(r.row(3), "");
}

// With the cursor on the last row the heading scrolls up as it is written; the report
// still starts on the heading's row and scrolls on from there.
TEST_F(Diskfree, ReportAtTheFootOfAFullScreen) {
    for (bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "monochrome" : "colour");
        harness::Machine full;
        full.install();
        if (mono) full.mono();
        full.set("drive C", "bytes_per_sector", "512");
        full.set("drive C", "sectors_per_cluster", "4");
        full.set("drive C", "total_clusters", "5000");
        full.set("drive C", "free_clusters", "1234");
        full.run_args(kDiskfree, {"[CCCCCCCCCCCCCCC"});
        full.run_args(kDiskfree, {"[CCCCCCCCCCCCCCC"});
        const harness::Result r = full.run_args(kDiskfree, {"[C", "/T"});
        EXPECT_EQ(r.exit_code, 0);
        const int key = mono ? 0x07 : kKey, number = mono ? 0x0F : kNumber;
        harness::expect_row(r, 20, drive_line('C', "  2,527,232", " 10,240,000", key, number));
        harness::expect_row(r, 21, {{"Disk space:", mono ? 0x07 : kItem}});
        harness::expect_row(r, 22, drive_line('C', "  2,527,232", " 10,240,000", key, number));
        harness::expect_row(r, 23, {{kRule, mono ? 0x07 : kHeading}});
        harness::expect_row(r, 24,
                            {{"2,527,232", number},
                             {" bytes of disk space located", key},
                             {" (out of ", key},
                             {"10,240,000", number},
                             {" total bytes).", key}});
        EXPECT_EQ(r.row(25), "");
        EXPECT_EQ(r.cursor.row, 25);
    }
}

TEST_F(Diskfree, Monochrome) {
    m.mono();
    const harness::Result r = run({"[C", "/M"});
    harness::expect_row(r, 1, drive_line('C', "  2,527,232", " 10,240,000", 0x07, 0x0F));
    harness::expect_row(r, 2, {{kRule, 0x07}});
}

TEST_F(Diskfree, ArgumentErrors) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "Error in arguments."},
        {{"[C", "/M", "X"}, "Error in arguments."},
        {{"C"}, "Error in arguments."},
        {{"C", "/X"}, "Error in arguments."},
        {{"[ABCDEFGHIJKLMNOP"}, "Error in arguments."},
        {{"[C", "/X"}, "Unrecognized argument."},
        {{"[C", "/"}, "Unrecognized argument."},
        {{"[C", "/CM"}, "Unrecognized argument."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        harness::Machine fresh;
        fresh.install();
        const harness::Result r = fresh.run_args(kDiskfree, c.args);
        EXPECT_EQ(r.exit_code, 1) << c.message;
        harness::expect_row(r, 1, {{c.message, kError}});
        EXPECT_EQ(r.row(2), "");
        EXPECT_TRUE(r.cursor.visible);
    }
}

// Fifteen letters are the most a list may hold.
TEST_F(Diskfree, FifteenLetters) {
    const harness::Result r = run({"[CCCCCCCCCCCCCCC"});
    EXPECT_EQ(r.exit_code, 0);
    for (int row = 1; row <= 15; ++row)
        harness::expect_row(r, row, drive_line('C', "  2,527,232", " 10,240,000"));
}

TEST_F(Diskfree, CtrlBreakIsIgnored) {
    harness::RunOptions options;
    options.during.push_back({3, "<Ctrl-Break>"});
    const harness::Result r = m.run_args(kDiskfree, {"[CC", "/T"}, "", options);
    EXPECT_EQ(r.row(1), "^C");  // DOS's echo of the break; the run goes on
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    harness::expect_row(r, r.cursor.row - 1,
                        {{"5,054,464", kNumber},
                         {" bytes of disk space located", kKey},
                         {" (out of ", kKey},
                         {"20,480,000", kNumber},
                         {" total bytes).", kKey}});
}

}  // namespace
