// $KIPMAR$: the questions take the row above them with them when they go. The screen
// carries over from one run to the next, so a first run leaves a line that the second
// run's question then removes.
#include <gtest/gtest.h>

#include <string>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_row;

const std::string kProgram = "C:\\ORVALDOS\\$KIPMAR$.EXE ";
const int kError = 0x0E, kKey = 0x0B, kItem = 0x0E;

class KipmarWipe : public harness::ProgramTest {
protected:
    KipmarWipe() : ProgramTest(kProgram) {
        m.install();
        m.make_dir("C:\\WORK");
        m.set_current("C:\\WORK");
    }
};

// Row 1 holds "C:\FIRST has been created." when the second run asks on row 2.
TEST_F(KipmarWipe, TheParentsQuestionTakesTheRowAbove) {
    auto first = run("C:\\FIRST $", "N");
    ASSERT_EQ(first.row(1), "C:\\FIRST has been created.");
    auto r = run("C:\\NEW\\LEAF $", "Y N");
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].row(1), "C:\\FIRST has been created.");
    EXPECT_EQ(r.frames[0].row(2), "C:\\NEW must be created first!  Proceed (Yes or No)?");
    expect_row(r, 1, {{"C:\\NEW\\LEAF", kItem}, {" has been created.", kKey}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(KipmarWipe, QuittingTakesTheRowAboveToo) {
    run("C:\\FIRST $", "N");
    auto r = run("C:\\NEW\\LEAF $", "N");
    expect_row(r, 1, {{"Quitting...", kItem}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("C:\\NEW"));
}

// The offer of the deepest parent wipes its own two rows: the question and the
// "Instead, created" line; the "Cannot create" line stays.
TEST_F(KipmarWipe, TheDeepestParentOfferWipesItsTwoRows) {
    m.fault("mkdir C:\\NEW\\LEAF", "access_denied");
    auto r = run("C:\\NEW\\LEAF $", "Y N");
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[1].row(1), "Cannot create C:\\NEW\\LEAF!");
    EXPECT_EQ(r.frames[1].row(2), "Instead, created C:\\NEW.");
    EXPECT_EQ(r.frames[1].row(3), "Would you like to move to it (Yes or No)?");
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\NEW\\LEAF", 0x02}, {"!", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

}  // namespace

namespace {

// A created directory whose path makes "has been created." wrap: Yes to the move takes
// both rows of that line, so no fragment of it stays above the move's report.
TEST_F(KipmarWipe, AWrappedLineAboveTheQuestionGoesWhole) {
    std::string target = "C:\\DEEP";
    for (char letter = 'A'; target.size() + 9 <= 65; ++letter) target += "\\" + std::string(8, letter);
    target += "\\" + std::string(65 - target.size() - 1, 'Z');
    ASSERT_EQ(target.size(), 65u);
    m.make_dir(target.substr(0, target.rfind('\\')));
    auto r = run(target + " $", "Y");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].raw_row(1), (target + " has been created.").substr(0, 80));
    EXPECT_EQ(r.frames[0].row(3), "Would you like to move to it (Yes or No)?");
    EXPECT_EQ(r.text(), ("Move successful.  You are now in " + target + ".").insert(80, "\n"));
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace
