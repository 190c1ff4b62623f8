// The walk: drive lists with drives that are missing or not ready, the abort offer and
// Ctrl-Break during the walk, and directories too deep to name.
#include "programs/filescan/tests/filescan_test_util.h"

namespace filescan_test {
namespace {

TEST_F(FileScan, ADriveListReportsMissingAndNotReadyDrivesAndSearchesTheRest) {
    m.add_drive('A', "diskette", "absent");
    file("C:\\WORK\\A.ZZZ", 77);
    auto r = run("[AQC +A*.ZZZ");
    ASSERT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Listing *.ZZZ files");
    EXPECT_EQ(r.row(2), " on Drives A:, Q: and C:");
    expect_pieces(r, 3, 1, {{"Drive A: is not ready.  Please check it.", kError}});
    expect_pieces(r, 4, 1, {{"Drive Q: is not present.", kError}});
    EXPECT_EQ(r.row(5), file_row("C:\\WORK\\A.ZZZ", "77", "06-15-94", "10:30 am", " [   A]"));
    EXPECT_EQ(r.row(6), kRuler);
    EXPECT_EQ(r.row(7), "Found: 1 matching file of 77 bytes.");
    EXPECT_EQ(r.row(8), "");  // no free-space sentence for several drives
}

TEST_F(FileScan, ADriveListOfOneDriveEndsWithItsFreeSpace) {
    m.write_file_sized("A:\\DISK.ZZZ", 3);
    m.set_date("A:\\DISK.ZZZ", 1994, 6, 15, 10, 30);
    auto r = run("[A +A*.ZZZ");
    EXPECT_EQ(r.row(3), file_row("A:\\DISK.ZZZ", "3", "06-15-94", "10:30 am", " [   A]"));
    EXPECT_EQ(r.row(5), "Found: 1 matching file of 3 bytes.");
    EXPECT_EQ(r.row(6).substr(0, 23), "Drive A: currently has ");
    EXPECT_TRUE(r.row(6).ends_with(" bytes free (of 1,457,664 total bytes).")) << r.row(6);
}

TEST_F(FileScan, AnEmptyDriveListFindsNothing) {
    auto r = run("[ +A*.*");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.text(), "Listing all files\n on Drive\nNo matching entries were found.");
}

// A tree large enough for keys to arrive while it is walked.
class DuringTheWalk : public FileScan {
protected:
    DuringTheWalk() {
        for (int d = 1; d <= 4; ++d)
            for (int f = 1; f <= 30; ++f) {
                char name[40];
                std::snprintf(name, sizeof name, "C:\\WORK\\D%d\\F%02d.TXT", d, f);
                file(name, 1);
            }
    }
    // The tree is listed without pauses in an execute request.
    static constexpr const char* kArgs = "*C:\\WORK +A*.TXT /X";
    static harness::RunOptions typed(std::string keys) { return harness::typed_during(60, std::move(keys)); }
};

TEST_F(DuringTheWalk, ALetterIsSwallowedWithoutAQuestion) {
    auto r = run(kArgs, "", typed("x"));
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.frames.empty());
    EXPECT_NE(r.text().find("Found: 120 matching files, totaling 120 bytes."), std::string::npos);
}

TEST_F(DuringTheWalk, TheSpaceBarOffersToAbortAndYesPrintsTheTotalsSoFar) {
    auto r = run(kArgs, "Y", typed("<Space>"));
    ASSERT_EQ(r.frames.size(), 1u);
    const harness::Frame& asked = r.frames[0];
    const int row = asked.cursor.row;
    expect_pieces(asked, row, 1,
                  {{"Abort operation ", kText},
                   {"(", kNumber},
                   {"Y", kKey},
                   {"es/", kNumber},
                   {"N", kKey},
                   {"o)", kNumber}});
    EXPECT_EQ(asked.row(row), "Abort operation (Yes/No)?");
    EXPECT_TRUE(asked.cursor.visible);

    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    const std::string text = r.text();
    const std::size_t aborted = text.find("\nProcess aborted at your request.\n" + kRuler + "\nFound: ");
    ASSERT_NE(aborted, std::string::npos) << text;
    EXPECT_EQ(text.find("Found: 120 "), std::string::npos);
    EXPECT_NE(text.find(kFreeSpace), std::string::npos);
    // The line is in the error colour.
    for (int line = 1; line <= 25; ++line) {
        if (r.row(line) == "Process aborted at your request.") {
            EXPECT_EQ(r.attr(line, 1), kError);
        }
    }
}

TEST_F(DuringTheWalk, NoLetsTheWalkGoOn) {
    auto r = run(kArgs, "N", typed("<Space>"));
    EXPECT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.exit_code, 0);
    const std::string text = r.text();
    EXPECT_EQ(text.find("Abort operation"), std::string::npos);
    EXPECT_NE(text.find("Found: 120 matching files, totaling 120 bytes."), std::string::npos);
}

TEST_F(DuringTheWalk, CtrlBreakAsksAtOnceAndRemovesTheBreakRow) {
    auto r = run(kArgs, "N", typed("<Ctrl-Break>"));
    ASSERT_EQ(r.frames.size(), 1u);
    const harness::Frame& asked = r.frames[0];
    EXPECT_EQ(asked.row(asked.cursor.row), "Abort operation (Yes/No)?");
    EXPECT_EQ(asked.text().find("^C"), std::string::npos);
    EXPECT_EQ(r.exit_code, 0);
    const std::string text = r.text();
    EXPECT_EQ(text.find("^C"), std::string::npos);
    EXPECT_NE(text.find("Found: 120 matching files, totaling 120 bytes."), std::string::npos);
}

TEST_F(DuringTheWalk, CtrlBreakAndYesAborts) {
    auto r = run(kArgs, "y", typed("<Ctrl-Break>"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.text().find("Process aborted at your request."), std::string::npos);
    EXPECT_EQ(r.text().find("Found: 120 "), std::string::npos);
}

// Nine levels of eight-letter names: the ninth directory's path has 83 characters.
TEST_F(FileScan, ADirectoryTooDeepToNameIsReportedAndNotEntered) {
    std::string path = "C:";
    for (char c = 'A'; c <= 'I'; ++c) path += "\\" + std::string(8, c);
    const std::string eighth = path.substr(0, path.size() - 9);
    file("C:\\AAAAAAAA\\TOP.TXT", 4);
    file(eighth + "\\LOW.TXT", 5);
    file(path + "\\DEEP.TXT", 6);
    auto r = run("*C:\\AAAAAAAA +A*.TXT");
    ASSERT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), file_row("C:\\AAAAAAAA\\TOP.TXT", "4", "06-15-94", "10:30 am", " [   A]"));
    // C:\AAAAAAAA\...\HHHHHHHH\LOW.TXT is 82 characters: it wraps, then the arrow row.
    EXPECT_EQ(r.row(4), (eighth + "\\LOW.TXT").substr(0, 80));
    const std::string message = "Not searched (path too long): " + path;
    EXPECT_EQ(r.row(7), message.substr(0, 80));
    EXPECT_EQ(r.row(8), message.substr(80));
    EXPECT_EQ(r.attr(7, 1), kError);
    EXPECT_EQ(r.row(9), kRuler);
    EXPECT_EQ(r.row(10), "Found: 2 matching files, totaling 9 bytes.");
    EXPECT_EQ(r.text().find("DEEP.TXT"), std::string::npos);
    EXPECT_EQ(r.text().find("Searching"), std::string::npos);
}

// A directory is searched through its path followed by "\*.*", which DOS must be able
// to name: at 75 characters it is entered, at 76 it is reported instead.
TEST_F(FileScan, ADirectoryIsEnteredOnlyWhileItsSearchPatternFits) {
    std::string base = "C:";
    for (char c = 'A'; c <= 'H'; ++c) base += "\\" + std::string(8, c);  // 74 characters
    const std::string too_deep = base + "\\I";  // 76 characters
    const std::string seventy_five = base.substr(0, base.size() - 1) + "\\J";  // 75 characters
    ASSERT_EQ(too_deep.size(), 76u);
    ASSERT_EQ(seventy_five.size(), 75u);
    file(seventy_five + "\\IN.TXT", 3);
    file(too_deep + "\\LOST.TXT", 4);
    auto r = run("*C:\\AAAAAAAA +A*.TXT");
    ASSERT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    const std::string message = "Not searched (path too long): " + too_deep;
    EXPECT_NE(r.text().find(message.substr(0, 80)), std::string::npos);
    EXPECT_EQ(r.text().find("LOST.TXT"), std::string::npos);
    EXPECT_NE(r.text().find("Found: 1 matching file of 3 bytes."), std::string::npos);
}

}  // namespace
}  // namespace filescan_test
