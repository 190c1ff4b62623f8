// $KIPMAR$ as a user sees it: screen rows and colours, exit codes, the directories on
// the drive and the current drive and directory afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_row;
using harness::Piece;

const std::string kProgram = "C:\\ORVALDOS\\$KIPMAR$.EXE ";

// Attributes of the roles on black: error and item yellow, key light cyan, name green,
// number light magenta.
const int kError = 0x0E, kKey = 0x0B, kName = 0x02, kItem = 0x0E, kNumber = 0x0D;

// The pieces, then "(Yes or No)? " with its final "? " in the colour of the text before it.
std::vector<Piece> with_question(std::vector<Piece> pieces) {
    const int before = pieces.back().attr;
    pieces.insert(
        pieces.end(),
        {{"(", kNumber}, {"Y", kKey}, {"es or ", kNumber}, {"N", kKey}, {"o)", kNumber}, {"? ", before}});
    return pieces;
}

class MakeDirectory : public harness::ProgramTest {
protected:
    MakeDirectory() : ProgramTest(kProgram) {
        m.install();
        m.make_dir("C:\\WORK");
        m.set_current("C:\\WORK");
    }
};

TEST_F(MakeDirectory, UnusableCommandLines) {
    for (const char* args : {"$", "C:\\NEW /X $", "C:\\NEW * $ $", "C:\\A C:\\B C:\\C $"}) {
        SCOPED_TRACE(args);
        harness::Machine fresh;
        fresh.install();
        auto r = fresh.run(kProgram + args);
        EXPECT_EQ(r.exit_code, 1) << args;
        expect_row(r, 1, {{"Illegal parameters specified.", kError}});
        EXPECT_EQ(r.row(2), "") << args;
    }
}

struct PathCase {
    const char* argument;
    const char* message;
};

TEST_F(MakeDirectory, PathsThatCannotBeMade) {
    const std::string long_path = "C:\\" + std::string(40, 'A') + "\\" + std::string(40, 'B');
    const PathCase cases[] = {
        {"C:\\WORK", "C:\\WORK already exists!"},
        {"c:\\work", "C:\\WORK already exists!"},
        {"..\\WORK", "..\\WORK already exists!"},
        {"C:\\", "You may not specify the root directory!"},
        {"\\", "You may not specify the root directory!"},
        {"Q:\\NEW", "Drive Q: is not present."},
        {long_path.c_str(), "Unexpected error!"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.argument);
        harness::Machine fresh;
        fresh.install();
        fresh.make_dir("C:\\WORK");
        fresh.set_current("C:\\WORK");
        const std::vector<std::string> before = fresh.tree('C');
        auto r = fresh.run(kProgram + c.argument + " $");
        EXPECT_EQ(r.exit_code, 1) << c.argument;
        expect_row(r, 1, {{c.message, kError}});
        EXPECT_EQ(fresh.tree('C'), before) << c.argument;  // nothing was made
    }
}

TEST_F(MakeDirectory, DrivePresentInTheLineIsTheDriveAsPassed) {
    // The "not present" line quotes the drive as typed, upper-cased.
    auto r = run("q:new $");
    EXPECT_EQ(r.exit_code, 1);
    expect_row(r, 1, {{"Drive Q: is not present.", kError}});
}

TEST_F(MakeDirectory, CreatedAndTheMoveDeclined) {
    auto r = run("NEW $", "N");
    ASSERT_EQ(r.frames.size(), 1u);
    expect_row(r.frames[0], 1, {{"C:\\WORK\\NEW", kItem}, {" has been created.", kKey}});
    expect_row(r.frames[0], 2, with_question({{"Would you like to move to it ", kKey}}));
    EXPECT_TRUE(r.frames[0].cursor.visible);

    expect_row(r, 1, {{"C:\\WORK\\NEW", kItem}, {" has been created.", kKey}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\NEW"));
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

TEST_F(MakeDirectory, CreatedAndMovedToAnotherDrive) {
    m.add_drive('D');
    m.set_current("D:\\");
    auto r = run("C:\\NEW $", "Y");
    expect_row(r, 1, {{"Move successful.  You are now in ", kKey}, {"C:\\NEW", kItem}, {".", kKey}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_drive, 'C');
    EXPECT_EQ(r.current_directories.at('C'), "C:\\NEW");
}

TEST_F(MakeDirectory, MoveModeSaysOnlyThatItMoved) {
    m.add_drive('D');
    m.set_current("D:\\");
    auto r = run("C:\\NEW * $");
    EXPECT_TRUE(r.frames.empty());
    expect_row(r, 1, {{"Move successful.  You are now in ", kKey}, {"C:\\NEW", kItem}, {".", kKey}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_drive, 'C');
    EXPECT_EQ(r.current_directories.at('C'), "C:\\NEW");
}

TEST_F(MakeDirectory, MissingParentsAreCreatedTopDownAfterTheQuestion) {
    auto r = run("C:\\NEW\\SUB\\LEAF $", "Y N");
    ASSERT_EQ(r.frames.size(), 2u);
    expect_row(r.frames[0], 1,
               with_question({{"C:\\NEW", kKey}, {" must be created first!  Proceed ", kItem}}));
    expect_row(r, 1, {{"C:\\NEW\\SUB\\LEAF", kItem}, {" has been created.", kKey}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\NEW\\SUB\\LEAF"));
}

TEST_F(MakeDirectory, NoToTheParentsQuits) {
    auto r = run("C:\\NEW\\SUB\\LEAF $", "N");
    expect_row(r, 1, {{"Quitting...", kItem}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("C:\\NEW"));
}

TEST_F(MakeDirectory, OnlyTheFirstMissingParentIsNamed) {
    m.make_dir("C:\\NEW");
    auto r = run("C:\\NEW\\SUB\\DEEP\\LEAF $", "Y N");
    ASSERT_FALSE(r.frames.empty());
    EXPECT_EQ(r.frames[0].row(1), "C:\\NEW\\SUB must be created first!  Proceed (Yes or No)?");
    EXPECT_TRUE(m.exists("C:\\NEW\\SUB\\DEEP\\LEAF"));
}

TEST_F(MakeDirectory, QuietModeCreatesEverythingWithoutAWord) {
    auto r = run("C:\\NEW\\SUB\\LEAF $ $");
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_TRUE(r.frames.empty());
    EXPECT_EQ(r.text(), "");
    EXPECT_TRUE(m.exists("C:\\NEW\\SUB\\LEAF"));
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

TEST_F(MakeDirectory, AFileInTheWay) {
    m.write_file("C:\\DATA", "x");
    auto r = run("C:\\DATA $");
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\DATA", kName}, {"!", kError}});
    expect_row(r, 2, {{"A FILE with that name already exists.", kError}});
    EXPECT_EQ(r.row(3), "");
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(MakeDirectory, AFullDrive) {
    m.set("drive C", "free_clusters", "0");
    auto r = run("C:\\NEW $");
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\NEW", kName}, {"!", kError}});
    expect_row(r, 2, {{"There isn't enough free disk space to create this directory!", kError}});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("C:\\NEW"));
}

TEST_F(MakeDirectory, RefusedWithoutAKnownReason) {
    m.fault("mkdir C:\\NEW", "access_denied");
    auto r = run("C:\\NEW $");
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\NEW", kName}, {"!", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(MakeDirectory, TheDeepestParentIsOfferedWhenOnlyTheTargetFails) {
    m.fault("mkdir C:\\NEW\\SUB\\LEAF", "access_denied");
    auto r = run("C:\\NEW\\SUB\\LEAF $", "Y Y");
    ASSERT_EQ(r.frames.size(), 2u);
    expect_row(r.frames[1], 1, {{"Cannot create ", kError}, {"C:\\NEW\\SUB\\LEAF", kName}, {"!", kError}});
    expect_row(r.frames[1], 2, {{"Instead, created C:\\NEW\\SUB.", kError}});
    expect_row(r.frames[1], 3, with_question({{"Would you like to move to it ", kError}}));
    // The offer's two lines are wiped after the answer.
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\NEW\\SUB\\LEAF", kName}, {"!", kError}});
    expect_row(r, 2, {{"Move successful.  You are now in ", kKey}, {"C:\\NEW\\SUB", kItem}, {".", kKey}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\NEW\\SUB");
}

TEST_F(MakeDirectory, TheDeepestParentDeclined) {
    m.fault("mkdir C:\\NEW\\LEAF", "access_denied");
    auto r = run("C:\\NEW\\LEAF $", "Y N");
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\NEW\\LEAF", kName}, {"!", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

TEST_F(MakeDirectory, MoveModeMovesIntoTheDeepestParentWithoutAsking) {
    m.fault("mkdir C:\\NEW\\LEAF", "access_denied");
    auto r = run("C:\\NEW\\LEAF * $", "Y");
    ASSERT_EQ(r.frames.size(), 1u);  // the parents' question only
    expect_row(r, 3, {{"Move successful.  You are now in ", kKey}, {"C:\\NEW", kItem}, {".", kKey}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\NEW");
}

// A missing parent that cannot be created: what was created before it is offered as
// for a failed target; when nothing could be created the run ends with 1.
TEST_F(MakeDirectory, AMissingParentFailsPartWayDown) {
    m.fault("mkdir C:\\A\\B", "access_denied");
    auto r = run("C:\\A\\B\\C\\D $", "Y N");
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\A\\B\\C\\D", kName}, {"!", kError}});
    ASSERT_EQ(r.frames.size(), 2u);
    expect_row(r.frames[1], 2, {{"Instead, created C:\\A.", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\A"));
    EXPECT_FALSE(m.exists("C:\\A\\B"));
}

TEST_F(MakeDirectory, TheFirstMissingParentFails) {
    m.fault("mkdir C:\\A", "access_denied");
    auto r = run("C:\\A\\B $", "Y");
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\A\\B", kName}, {"!", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("C:\\A"));
}

// Nothing could be made: the "A FILE" sentence speaks of the target only, so a file in
// the way of a missing parent gets none; a full drive still says so.
TEST(MakeDirectoryFirstParent, WhyTheFirstMissingParentFails) {
    struct Case {
        const char* name;
        bool file_in_the_way;
        bool drive_full;
        std::string second_row;
    };
    const Case cases[] = {
        {"a file named like the parent", true, false, ""},
        {"a full drive", false, true, "There isn't enough free disk space to create this directory!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Machine m;
        m.install();
        if (c.file_in_the_way) m.write_file("C:\\DATA", "x");
        if (c.drive_full) m.set("drive C", "free_clusters", "0");
        auto r = m.run(kProgram + "C:\\DATA\\SUB $", "Y");
        ASSERT_EQ(r.frames.size(), 1u) << c.name;
        EXPECT_EQ(r.frames[0].row(1), "C:\\DATA must be created first!  Proceed (Yes or No)?") << c.name;
        expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\DATA\\SUB", kName}, {"!", kError}});
        expect_row(r, 2, {{c.second_row, kError}});
        EXPECT_EQ(r.row(3), "") << c.name;
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_EQ(m.exists("C:\\DATA"), c.file_in_the_way) << c.name;
    }
}

TEST_F(MakeDirectory, ADiskErrorIsRetried) {
    m.fault("mkdir C:\\NEW", "critical:0 x1");
    auto r = run("C:\\NEW $", "R N");
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].row(1), "PROBLEM ON DRIVE C: (WRITE PROTECT).  Do you wish to Retry or Quit?");
    expect_row(r, 1, {{"C:\\NEW", kItem}, {" has been created.", kKey}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\NEW"));
}

TEST_F(MakeDirectory, ADiskErrorAnsweredQuitIsAFailedCreation) {
    m.fault("mkdir C:\\NEW", "critical:2");
    auto r = run("C:\\NEW $", "Q");
    ASSERT_EQ(r.frames.size(), 1u);
    expect_row(r.frames[0], 1,
               {{"PROBLEM ON DRIVE C: (", kKey},
                {"DRIVE NOT READY", kError},
                {").  Do you wish to ", kKey},
                {"R", kNumber},
                {"etry or ", kKey},
                {"Q", kNumber},
                {"uit", kKey},
                {"? ", kKey}});
    expect_row(r, 1, {{"Cannot create ", kError}, {"C:\\NEW", kName}, {"!", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("C:\\NEW"));
}

// A write-protected drive: the disk-error question takes no notice of a break, waits on,
// and Quit gives the failed creation.
TEST_F(MakeDirectory, ABreakAtTheDiskErrorQuestionNeverHangs) {
    m.set("drive A", "write_protect", "yes");
    harness::RunOptions options;
    options.timeout_s = 10;
    auto r = run("A:\\NEW $", "<Ctrl-Break> Q", options);
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].row(1), "PROBLEM ON DRIVE A: (WRITE PROTECT).  Do you wish to Retry or Quit?");
    harness::expect_same_frame(r.frames[1], r.frames[0]);
    EXPECT_EQ(r.row(1), "Cannot create A:\\NEW!");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("A:\\NEW"));
}

}  // namespace
