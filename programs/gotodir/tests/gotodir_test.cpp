// GOTODIR as a user sees it: screen rows and colours, exit codes and the machine's
// current drive and directories after the run, including the hand-over to $KIPMAR$.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_row;
using harness::Piece;

// Runs GOTODIR on a simulated machine and checks its messages with their colours, its exit code,
// and the current drive and directories it leaves behind. The fixture starts in C:\WORK, against
// which relative targets are resolved. Command lines end in the "$" marker, without which the
// program stops at once with exit code 0. The tests that answer Y go on into $KIPMAR$, whose
// screen and exit code then become those of the run. The trailing space here lets arguments be
// appended directly.
const std::string kProgram = "C:\\ORVALDOS\\GOTODIR.EXE ";

// Screen attributes that must agree with the colour values in GOTODIR's profile: 12 error, 11 key,
// 2 name, 14 item and 13 number.
const int kError = 0x0C, kKey = 0x0B, kName = 0x02, kItem = 0x0E, kNumber = 0x0D;

class GotoDir : public harness::ProgramTest {
protected:
    GotoDir() : ProgramTest(kProgram) {
        m.install();
        m.make_dir("C:\\DOS");
        m.make_dir("C:\\WORK\\SUB");
        m.set_current("C:\\WORK");
    }
};

TEST_F(GotoDir, TheMarkerAlone) {
    // The marker is the last argument, so the marker check passes, but with no path before it argc
    // is 2 and the program reports an error.
    auto r = run("$");
    expect_row(r, 1, {{"Illegal arguments specified.", kError}});
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(GotoDir, AlreadyThere) {
    // The comparison uses the full, upper-cased target, so other case and "." both come out as
    // C:\WORK. The refusal leaves the directory alone, so one machine serves all three.
    for (const char* target : {"C:\\WORK", "c:\\work", "."}) {
        SCOPED_TRACE(target);
        auto r = run(std::string(target) + " $");
        expect_row(r, 1, {{"Nothing to do!  You are already there!", kError}});
        EXPECT_EQ(r.exit_code, 1) << target;
    }
}

TEST_F(GotoDir, ARelativeTargetIsReportedInFull) {
    // Only the first argument and the closing marker matter; the words between them are ignored.
    auto r = run("SUB MORE ARGUMENTS $");
    expect_row(r, 1, {{"Move successful.  You are now in ", kKey}, {"C:\\WORK\\SUB", kItem}, {".", kKey}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_drive, 'C');
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK\\SUB");
}

TEST_F(GotoDir, AnotherDriveBecomesTheCurrentDrive) {
    m.add_drive('D');
    m.make_dir("D:\\DATA");
    auto r = run("d:\\data $");
    expect_row(r, 1, {{"Move successful.  You are now in ", kKey}, {"D:\\DATA", kItem}, {".", kKey}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_drive, 'D');
    EXPECT_EQ(r.current_directories.at('D'), "D:\\DATA");
    // Each DOS drive keeps its own current directory, so moving to D: must leave that of C: as it
    // was.
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

TEST_F(GotoDir, AnotherDrivesRootIsNeverAlreadyThere) {
    m.add_drive('D');
    // The comparison includes the drive letter: with C: current it sets C:\WORK against D:\, so
    // the move goes ahead.
    auto r = run("D:\\ $");
    expect_row(r, 1, {{"Move successful.  You are now in ", kKey}, {"D:\\", kItem}, {".", kKey}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_drive, 'D');
}

TEST(GotoDirDrives, DrivesThatCannotBeUsed) {
    struct Case {
        const char* target;
        const char* message;
    };
    // Each case builds its own machine with an empty diskette drive A: and no drive Q:. The path
    // check ends the run with its own message, before any change of directory.
    for (const Case& c : {Case{"A:\\ $", "Drive A: is not ready.  Please check it."},
                          Case{"q:\\data $", "Drive Q: is not present."}}) {
        harness::Machine m;
        m.install();
        m.add_drive('A', "diskette", "absent");
        auto r = m.run(kProgram + c.target);
        EXPECT_TRUE(r.frames.empty()) << c.target;  // no Retry or Quit question
        expect_row(r, 1, {{c.message, kError}});
        EXPECT_EQ(r.row(2), "");
        EXPECT_EQ(r.exit_code, 1) << c.target;
        EXPECT_EQ(r.current_drive, 'C');
    }
}

TEST_F(GotoDir, APathTooLongToQualify) {
    // The path has 3 + 40 + 1 + 40 = 84 characters. The path check rejects it, so the creation
    // question does not come up.
    auto r = run("C:\\" + std::string(40, 'A') + "\\" + std::string(40, 'B') + " $");
    expect_row(r, 1, {{"Unexpected error!", kError}});
    EXPECT_EQ(r.exit_code, 1);
}

// The blanks around the path belong to the piece in the name colour, because offer_creation prints
// them together with the path.
const std::vector<Piece> kQuestionRow1 = {
    {"You cannot move to", kKey}, {" C:\\WORK\\NEW ", kName}, {"because", kKey}};
const std::vector<Piece> kQuestionRow2 = std::vector<Piece>{{"it does not exist!  Create it ", kKey}} +
                                         harness::yes_no_question(kNumber, kKey, kKey);

TEST_F(GotoDir, AMissingDirectoryNotCreated) {
    auto r = run("NEW $", "N");
    ASSERT_EQ(r.frames.size(), 1u);
    expect_row(r.frames[0], 1, kQuestionRow1);
    expect_row(r.frames[0], 2, kQuestionRow2);
    // Both question lines are wiped before the answer is reported, so the message stands on row 1.
    expect_row(r, 1, {{"Nothing done.", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("C:\\WORK\\NEW"));
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

TEST_F(GotoDir, AMissingDirectoryIsCreatedByKipmarWhichMovesThere) {
    auto r = run("NEW $", "Y");
    // One frame means one question: the parent C:\WORK exists, so $KIPMAR$ has nothing to ask.
    ASSERT_EQ(r.frames.size(), 1u);
    // $KIPMAR$'s own colours: key light cyan, item yellow.
    expect_row(r, 1, {{"Move successful.  You are now in ", 0x0B}, {"C:\\WORK\\NEW", 0x0E}, {".", 0x0B}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\NEW"));
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK\\NEW");
}

TEST_F(GotoDir, AMissingDirectoryOnAnotherDriveWithItsParents) {
    m.add_drive('D');
    auto r = run("D:\\NEW\\SUB $", "Y Y");
    // The first question is GOTODIR's own; the second comes from $KIPMAR$, because the parent
    // D:\NEW is missing as well.
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[1].row(1), "D:\\NEW must be created first!  Proceed (Yes or No)?");
    EXPECT_EQ(r.row(1), "Move successful.  You are now in D:\\NEW\\SUB.");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_drive, 'D');
    EXPECT_EQ(r.current_directories.at('D'), "D:\\NEW\\SUB");
}

TEST_F(GotoDir, AFileOfThatNameIsOfferedAndKipmarExplains) {
    // A file is not a directory, so the target counts as missing and is offered for creation; the
    // refusal then comes from $KIPMAR$.
    m.write_file("C:\\WORK\\NEW", "x");
    auto r = run("NEW $", "Y");
    EXPECT_EQ(r.row(1), "Cannot create C:\\WORK\\NEW!");
    EXPECT_EQ(r.row(2), "A FILE with that name already exists.");
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(GotoDir, TheCreatorIsLookedForInTheProgramsOwnDirectory) {
    // Only GOTODIR is copied to C:\BIN. With no $KIPMAR$.EXE beside it the hand-over fails and
    // returns, and GOTODIR reports the problem itself.
    m.install_program("GOTODIR.EXE", "C:\\BIN\\GOTODIR.EXE");
    auto r = m.run("C:\\BIN\\GOTODIR.EXE NEW $", "Y");
    expect_row(r, 1, {{"Problem creating C:\\WORK\\NEW.", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("C:\\WORK\\NEW"));
}

}  // namespace

namespace {

// "C:\DEEP" and names of eight letters down to a path of `size` characters.
std::string deep_path(std::size_t size) {
    std::string path = "C:\\DEEP";
    char letter = 'A';
    // Another name needs room for a backslash and at least one letter.
    while (path.size() + 1 < size) {
        const std::size_t room = size - path.size();
        // Taking at most room - 3 letters leaves two characters for the next name. With room 10,
        // eight letters would strand one character; seven leave exactly a backslash and a letter.
        // At room 9 or less the name fills the rest. For size 70, seven names of eight letters
        // give 7 + 7 x 9 = 70.
        const std::size_t length = room > 9 ? std::min<std::size_t>(8, room - 3) : room - 1;
        path += "\\" + std::string(length, letter++);
    }
    return path;
}

}  // namespace

// A directory that exists but is longer than DOS keeps as a current directory: said so,
// and no offer to create what is already there.
TEST_F(GotoDir, ADirectoryTooDeepToBecomeCurrent) {
    // 70 characters exceed the 64 DOS keeps, yet the directory exists, so the change fails with
    // run.exists set and the program reports the depth instead of asking.
    const std::string deep = deep_path(70);
    ASSERT_EQ(deep.size(), 70u);
    m.make_dir(deep);
    auto r = run(deep + " $");
    EXPECT_TRUE(r.frames.empty());
    // The message runs past the 80-column row, so the screen breaks it after character 80, within
    // the word "deep".
    EXPECT_EQ(r.text(), (deep + " is too deep for DOS to make it the current directory.").insert(80, "\n"));
    EXPECT_EQ(r.attr(1, 1), kError);
    EXPECT_EQ(r.text().find("does not exist"), std::string::npos);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

// The creation question of a deep path wraps its first line: both lines go whole.
TEST_F(GotoDir, AWrappedQuestionIsWipedWhole) {
    const std::string deep = deep_path(60);
    auto r = run(deep + " $", "N");
    ASSERT_EQ(r.frames.size(), 1u);
    // 19 characters of text and 60 of path make 79, so the blank after the path fills column 80
    // and "because" wraps to row 2. That blank is part of the comparison, hence raw_row. The
    // second line of the question lands on row 3.
    EXPECT_EQ(r.frames[0].raw_row(1), ("You cannot move to " + deep + " because").substr(0, 80));
    EXPECT_EQ(r.frames[0].row(3), "it does not exist!  Create it (Yes/No)?");
    // Comparing the whole screen shows that all three rows of the question are gone, although the
    // program asks for two lines to be cleared.
    EXPECT_EQ(r.text(), "Nothing done.");
    EXPECT_EQ(r.exit_code, 1);
}
