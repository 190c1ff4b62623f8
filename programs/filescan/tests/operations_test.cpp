// Several operations in one request, the attribute bits each change leaves behind, and
// disk errors met by more than one deletion of a run.
#include "programs/filescan/tests/filescan_test_util.h"

namespace filescan_test {
namespace {

std::string marked(const std::string& name, uint32_t size, const std::string& mark) {
    return file_row(name, std::to_string(size), "06-15-94", "10:30 am", mark);
}

const std::string kDeleteQuestion = "Do you want to DELETE this file (Yes/No/Quit)?";

// A.TXT plain and read-only, B.TXT hidden, C.TXT plain.
class Operations : public FileScan {
protected:
    Operations() {
        file("C:\\WORK\\A.TXT", 10, 0x21);
        file("C:\\WORK\\B.TXT", 20, 0x22);
        file("C:\\WORK\\C.TXT", 30);
    }
};

// With unhide asked for, only the unhide questions are asked: nothing is deleted, but
// the deletion sentence still follows, and there is no free-space sentence.
TEST_F(Operations, UnhideWithDeleteAsksOnlyTheUnhideQuestion) {
    auto r = run("#C:\\WORK +A*.TXT {D /D", "Y");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].row(4), "Do you want to UNHIDE this file (Yes/No/All/Quit)?");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Deleting *.TXT files");
    EXPECT_EQ(r.row(3), marked("C:\\WORK\\B.TXT", 20, " 'UNHID'"));
    EXPECT_EQ(r.row(5), "Found: 1 hidden file of 20 bytes.");
    EXPECT_EQ(r.row(6), "Of these, 1 file is no longer hidden.");
    EXPECT_EQ(r.row(7), "Of these, none were deleted.");
    EXPECT_EQ(r.row(8), "");
    EXPECT_TRUE(m.exists("C:\\WORK\\B.TXT"));
    EXPECT_EQ(m.attributes("C:\\WORK\\B.TXT"), 0x20);
}

// All at the hide question removes the later hide questions, never the delete ones.
TEST_F(Operations, AllAtHideStillAsksBeforeEveryDeletion) {
    auto r = run("#C:\\WORK +A*.TXT }D /D", "A N N Y");
    ASSERT_EQ(r.frames.size(), 4u);
    EXPECT_EQ(r.frames[0].row(4), "Do you want to HIDE this file (Yes/No/All/Quit)?");
    EXPECT_EQ(r.frames[1].row(4), kDeleteQuestion);
    EXPECT_EQ(r.frames[2].row(5), kDeleteQuestion);
    EXPECT_EQ(r.frames[3].row(6), kDeleteQuestion);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), marked("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    EXPECT_EQ(r.row(4), marked("C:\\WORK\\B.TXT", 20, " SKIPPED"));
    EXPECT_EQ(r.row(5), marked("C:\\WORK\\C.TXT", 30, " DELETED"));
    expect_pieces(r, 3, 9, {{"A.TXT", kItem}});
    expect_pieces(r, 4, 9, {{"B.TXT", kItem}});
    expect_pieces(r, 5, 9, {{"C.TXT", kItem}});
    EXPECT_EQ(r.row(7), "Found: 3 matching files, totaling 60 bytes.");
    EXPECT_EQ(r.row(8), "Of these, 3 files were hidden.");
    EXPECT_EQ(r.row(9), "Of these, 1 was deleted for a total of 30 bytes deleted.");
    EXPECT_EQ(r.row(10), "");
    // Hiding keeps the read-only bit; the already hidden file is left as it was.
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x23);
    EXPECT_EQ(m.attributes("C:\\WORK\\B.TXT"), 0x22);
    EXPECT_FALSE(m.exists("C:\\WORK\\C.TXT"));
}

// Quit at the delete question of a file that was just hidden: the file stays hidden
// and counted, and the run ends with the totals.
TEST_F(Operations, QuitAtTheDeleteQuestionKeepsTheHiding) {
    auto r = run("#C:\\WORK +A*.TXT }D /D", "Y Q");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), marked("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    expect_pieces(r, 3, 9, {{"A.TXT", kItem}});
    expect_pieces(r, 4, 1, {{"Quitting...", kError}});
    EXPECT_EQ(r.row(6), "Found: 1 matching file of 10 bytes.");
    EXPECT_EQ(r.row(7), "Of these, 1 file was hidden.");
    EXPECT_EQ(r.row(8), "Of these, none were deleted.");
    EXPECT_EQ(r.row(9), "");
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x23);
}

// The execute request with a deletion: the heading says Executing, the files are asked
// for, and the free-space sentence follows the deletion sentence.
TEST_F(Operations, ExecuteWithDeleteAsksAndReportsTheFreeSpace) {
    auto r = run("#C:\\WORK +A*.TXT /X /D", "N N Y");
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Executing *.TXT files");
    EXPECT_EQ(r.row(5), marked("C:\\WORK\\C.TXT", 30, " DELETED"));
    EXPECT_EQ(r.row(8), "Of these, 1 was deleted for a total of 30 bytes deleted.");
    EXPECT_EQ(r.row(9), kFreeSpace);
}

TEST_F(Operations, AnUnhideDosRefusesEndsWithOneAndNoTotals) {
    m.fault("attrib C:\\WORK\\B.TXT", "access_denied");
    auto r = run("#C:\\WORK +A*.TXT {D", "Y");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.row(3), marked("C:\\WORK\\B.TXT", 20, " [H  A]"));
    EXPECT_EQ(r.row(4), "");
    EXPECT_EQ(r.text().find("Found"), std::string::npos);
    EXPECT_EQ(m.attributes("C:\\WORK\\B.TXT"), 0x22);
}

// A read-only file whose deletion DOS then refuses: marked skipped, still there, and
// its read-only bit stays cleared.
TEST_F(Operations, AReadOnlyFileDosWillNotDeleteKeepsItsClearedBit) {
    m.fault("delete C:\\WORK\\A.TXT", "access_denied");
    auto r = run("#C:\\WORK +A*.TXT /D", "Y N N");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), marked("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    EXPECT_EQ(r.row(8), "Of these, none were deleted.");
    ASSERT_TRUE(m.exists("C:\\WORK\\A.TXT"));
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x20);
}

// Every deletion asks about its own disk error, also after an earlier one was skipped.
TEST_F(Operations, EachDeletionAsksAboutItsOwnDiskError) {
    m.fault("delete C:\\WORK\\A.TXT", "critical:2 x1");
    m.fault("delete C:\\WORK\\C.TXT", "critical:2 x1");
    auto r = run("#C:\\WORK +A*.TXT /D", "Y S N Y R");
    ASSERT_EQ(r.frames.size(), 5u);
    const std::string problem = "PROBLEM ON DRIVE C: (DRIVE NOT READY).  Do you wish to Retry or Skip?";
    EXPECT_EQ(r.frames[1].row(4), problem);
    EXPECT_EQ(r.frames[4].row(6), problem);
    EXPECT_TRUE(r.frames[4].cursor.visible);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), marked("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    EXPECT_EQ(r.row(4), marked("C:\\WORK\\B.TXT", 20, " SKIPPED"));
    EXPECT_EQ(r.row(5), marked("C:\\WORK\\C.TXT", 30, " DELETED"));
    EXPECT_EQ(r.row(8), "Of these, 1 was deleted for a total of 30 bytes deleted.");
    EXPECT_TRUE(m.exists("C:\\WORK\\A.TXT"));
    EXPECT_FALSE(m.exists("C:\\WORK\\C.TXT"));
}

}  // namespace
}  // namespace filescan_test
