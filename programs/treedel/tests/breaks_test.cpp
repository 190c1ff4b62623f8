// Ctrl-Break at TREEDEL's questions: the disk-error question takes no notice of it, and
// a declined abort shows the interrupted question again, in full and where it stood,
// before its key is read; a key never answers a question that is not on the screen.
#include <gtest/gtest.h>

#include <string>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

const std::string kProgram = "C:\\ORVALDOS\\TREEDEL.EXE ";

harness::RunOptions short_timeout() {
    harness::RunOptions options;
    options.timeout_s = 10;
    return options;
}

class TreeDelBreaks : public harness::ProgramTest {
protected:
    TreeDelBreaks() : ProgramTest(kProgram) {
        m.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
        m.write_file_sized("C:\\WORK\\TREE\\A.TXT", 1000);
        m.write_file_sized("C:\\WORK\\TREE\\SUB\\B.TXT", 2000);
        m.set_current("C:\\WORK");
    }
};

// The confirmation, two rows: a break, No to the abort, and both rows are back; the
// question's own No then stops the run with nothing deleted.
TEST_F(TreeDelBreaks, TheConfirmationIsShownAgainAfterADeclinedAbort) {
    auto r = run("TREE $", "<Ctrl-Break> N N", short_timeout());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[0].row(1), "ARE YOU SURE you want to PERMANENTLY DELETE all files and subdirectories");
    EXPECT_EQ(r.frames[0].row(2), "currently in C:\\WORK\\TREE (Yes/No)?");
    EXPECT_EQ(r.frames[1].row(2), "Would you like to abort (Yes/No)?");
    harness::expect_same_frame(r.frames[2], r.frames[0]);
    EXPECT_EQ(r.row(1), "Operation aborted!");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\A.TXT"));
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\SUB\\B.TXT"));
}

// The per-file question of confirm-each mode: shown again, then answered No for that
// file and Yes for the next.
TEST_F(TreeDelBreaks, APerFileQuestionIsShownAgainAfterADeclinedAbort) {
    auto r = run("TREE * $", "Y <Ctrl-Break> N N Y", short_timeout());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    ASSERT_EQ(r.frames.size(), 5u);
    EXPECT_EQ(r.frames[1].row(1), "Delete [ C:\\WORK\\TREE\\SUB\\B.TXT ] (Yes/No/All/Quit)?");
    EXPECT_EQ(r.frames[2].row(1), "Would you like to abort (Yes/No)?");
    harness::expect_same_frame(r.frames[3], r.frames[1]);
    EXPECT_NE(r.frames[4].text().find("Delete [ C:\\WORK\\TREE\\A.TXT ] (Yes/No/All/Quit)?"),
              std::string::npos)
        << r.frames[4].text();
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\SUB\\B.TXT"));
    EXPECT_FALSE(m.exists("C:\\WORK\\TREE\\A.TXT"));
}

// The disk-error question goes on waiting after a break, and its answer is the next key.
TEST_F(TreeDelBreaks, TheDiskErrorQuestionTakesNoNoticeOfABreak) {
    m.fault("delete C:\\WORK\\TREE\\SUB\\B.TXT", "critical:2 x1");
    auto r = run("TREE $", "Y <Ctrl-Break> R", short_timeout());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[1].row(1), "PROBLEM ON DRIVE C: (DRIVE NOT READY).  Do you wish to Retry or Quit ?");
    harness::expect_same_frame(r.frames[2], r.frames[1]);
    EXPECT_EQ(r.row(1), "C:\\WORK\\TREE has been deleted.");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(m.exists("C:\\WORK\\TREE"));
}

}  // namespace
