// Ctrl-Break at FILESCAN's questions: a break at the disk-error question never hangs the
// run, a declined abort shows the interrupted question again before its key is read, a
// break at the abort question does not ask twice, and a confirmed abort leaves the
// last name steady.
#include <sstream>

#include "programs/filescan/tests/filescan_test_util.h"

namespace filescan_test {
namespace {

// A run that must end or wait for a key: a hang shows as a timeout quickly.
harness::RunOptions short_timeout() {
    harness::RunOptions options;
    options.timeout_s = 10;
    return options;
}

std::string row_with_mark(const std::string& name, uint32_t size, const std::string& mark) {
    return file_row(name, std::to_string(size), "06-15-94", "10:30 am", mark);
}

// The disk-error question of a deletion takes no notice of a break: it goes on waiting
// and its answer is the next key.
TEST_F(FileScan, BreakAtTheDiskErrorQuestionNeverHangs) {
    struct Case {
        const char* label;
        bool write_protected;
        const char* fault;
        const char* question;
    };
    for (const Case& c : {Case{"write-protected", true, nullptr,
                               "PROBLEM ON DRIVE A: (WRITE PROTECT).  Do you wish to Retry or Skip?"},
                          Case{"not ready", false, "critical:2",
                               "PROBLEM ON DRIVE A: (DRIVE NOT READY).  Do you wish to Retry or Skip?"}}) {
        SCOPED_TRACE(c.label);
        harness::Machine fresh;
        fresh.install();
        fresh.write_file_sized("A:\\X.DOC", 10);
        fresh.set_date("A:\\X.DOC", 1994, 6, 15, 10, 30);
        if (c.write_protected) fresh.set("drive A", "write_protect", "yes");
        if (c.fault) fresh.fault("delete A:\\X.DOC", c.fault);
        auto r = fresh.run(std::string(kProgram) + " *A:\\ +S*.DOC /D", "Y <Ctrl-Break> S", short_timeout());
        ASSERT_EQ(r.outcome, "exited") << r.report_json;
        EXPECT_EQ(r.exit_code, 0);
        ASSERT_EQ(r.frames.size(), 3u);
        EXPECT_EQ(r.frames[1].row(4), c.question);
        harness::expect_same_frame(r.frames[2], r.frames[1]);
        EXPECT_EQ(r.row(3), row_with_mark("A:\\X.DOC", 10, " SKIPPED"));
        EXPECT_TRUE(fresh.exists("A:\\X.DOC"));
    }
}

// Each question of the run, interrupted by a break whose abort is declined: the abort
// question stands where the question stood, and then the question is back exactly as it
// was, cursor included, and its own key answers it.
struct Interrupted {
    const char* label;
    const char* args;
    const char* keys_before;  // answers up to the question that is interrupted
    const char* keys_after;  // its answer and the rest
    const char* question;  // as it stands on its row
    int row;
    const char* abort_row;  // the abort question
    int abort_at;  // its row: the question's, or one up when the break's echo scrolled
};

void PrintTo(const Interrupted& c, std::ostream* os) { *os << c.label << ": \"" << c.args << '"'; }

class BreakAtAQuestion : public FileScan, public ::testing::WithParamInterface<Interrupted> {
protected:
    BreakAtAQuestion() {
        file("C:\\WORK\\A.TXT", 10);
        file("C:\\WORK\\B.TXT", 20, 0x22);
        for (int i = 0; i < 30; ++i) file("C:\\LONG\\F" + std::to_string(10 + i) + ".TXT", 1);
    }
};

TEST_P(BreakAtAQuestion, ShowsItAgainAfterTheAbortIsDeclined) {
    const Interrupted& c = GetParam();
    std::istringstream before(c.keys_before);
    std::size_t asked = 0;
    for (std::string token; before >> token;) ++asked;
    auto r = run(c.args, std::string(c.keys_before) + " <Ctrl-Break> N " + c.keys_after, short_timeout());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_GT(r.frames.size(), asked + 2);
    const harness::Frame& question = r.frames[asked];
    EXPECT_EQ(question.row(c.row), c.question);
    EXPECT_EQ(r.frames[asked + 1].row(c.abort_at), c.abort_row);
    EXPECT_TRUE(r.frames[asked + 1].cursor.visible);
    harness::expect_same_frame(r.frames[asked + 2], question);
}

INSTANTIATE_TEST_SUITE_P(
    FileScan, BreakAtAQuestion,
    ::testing::Values(
        Interrupted{"delete", "#C:\\WORK +A*.TXT /D", "", "N N",
                    "Do you want to DELETE this file (Yes/No/Quit)?", 4, "Abort operation (Yes/No)?", 4},
        Interrupted{"hide", "#C:\\WORK +A*.TXT }D", "", "N x",
                    "Do you want to HIDE this file (Yes/No/All/Quit)?", 4, "Abort operation (Yes/No)?", 4},
        Interrupted{"already_hidden", "#C:\\WORK +A*.TXT }D", "N", "x",
                    "This file is already hidden.  Press a key to continue...", 5,
                    "Abort operation (Yes/No)?", 5},
        Interrupted{"unhide", "#C:\\WORK +A*.TXT {D", "", "N",
                    "Do you want to UNHIDE this file (Yes/No/All/Quit)?", 4, "Abort operation (Yes/No)?", 4},
        Interrupted{"page_pause", "#C:\\LONG +A*.TXT", "", "Q",
                    "Press any key to continue (or Nonstop or Quit)...", 25, "Abort operation (Yes/No)?",
                    24}),
    [](const auto& info) { return std::string(info.param.label); });

// The declined abort gives the question back, and its answer is the user's: No leaves
// the file.
TEST_F(FileScan, AfterADeclinedAbortTheQuestionsOwnAnswerCounts) {
    file("C:\\WORK\\A.TXT", 10);
    auto r = run("#C:\\WORK +A*.TXT /D", "<Ctrl-Break> N N", short_timeout());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    EXPECT_EQ(r.row(6), "Of these, none were deleted.");
    EXPECT_TRUE(m.exists("C:\\WORK\\A.TXT"));
}

// Yes to the abort offered at a question: the name that blinked while it was asked about
// is printed steady, as after every other end of its question; the file is untouched.
TEST_F(FileScan, AbortAtAQuestionLeavesTheNameSteady) {
    file("C:\\WORK\\A.TXT", 10);
    file("C:\\WORK\\B.TXT", 20);
    auto r = run("#C:\\WORK +A*.TXT /D", "Y <Ctrl-Break> Y", short_timeout());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " DELETED"));
    EXPECT_EQ(r.row(4), file_row("C:\\WORK\\B.TXT", "20", "06-15-94", "10:30 am", " [   A]"));
    expect_pieces(r, 4, 1, {{"C:\\WORK\\", kName}, {"B.TXT", kItem}});
    expect_pieces(r, 5, 1, {{"Process aborted at your request.", kError}});
    EXPECT_EQ(r.row(6), kRuler);
    EXPECT_EQ(r.row(7), "Found: 2 matching files, totaling 30 bytes.");
    EXPECT_TRUE(m.exists("C:\\WORK\\B.TXT"));
}

// A break while the abort question itself waits does not stack a second one: the same
// question is shown again and answers as before.
TEST_F(FileScan, BreakAtTheAbortQuestionDoesNotAskTwice) {
    for (int i = 0; i < 10; ++i) file("C:\\WORK\\F" + std::to_string(i) + ".TXT", 1);
    harness::RunOptions options = harness::typed_during(20, "<Space>");
    options.timeout_s = 10;
    auto r = run("#C:\\WORK +A*.TXT", "<Ctrl-Break> N", options);
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_NE(r.frames[0].text().find("Abort operation (Yes/No)?"), std::string::npos) << r.frames[0].text();
    harness::expect_same_frame(r.frames[1], r.frames[0]);
    EXPECT_EQ(r.text().find("aborted"), std::string::npos);
    EXPECT_NE(r.text().find("Found: 10 matching files"), std::string::npos) << r.text();
}

}  // namespace
}  // namespace filescan_test
