// RENAMER as a user sees it: the refusals, the question, the reports and their
// colours, exit codes, the directories afterwards and the drive's current directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_row;
using harness::Piece;

// The trailing space parts the program from its arguments, which the tables add directly: kProgram
// + "$" gives "C:\ORVALDOS\RENAMER.EXE $".
const std::string kProgram = "C:\\ORVALDOS\\RENAMER.EXE ";

// Attributes that expect_row compares along with the text. The names don't tie an attribute to one
// role: the old name stands in kError when the rename succeeds and in kKey when it is refused.
const int kError = 0x0E, kKey = 0x0B, kName = 0x02, kNumber = 0x0D;

// C:\WORK\OLD\SUB\FILE.TXT, a file C:\WORK\FILE.TXT, C:\TOP; C:\WORK is current.
void prepare(harness::Machine& m) {
    m.install_program("RENAMER.EXE", "C:\\ORVALDOS\\RENAMER.EXE");
    // No make_dir comes before this, so the tests count on write_file to make WORK, OLD and SUB on
    // the way.
    m.write_file("C:\\WORK\\OLD\\SUB\\FILE.TXT", "x");
    m.write_file("C:\\WORK\\FILE.TXT", "x");
    m.make_dir("C:\\TOP");
    m.set_current("C:\\WORK");
}

// Gives a test its own prepared machine, as gtest builds a new fixture for each TEST_F. The table
// tests are plain TESTs instead and build a machine for each row, so that one case can't leave a
// renamed directory to the next.
class Renamer : public harness::ProgramTest {
protected:
    Renamer() : ProgramTest(kProgram) { prepare(m); }
};

// The pieces of the success report for full paths, as in "C:\TOP has been renamed C:\NEW.". The
// closing full stop is a piece of its own because its attribute differs from that of the new name.
std::vector<Piece> renamed(const std::string& from, const std::string& to) {
    return {{from, kError}, {" has been renamed ", kKey}, {to, kName}, {".", kKey}};
}

// None, one and three arguments. The closing $ ends the request and doesn't count: "C:\WORK\OLD $"
// is one argument and refused here, while "OLD NEW $" is two and accepted further down.
TEST(RenamerCommandLine, AnythingButTwoArguments) {
    for (const char* args : {"$", "C:\\WORK\\OLD $", "C:\\WORK\\OLD NEW MORE $"}) {
        SCOPED_TRACE(args);
        harness::Machine m;
        prepare(m);
        auto r = m.run(kProgram + args);
        expect_row(r, 1, {{"Illegal arguments specified", kError}});
        EXPECT_EQ(r.row(2), "");
        EXPECT_EQ(r.exit_code, 1) << args;
    }
}

// One refused command line, its closing $ included, and the rows expected after the run.
struct Refusal {
    std::string args;
    std::vector<Piece> row1;
    std::vector<Piece> row2;  // empty when there is no second row
};

TEST(RenamerRefusals, RefusedBeforeTheQuestion) {
    // The MOVE refusal repeats both names as they were typed: OLD and C:\NEW give "You may not
    // RENAME OLD to C:\NEW.", not C:\WORK\OLD. The "does not exist" report differs, giving
    // c:\work\nope as the full path in capitals.
    auto move = [](const std::string& from, const std::string& to) {
        return Refusal{from + " " + to + " $",
                       {{"You may not RENAME " + from + " to " + to + ".", kError}},
                       {{"Please use the MOVE command instead.", kName}}};
    };
    // A file as the source counts as a directory that does not exist, and names are compared
    // without regard to case, so OLD to old is no change. C:B7 is refused by its form: from
    // C:\WORK it would mean C:\WORK\B7, which is in the source's own parent.
    const Refusal cases[] = {
        {"C:\\ NEW $", {{"Sorry.  You may not RENAME the root directory.", kError}}, {}},
        {"C:\\WORK\\FILE.TXT NEW $", {{"C:\\WORK\\FILE.TXT does not exist.", kError}}, {}},
        {"c:\\work\\nope NEW $", {{"C:\\WORK\\NOPE does not exist.", kError}}, {}},
        {"Q:\\OLD NEW $", {{"Drive Q: is not present.", kError}}, {}},
        {"OLD old $", {{"Your request would not result in any change of name!", kError}}, {}},
        {"C:\\WORK\\OLD C:\\WORK\\OLD $",
         {{"Your request would not result in any change of name!", kError}},
         {}},
        move("C:\\WORK\\OLD", "C:\\OTHER\\NEW"),
        move("C:\\WORK\\OLD", "D:NEW"),
        move("C:\\WORK\\OLD", "D:\\WORK\\NEW"),
        move("C:\\WORK\\OLD", "SUB\\NEW"),
        move("C:\\WORK\\OLD", "..\\NEW"),
        move("C:\\WORK\\OLD", "\\OTHER\\NEW"),
        move("C:\\TOP", "\\WORK\\NEW"),
        move("OLD", "C:\\NEW"),
        // A drive and a name without a backslash: relative to the drive's current
        // directory, refused before the question like SUB\NEW.
        move("C:\\WORK\\OLD", "C:B7"),
        move("C:\\TOP", "C:NEW"),
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.args);
        harness::Machine m;
        prepare(m);
        auto r = m.run(kProgram + c.args);
        // No key is supplied to these runs, and the lack of frames shows that no question was put.
        EXPECT_TRUE(r.frames.empty()) << c.args;
        expect_row(r, 1, c.row1);
        if (!c.row2.empty()) expect_row(r, 2, c.row2);
        // The row after the last expected one must be blank: row 2 after a single-row refusal, row
        // 3 after one that points to MOVE.
        EXPECT_EQ(r.row(c.row2.empty() ? 2 : 3), "") << c.args;
        EXPECT_EQ(r.exit_code, 1) << c.args;
        EXPECT_TRUE(m.exists("C:\\WORK\\OLD\\SUB\\FILE.TXT")) << c.args;
        EXPECT_TRUE(m.exists("C:\\TOP")) << c.args;
    }
}

// Here from and to are the full paths in capitals that the question and the report must show,
// however the names were typed in args.
struct Accepted {
    std::string args;
    std::string from, to;
};

// A bare new name goes into the source's parent, not into the current directory: with C:\WORK
// current, "C:\TOP NEW $" gives C:\NEW. A destination with a path passes when its directory is
// that same parent, as \WORK\NEW is for OLD.
TEST(RenamerAccepted, EveryDestinationFormThatStaysInTheParent) {
    const Accepted cases[] = {
        {"C:\\WORK\\OLD NEW $", "C:\\WORK\\OLD", "C:\\WORK\\NEW"},
        {"old new $", "C:\\WORK\\OLD", "C:\\WORK\\NEW"},
        {"C:\\WORK\\OLD C:\\WORK\\NEW $", "C:\\WORK\\OLD", "C:\\WORK\\NEW"},
        {"OLD \\WORK\\NEW $", "C:\\WORK\\OLD", "C:\\WORK\\NEW"},
        {"C:\\TOP \\NEW $", "C:\\TOP", "C:\\NEW"},
        {"\\TOP C:\\NEW $", "C:\\TOP", "C:\\NEW"},
        {"C:\\TOP NEW $", "C:\\TOP", "C:\\NEW"},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.args);
        harness::Machine m;
        prepare(m);
        auto r = m.run(kProgram + c.args, "Y");
        // ASSERT rather than EXPECT, because the next line reads frames[0] and must not run on an
        // empty list.
        ASSERT_EQ(r.frames.size(), 1u) << c.args;
        EXPECT_EQ(r.frames[0].row(1), "Rename " + c.from + " to " + c.to + " (Yes/No)?") << c.args;
        expect_row(r, 1, renamed(c.from, c.to));
        EXPECT_EQ(r.row(2), "");
        EXPECT_EQ(r.exit_code, 0) << c.args;
        EXPECT_FALSE(m.exists(c.from)) << c.args;
        EXPECT_TRUE(m.exists(c.to)) << c.args;
    }
}

TEST_F(Renamer, TheQuestionAndNo) {
    auto r = run("OLD NEW $", "N");
    ASSERT_EQ(r.frames.size(), 1u);
    // The vector type is written out because a braced list can't be an operand of +. The blank
    // after C:\WORK\NEW belongs to the name's piece, and the harness supplies the rest of the
    // question.
    expect_row(r.frames[0], 1,
               std::vector<Piece>{
                   {"Rename ", kKey}, {"C:\\WORK\\OLD", kError}, {" to ", kKey}, {"C:\\WORK\\NEW ", kName}} +
                   harness::yes_no_question(kNumber, kKey, kName));
    expect_row(r, 1, {{"Rename aborted...", kError}});
    EXPECT_EQ(r.row(2), "");
    // An answer of No ends with exit code 1, as the refusals do.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\OLD"));
}

// The first row has no full stop here, since the sentence runs on into the second row with the
// reason. FILE is in capitals, while the report for a directory in the way has it in small
// letters.
TEST_F(Renamer, AFileOfTheNewNameExists) {
    m.write_file("C:\\WORK\\NEW", "x");
    auto r = run("OLD NEW $", "Y");
    expect_row(r, 1,
               {{"Sorry.  You may not rename ", kError},
                {"C:\\WORK\\OLD", kKey},
                {" to ", kError},
                {"C:\\WORK\\NEW", kName}});
    expect_row(
        r, 2,
        {{"because a FILE named \"", kError}, {"C:\\WORK\\NEW", kName}, {"\" already exists.", kError}});
    EXPECT_EQ(r.row(3), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\OLD\\SUB"));
}

TEST_F(Renamer, ADirectoryOfTheNewNameExists) {
    m.make_dir("C:\\WORK\\NEW");
    auto r = run("OLD NEW $", "Y");
    // Compares the text alone; the attributes of this same row are checked in the test for a file
    // of the new name.
    EXPECT_EQ(r.row(1), "Sorry.  You may not rename C:\\WORK\\OLD to C:\\WORK\\NEW");
    expect_row(
        r, 2,
        {{"because a directory named \"", kError}, {"C:\\WORK\\NEW", kName}, {"\" already exists.", kError}});
    EXPECT_EQ(r.exit_code, 1);
}

// The rename fails though nothing is called NEW, so there is no reason to give: the first row
// closes with a full stop and no second row follows.
TEST_F(Renamer, RefusedForAnotherReason) {
    m.fault("rename C:\\WORK\\OLD", "access_denied");
    auto r = run("OLD NEW $", "Y");
    expect_row(r, 1,
               {{"Sorry.  You may not rename ", kError},
                {"C:\\WORK\\OLD", kKey},
                {" to ", kError},
                {"C:\\WORK\\NEW", kName},
                {".", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
}

// One place to stand before the rename, and where drive C: must stand after it.
struct CurrentCase {
    const char* current;
    const char* fault;  // a rename fault, or nullptr
    const char* afterwards;
};

// A current directory at or below OLD must follow the rename, or be back where it was when the
// rename fails. OLDER guards the comparison of paths: it begins with the same letters as
// C:\WORK\OLD, and a bare prefix match would turn it into C:\WORK\NEWER.
TEST(RenamerCurrentDirectory, MovedAsideAndPutBack) {
    const CurrentCase cases[] = {
        {"C:\\WORK\\OLD\\SUB", nullptr, "C:\\WORK\\NEW\\SUB"},
        {"C:\\WORK\\OLD", nullptr, "C:\\WORK\\NEW"},
        {"C:\\WORK\\OLD\\SUB", "access_denied", "C:\\WORK\\OLD\\SUB"},
        {"C:\\WORK\\OLD", "access_denied", "C:\\WORK\\OLD"},
        {"C:\\WORK\\OLDER", nullptr, "C:\\WORK\\OLDER"},
        {"C:\\WORK", nullptr, "C:\\WORK"},
    };
    for (const CurrentCase& c : cases) {
        SCOPED_TRACE(c.current);
        harness::Machine m;
        prepare(m);
        m.make_dir("C:\\WORK\\OLDER");
        m.set_current(c.current);
        // The fault is named by the operation and the full source path, and must be set before the
        // run.
        if (c.fault) m.fault("rename C:\\WORK\\OLD", c.fault);
        auto r = m.run(kProgram + "C:\\WORK\\OLD NEW $", "Y");
        EXPECT_EQ(r.exit_code, c.fault ? 1 : 0) << c.current;
        EXPECT_EQ(r.current_directories.at('C'), c.afterwards) << c.current;
        EXPECT_EQ(r.current_drive, 'C');
    }
}

TEST_F(Renamer, OnAnotherDriveTheCurrentDriveStays) {
    m.add_drive('D');
    m.make_dir("D:\\DATA\\OLD\\DEEP");
    m.set_current("D:\\DATA\\OLD\\DEEP");
    // Makes C: the current drive again after the call for D:, which keeps its own current
    // directory. The rename then has to mend D:'s directory without leaving C:.
    m.set_current("C:\\WORK");
    auto r = run("D:\\DATA\\OLD D:\\DATA\\NEW $", "Y");
    expect_row(r, 1, renamed("D:\\DATA\\OLD", "D:\\DATA\\NEW"));
    EXPECT_EQ(r.current_drive, 'C');
    EXPECT_EQ(r.current_directories.at('D'), "D:\\DATA\\NEW\\DEEP");
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

TEST_F(Renamer, NoToTheQuestionLeavesTheCurrentDirectory) {
    m.set_current("C:\\WORK\\OLD\\SUB");
    auto r = run("C:\\WORK\\OLD NEW $", "N");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK\\OLD\\SUB");
}

// After Quit, DOS answers the ignored rename as if it had succeeded; the program looks
// whether the new name is there before it says so.
TEST_F(Renamer, ADiskErrorAnsweredQuitIsNotReportedAsARename) {
    m.fault("rename C:\\WORK\\OLD", "critical:2");
    auto r = run("OLD NEW $", "Y Q");
    // The first frame is the rename question, answered by Y, and the second the disk error,
    // answered by Q.
    ASSERT_EQ(r.frames.size(), 2u);
    expect_row(r.frames[1], 1,
               {{"PROBLEM ON DRIVE C: (", kKey},
                {"DRIVE NOT READY", kError},
                {").  Do you wish to ", kKey},
                {"R", kNumber},
                {"etry or ", kKey},
                {"Q", kNumber},
                {"uit", kKey},
                {"? ", kKey}});
    EXPECT_EQ(r.row(1), "Sorry.  You may not rename C:\\WORK\\OLD to C:\\WORK\\NEW.");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\OLD\\SUB"));
}

TEST_F(Renamer, ADiskErrorRetried) {
    // With "x1" the fault strikes once, so the rename tried again after R succeeds. Without it, as
    // in the Quit test, the fault is not limited to one try.
    m.fault("rename C:\\WORK\\OLD", "critical:2 x1");
    auto r = run("OLD NEW $", "Y R");
    ASSERT_EQ(r.frames.size(), 2u);
    expect_row(r, 1, renamed("C:\\WORK\\OLD", "C:\\WORK\\NEW"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\NEW\\SUB"));
}

// A new name longer than DOS takes is cut by DOS; the report gives the name the
// directory has now, not the one typed.
TEST_F(Renamer, ANameThatDosShortensIsReportedAsDosGaveIt) {
    // Twelve letters are typed and the first eight remain: VERYLONGNAME becomes VERYLONG.
    auto r = run("OLD VERYLONGNAME $", "Y");
    ASSERT_EQ(r.frames.size(), 1u);
    expect_row(r, 1, renamed("C:\\WORK\\OLD", "C:\\WORK\\VERYLONG"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\VERYLONG\\SUB\\FILE.TXT"));
}

// The disk-error question takes no notice of a break: it waits on, and Retry renames.
TEST_F(Renamer, ABreakAtTheDiskErrorQuestionNeverHangs) {
    m.fault("rename C:\\WORK\\OLD", "critical:2 x1");
    harness::RunOptions options;
    // Puts a limit on the run, so that a program that hangs shows up as an outcome other than
    // "exited" instead of stalling the tests.
    options.timeout_s = 10;
    auto r = run("OLD NEW $", "Y <Ctrl-Break> R", options);
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    ASSERT_EQ(r.frames.size(), 3u);
    // Frame 1 is the disk-error question before the break and frame 2 the one after it; they must
    // look alike.
    harness::expect_same_frame(r.frames[2], r.frames[1]);
    expect_row(r, 1, renamed("C:\\WORK\\OLD", "C:\\WORK\\NEW"));
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace
