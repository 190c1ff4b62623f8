// RENAMER: destinations judged by where their last backslash stands. A leading
// backslash alone leaves no directory part, so the name stays in the source's parent
// whatever its depth; a drive letter without a backslash names a place relative to the
// drive's current directory and is refused before the question.
#include <gtest/gtest.h>

#include <string>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_row;

const std::string kProgram = "C:\\ORVALDOS\\RENAMER.EXE ";
const int kError = 0x0E, kKey = 0x0B, kName = 0x02;

class RenamerSplit : public harness::ProgramTest {
protected:
    RenamerSplit() : ProgramTest(kProgram) {
        m.install_program("RENAMER.EXE", "C:\\ORVALDOS\\RENAMER.EXE");
        m.make_dir("C:\\WORK\\OLD\\SUB");
        m.set_current("C:\\WORK");
    }
};

TEST_F(RenamerSplit, ALeadingBackslashAloneKeepsTheParent) {
    auto r = run("C:\\WORK\\OLD \\NEW $", "Y");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].row(1), "Rename C:\\WORK\\OLD to C:\\WORK\\NEW (Yes/No)?");
    expect_row(
        r, 1,
        {{"C:\\WORK\\OLD", kError}, {" has been renamed ", kKey}, {"C:\\WORK\\NEW", kName}, {".", kKey}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\NEW\\SUB"));
    EXPECT_FALSE(m.exists("C:\\WORK\\OLD"));
}

TEST_F(RenamerSplit, TheSourcesOwnDriveLetterWithoutABackslashIsRefusedBeforeTheQuestion) {
    auto r = run("OLD C:NEW $", "Y");
    EXPECT_TRUE(r.frames.empty());
    expect_row(r, 1, {{"You may not RENAME OLD to C:NEW.", kError}});
    expect_row(r, 2, {{"Please use the MOVE command instead.", kName}});
    EXPECT_EQ(r.row(3), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\OLD\\SUB"));
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

}  // namespace
