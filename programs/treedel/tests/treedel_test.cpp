// TREEDEL as a user sees it: the confirmation, the reports and their colours, exit
// codes, what remains on the drive and where the current directory is afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_row;
using harness::Piece;

// The trailing blank separates the program from the arguments that each test appends directly.
const std::string kProgram = "C:\\ORVALDOS\\TREEDEL.EXE ";

// The colour values of the roles in kProfile: error 12, key 11, name 2, item 14, number 13, status
// 1 and text 9. A role changed there has to be changed here too.
const int kError = 0x0C, kKey = 0x0B, kName = 0x02, kItem = 0x0E, kNumber = 0x0D, kStatus = 0x01,
          kText = 0x09;

// The argument is the colour of the text that leads up to the question: kKey in the confirmation,
// kStatus in the abort offer.
std::vector<Piece> yes_no(int before) { return harness::yes_no_question(kNumber, kKey, before); }

// What a drive listing contains in each test before anything else is added. A trailing backslash
// marks a directory, and the drive letter is left out.
const std::vector<std::string> kInstalled = {"ORVALDOS\\", "ORVALDOS\\TREEDEL.EXE"};

// The expected listing is compared with the drive's as a whole, so it is sorted after the
// additions: a leftover file fails a test just as a missing one does.
std::vector<std::string> installed_and(std::vector<std::string> more) {
    std::vector<std::string> all = kInstalled;
    all.insert(all.end(), more.begin(), more.end());
    std::sort(all.begin(), all.end());
    return all;
}

// C:\WORK is the current directory in every test of this fixture unless the test sets another, so
// a relative "TREE" means C:\WORK\TREE.
class TreeDel : public harness::ProgramTest {
protected:
    TreeDel() : ProgramTest(kProgram) {
        m.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
        m.make_dir("C:\\WORK");
        m.set_current("C:\\WORK");
    }
    // C:\WORK\TREE: A.TXT (1,000 bytes) at the top, SUB with B.TXT (2,000) and C.TXT
    // (3,000), SUB\DEEP with D.TXT (4,000).
    void make_tree() {
        // The sizes differ so that the byte total tells which file stayed: 10,000 for the whole
        // tree, 8,000 without B.TXT and 7,000 without C.TXT.
        m.write_file_sized("C:\\WORK\\TREE\\A.TXT", 1000);
        m.write_file_sized("C:\\WORK\\TREE\\SUB\\B.TXT", 2000);
        m.write_file_sized("C:\\WORK\\TREE\\SUB\\C.TXT", 3000);
        m.write_file_sized("C:\\WORK\\TREE\\SUB\\DEEP\\D.TXT", 4000);
    }
};

// The marker without a path is an unusable command line like too many arguments.
TEST_F(TreeDel, UnusableCommandLines) {
    // The first line leaves no argument before the marker, the second leaves three;
    // read_command_line accepts one or two.
    for (const char* args : {"$", "C:\\WORK * X $"}) {
        SCOPED_TRACE(args);
        harness::Machine fresh;
        fresh.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
        auto r = fresh.run(kProgram + args);
        expect_row(r, 1, {{"Illegal arguments specified!", kError}});
        EXPECT_EQ(r.exit_code, 1) << args;
    }
}

// Each path is refused by check_target, which comes before the confirmation, so none of these runs
// is given a key.
TEST(TreeDelPaths, PathsThatCannotBeRemoved) {
    struct Case {
        std::string argument;
        std::string message;
    };
    // A bare backslash is the root of the current drive. A file is refused because a directory is
    // wanted, and "nope" is reported in upper case but without the directory it was looked for in.
    // The last path has 3 + 40 + 1 + 40 = 84 characters, more than DOS takes.
    const Case cases[] = {
        {"C:\\", "The root directory may not be deleted."},
        {"\\", "The root directory may not be deleted."},
        {"c:\\work\\file.txt", "C:\\WORK\\FILE.TXT does not exist."},
        {"nope", "NOPE does not exist."},
        {"Q:\\WORK", "Drive Q: is not present."},
        {"C:\\" + std::string(40, 'A') + "\\" + std::string(40, 'B'), "Unexpected error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        harness::Machine m;
        m.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
        m.write_file("C:\\WORK\\FILE.TXT", "x");
        m.set_current("C:\\WORK");
        auto r = m.run(kProgram + c.argument + " $");
        // No frame means that no question was asked.
        EXPECT_TRUE(r.frames.empty()) << c.argument;
        expect_row(r, 1, {{c.message, kError}});
        EXPECT_EQ(r.row(2), "");
        EXPECT_EQ(r.exit_code, 1) << c.argument;
        EXPECT_TRUE(m.exists("C:\\WORK\\FILE.TXT"));
    }
}

// The drive check meets DOS's "drive not ready" first: the disk-error question comes
// before the report.
TEST_F(TreeDel, AnEmptyDisketteDrive) {
    // The drive exists but holds no disk, unlike Q: above, which is not present at all; the two
    // get different messages.
    m.add_drive('A', "diskette", "absent");
    auto r = run("A:\\WORK $", "Q");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].row(1), "PROBLEM ON DRIVE A: (DRIVE NOT READY).  Do you wish to Retry or Quit ?");
    // Quit only gives up the disk access. The path check then fails and ends the run with its own
    // message, on the row where the question stood.
    expect_row(r, 1, {{"Drive A: is not ready.  Please check it.", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.current_drive, 'C');
}

// The argument is typed in lower case and relative; the confirmation must show the full path in
// upper case, since that is what would be deleted.
TEST_F(TreeDel, TheConfirmationAndNo) {
    make_tree();
    auto r = run("tree $", "N");
    ASSERT_EQ(r.frames.size(), 1u);
    expect_row(r.frames[0], 1,
               {{"ARE YOU SURE ", kItem},
                {"you want to ", kKey},
                {"PERMANENTLY DELETE ", kKey | 0x80},
                {"all files and subdirectories", kKey}});
    expect_row(
        r.frames[0], 2,
        std::vector<Piece>{{"currently in ", kKey}, {"C:\\WORK\\TREE", kName}, {" ", kKey}} + yes_no(kKey));
    // The program hides the cursor only after the confirmation, so it is still visible at this
    // question.
    EXPECT_TRUE(r.frames[0].cursor.visible);
    expect_row(r, 1, {{"Operation aborted!", kError}});
    // confirm() clears both rows of its question before it acts on the answer, which is why the
    // abort message stands alone on the screen.
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\SUB\\DEEP\\D.TXT"));
}

// Four files of 1,000, 2,000, 3,000 and 4,000 bytes make 10,000. Three directories are removed,
// and the top one is taken off the count, which leaves 2 subdirectories.
TEST_F(TreeDel, AWholeTree) {
    make_tree();
    auto r = run("C:\\WORK\\TREE $", "Y");
    expect_row(r, 1, {{"C:\\WORK\\TREE has been deleted.", kKey}});
    expect_row(r, 2,
               {{"Deleted: ", kText},
                {"4", kNumber},
                {" files", kText},
                {" and ", kText},
                {"2 ", kNumber},
                {"subdirectories", kText},
                {" (total of ", kText},
                {"10,000", kNumber},
                {" bytes removed).", kText}});
    EXPECT_EQ(r.row(3), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.cursor.visible);  // given back by the exit
    // Only the tree is gone: its parent C:\WORK stays, although it is now empty.
    EXPECT_EQ(m.tree('C'), installed_and({"WORK\\"}));
}

// One tree built below C:\T, and the sentence expected on the second row after its removal.
struct ReportCase {
    const char* name;
    std::vector<std::pair<std::string, int>> files;  // relative path, size (-1: directory)
    std::string report;
};

TEST(TreeDelReports, TheClosingSentence) {
    // The cases cover the branches of the sentence after a full removal: singular and plural, with
    // and without bytes. The byte part depends on the total and not on the number of files, so two
    // files of 0 bytes give "2 files." and nothing more. Nested directories count one by one: S1,
    // S2 and S2\S3 are three.
    const ReportCase cases[] = {
        {"one file", {{"A.TXT", 1234}}, "Deleted: 1 file (total of 1,234 bytes removed)."},
        {"five files",
         {{"A", 2048}, {"B", 2048}, {"S1\\C", 2048}, {"S1\\D", 2048}, {"S2\\E", 2048}},
         "Deleted: 5 files and 2 subdirectories (total of 10,240 bytes removed)."},
        {"one file and one subdirectory",
         {{"S\\A", 10}},
         "Deleted: 1 file and 1 subdirectory (total of 10 bytes removed)."},
        {"empty", {}, "Deleted: nothing except the empty directory itself."},
        {"one empty subdirectory", {{"S1", -1}}, "Deleted: 1 empty subdirectory."},
        {"three empty subdirectories",
         {{"S1", -1}, {"S2", -1}, {"S2\\S3", -1}},
         "Deleted: 3 empty subdirectories."},
        {"two empty files", {{"A", 0}, {"B", 0}}, "Deleted: 2 files."},
        {"empty file and subdirectory", {{"A", 0}, {"S", -1}}, "Deleted: 1 file and 1 subdirectory."},
        {"a million bytes",
         {{"A", 1000000}, {"B", 234567}},
         "Deleted: 2 files (total of 1,234,567 bytes removed)."},
    };
    for (const ReportCase& c : cases) {
        harness::Machine m;
        m.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
        // Made explicitly because the "empty" case writes nothing that would create it.
        m.make_dir("C:\\T");
        for (const auto& [path, size] : c.files) {
            if (size < 0)
                m.make_dir("C:\\T\\" + path);
            else
                m.write_file_sized("C:\\T\\" + path, static_cast<uint32_t>(size));
        }
        auto r = m.run(kProgram + "C:\\T $", "Y");
        EXPECT_EQ(r.row(1), "C:\\T has been deleted.") << c.name;
        EXPECT_EQ(r.row(2), c.report) << c.name;
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_FALSE(m.exists("C:\\T")) << c.name;
    }
}

// In this sentence the full stop has the number colour too, because it is part of the same piece
// of text; after a plain "nothing" it has the text colour.
TEST_F(TreeDel, TheEmptyDirectoryReportInColour) {
    m.make_dir("C:\\WORK\\EMPTY");
    auto r = run("EMPTY $", "Y");
    expect_row(r, 2, {{"Deleted: ", kText}, {"nothing except the empty directory itself.", kNumber}});
}

// The attribute values are sums of the DOS bits: 0x21 is read-only and archive, 0x22 hidden and
// archive, 0x27 read-only, hidden, system and archive. Whether a file goes at the first try or the
// second, it is counted once: 100 + 200 + 300 = 600 bytes.
TEST_F(TreeDel, ReadOnlyAndHiddenFilesAreDeletedAndCounted) {
    m.write_file_sized("C:\\WORK\\TREE\\RO.TXT", 100, 0x21);
    m.write_file_sized("C:\\WORK\\TREE\\SUB\\HID.TXT", 200, 0x22);
    m.write_file_sized("C:\\WORK\\TREE\\SUB\\SYS.TXT", 300, 0x27);
    auto r = run("TREE $", "Y");
    EXPECT_EQ(r.row(1), "C:\\WORK\\TREE has been deleted.");
    EXPECT_EQ(r.row(2), "Deleted: 3 files and 1 subdirectory (total of 600 bytes removed).");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.tree('C'), installed_and({"WORK\\"}));
}

// The deletion is refused because of the read-only bit, and clearing that bit fails as well.
// delete_refused then ends the whole run instead of passing over the file, so neither a "NOT
// removed" line nor a report follows.
TEST_F(TreeDel, AReadOnlyFileThatCannotBeMadeWritable) {
    m.write_file_sized("C:\\WORK\\TREE\\RO.TXT", 100, 0x21);
    m.fault("attrib C:\\WORK\\TREE\\RO.TXT", "access_denied");
    auto r = run("TREE $", "Y");
    expect_row(r, 1, {{"Unexpected error encountered!", kError}});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\RO.TXT"));
}

// The top directory stays: the walk's "NOT removed" lines, then what was deleted and
// how many files were skipped.
TEST_F(TreeDel, ConfirmEachWithOneFileSkippedDeepInTheTree) {
    make_tree();
    // Order: DEEP\D.TXT, then SUB\B.TXT and SUB\C.TXT, then A.TXT.
    auto r = run("TREE * $", "Y Y Y N Y");
    // The confirmation and one question for each of the four files.
    ASSERT_EQ(r.frames.size(), 5u);
    // The letters that answer the question have the key colour and the rest of the choice the
    // number colour, the reverse of the Retry or Quit question.
    expect_row(r.frames[1], 1,
               std::vector<Piece>{{"Delete [ C:\\WORK\\TREE\\SUB\\DEEP\\D.TXT ] ", kItem},
                                  {"(", kNumber},
                                  {"Y", kKey},
                                  {"es/", kNumber},
                                  {"N", kKey},
                                  {"o/", kNumber},
                                  {"A", kKey},
                                  {"ll/", kNumber},
                                  {"Q", kKey},
                                  {"uit)", kNumber},
                                  {"? ", kItem}});
    EXPECT_TRUE(r.frames[1].cursor.visible);
    EXPECT_EQ(r.frames[3].row(1), "Delete [ C:\\WORK\\TREE\\SUB\\C.TXT ] (Yes/No/All/Quit)?");
    // The inner directory is reported first, because a directory is dealt with only after
    // everything below it. DEEP has no line, since it was removed.
    expect_row(r, 1, {{"C:\\WORK\\TREE\\SUB was NOT removed.", kError}});
    // D.TXT and B.TXT: the count takes in the files of the levels below, even of a directory that
    // is itself gone.
    expect_row(r, 2, {{"However, 2 files within were deleted.", kError}});
    expect_row(r, 3, {{"C:\\WORK\\TREE was NOT removed.", kError}});
    // The two files below SUB and A.TXT at the top.
    expect_row(r, 4, {{"However, 3 files within were deleted.", kError}});
    // The one subdirectory is DEEP. As the top stayed, nothing is taken off the directory count
    // here. The bytes are 4,000 + 2,000 + 1,000 = 7,000, without the skipped C.TXT.
    expect_row(r, 5,
               {{"Deleted: ", kText},
                {"3", kNumber},
                {" files", kText},
                {" and ", kText},
                {"1", kNumber},
                {" subdirectory", kText},
                {" (total of ", kText},
                {"7,000", kNumber},
                {" bytes removed).", kText}});
    // One skipped plus three deleted makes the four files found.
    expect_row(r, 6, {{"(Skipped 1 of the 4 files found).", kText}});
    EXPECT_EQ(r.row(7), "");
    // A file kept at the user's wish is not a failure, so the exit code is that of a full removal.
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.tree('C'),
              installed_and({"WORK\\", "WORK\\TREE\\", "WORK\\TREE\\SUB\\", "WORK\\TREE\\SUB\\C.TXT"}));
}

// With no file deleted, the "However" line is left out and the sentence says only "nothing"; the
// longer wording about the empty directory itself belongs to a run that removed the top. Two
// skipped and none deleted gives 2 of 2.
TEST_F(TreeDel, NothingRemovedAtAll) {
    m.write_file_sized("C:\\WORK\\TREE\\A.TXT", 10);
    m.write_file_sized("C:\\WORK\\TREE\\B.TXT", 10);
    auto r = run("TREE * $", "Y N N");
    expect_row(r, 1, {{"C:\\WORK\\TREE was NOT removed.", kError}});
    expect_row(r, 2, {{"Deleted: ", kText}, {"nothing", kNumber}, {".", kText}});
    expect_row(r, 3, {{"(Skipped 2 of the 2 files found).", kText}});
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(TreeDel, AHiddenSubdirectoryKeepsTheTop) {
    m.write_file_sized("C:\\WORK\\TREE\\A.TXT", 10);
    m.make_dir("C:\\WORK\\TREE\\EMPTY");
    m.write_file_sized("C:\\WORK\\TREE\\SECRET\\X.TXT", 10);
    // 0x12 is the directory bit 0x10 and the hidden bit 0x02. The walk does not enter such a
    // directory, so X.TXT survives and the top cannot be removed.
    m.set_attr("C:\\WORK\\TREE\\SECRET", 0x12);
    auto r = run("TREE $", "Y");
    expect_row(r, 1, {{"C:\\WORK\\TREE was NOT removed.", kError}});
    expect_row(r, 2, {{"However, 1 files within were deleted.", kError}});
    // The subdirectory counted is EMPTY. X.TXT appears in no count, and there is no "Skipped"
    // sentence, because that one counts only the files answered with No.
    EXPECT_EQ(r.row(3), "Deleted: 1 file and 1 subdirectory (total of 10 bytes removed).");
    EXPECT_EQ(r.row(4), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\SECRET\\X.TXT"));
    EXPECT_FALSE(m.exists("C:\\WORK\\TREE\\EMPTY"));
}

// A general failure is not among the errors that refused() knows, so delete_file returns at once:
// no second try, no message and no count. The file shows up only through the directories that had
// to stay.
TEST_F(TreeDel, AFileThatCannotBeDeletedStaysWithoutAWord) {
    make_tree();
    m.fault("delete C:\\WORK\\TREE\\SUB\\B.TXT", "general_failure");
    auto r = run("TREE $", "Y");
    expect_row(r, 1, {{"C:\\WORK\\TREE\\SUB was NOT removed.", kError}});
    EXPECT_EQ(r.row(2), "However, 2 files within were deleted.");
    EXPECT_EQ(r.row(3), "C:\\WORK\\TREE was NOT removed.");
    EXPECT_EQ(r.row(4), "However, 3 files within were deleted.");
    // 10,000 bytes less the 2,000 of B.TXT, and DEEP as the one subdirectory.
    EXPECT_EQ(r.row(5), "Deleted: 3 files and 1 subdirectory (total of 8,000 bytes removed).");
    EXPECT_EQ(r.row(6), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\SUB\\B.TXT"));
}

// A deletes the file it was asked about and turns the mode to normal, so the other three go
// without a question. The two frames are the confirmation and the question for D.TXT.
TEST_F(TreeDel, AllAtTheFirstFileEndsTheQuestions) {
    make_tree();
    auto r = run("TREE * $", "Y A");
    EXPECT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.row(1), "C:\\WORK\\TREE has been deleted.");
    EXPECT_EQ(r.row(2), "Deleted: 4 files and 2 subdirectories (total of 10,000 bytes removed).");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(m.exists("C:\\WORK\\TREE"));
}

// The first Y confirms the run, the second deletes D.TXT, and Q meets the question for B.TXT. What
// was deleted before a Quit is not brought back, and no report tells of it.
TEST_F(TreeDel, QuitAtTheSecondFile) {
    make_tree();
    auto r = run("TREE * $", "Y Y Q");
    expect_row(r, 1, {{"Operation aborted!", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    // D.TXT and its directory went before the Quit at B.TXT.
    EXPECT_EQ(m.tree('C'), installed_and({"WORK\\", "WORK\\TREE\\", "WORK\\TREE\\A.TXT", "WORK\\TREE\\SUB\\",
                                          "WORK\\TREE\\SUB\\B.TXT", "WORK\\TREE\\SUB\\C.TXT"}));
}

// move_out_of_tree first changes to the target and then to "..", so the place reached is the
// parent of the target and not the parent of SUB, where the current directory was.
TEST_F(TreeDel, TheCurrentDirectoryInsideTheTreeMovesToItsParent) {
    make_tree();
    m.set_current("C:\\WORK\\TREE\\SUB");
    auto r = run("C:\\WORK\\TREE $", "Y");
    EXPECT_EQ(r.row(2), "Deleted: 4 files and 2 subdirectories (total of 10,000 bytes removed).");
    // The full stop is written without a colour of its own and keeps that of the words before it,
    // so the two are one piece.
    expect_row(r, 3, {{"C:\\WORK", kItem}, {" is now the current directory.", kName}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
    EXPECT_FALSE(m.exists("C:\\WORK\\TREE"));
}

// The parent of C:\A is the root, for which the directory part is empty; the report shows just
// "C:\".
TEST_F(TreeDel, TheRootBecomesCurrent) {
    m.write_file_sized("C:\\A\\B\\X.TXT", 5);
    m.set_current("C:\\A\\B");
    auto r = run("C:\\A $", "Y");
    EXPECT_EQ(r.row(3), "C:\\ is now the current directory.");
    EXPECT_EQ(r.current_directories.at('C'), "C:\\");
}

TEST_F(TreeDel, ATreeOnAnotherDriveNamesTheDrive) {
    m.add_drive('D');
    m.write_file_sized("D:\\A\\B\\X.TXT", 5);
    // DOS keeps a current directory for each drive. D: is set first and C: last, so the run starts
    // on C: while the current directory of D: lies inside the tree.
    m.set_current("D:\\A\\B");
    m.set_current("C:\\WORK");
    auto r = run("D:\\A $", "Y");
    EXPECT_EQ(r.row(1), "D:\\A has been deleted.");
    EXPECT_EQ(r.row(2), "Deleted: 1 file and 1 subdirectory (total of 5 bytes removed).");
    // The drive is named because D: is not the drive the run started from; for a tree on the
    // starting drive the sentence ends after "directory".
    expect_row(r, 3, {{"D:\\", kItem}, {" is now the current directory on Drive D:.", kName}});
    EXPECT_EQ(r.current_drive, 'C');
    EXPECT_EQ(r.current_directories.at('D'), "D:\\");
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

// "C:\FOO" is found at the start of "C:\FOOBAR", so the current directory goes by way of C:\FOO to
// its parent, the root. FOOBAR itself is not touched.
TEST_F(TreeDel, ACurrentDirectoryThatMerelyBeginsWithTheTargetMovesToo) {
    m.make_dir("C:\\FOO");
    m.make_dir("C:\\FOOBAR");
    m.set_current("C:\\FOOBAR");
    auto r = run("C:\\FOO $", "Y");
    EXPECT_EQ(r.row(2), "Deleted: nothing except the empty directory itself.");
    EXPECT_EQ(r.row(3), "C:\\ is now the current directory.");
    EXPECT_EQ(r.current_directories.at('C'), "C:\\");
    EXPECT_TRUE(m.exists("C:\\FOOBAR"));
}

// The way back leads to the top of the tree, the target, and not to SUB, where the current
// directory was before the run.
TEST_F(TreeDel, OperationAbortedPutsTheCurrentDirectoryBackIntoTheTree) {
    make_tree();
    m.set_current("C:\\WORK\\TREE\\SUB");
    auto r = run("C:\\WORK\\TREE * $", "Y Q");
    EXPECT_EQ(r.row(1), "Operation aborted!");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK\\TREE");
}

TEST_F(TreeDel, SilentModeSaysNothing) {
    make_tree();
    m.write_file_sized("C:\\WORK\\TREE\\RO.TXT", 100, 0x21);
    // No keys are given: silent mode leaves out the confirmation as well as the progress lines.
    auto r = run("TREE ! $");
    EXPECT_TRUE(r.frames.empty());
    // The read-only file goes through the second try, whose notice is also left out in silent
    // mode.
    EXPECT_EQ(r.text(), "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.tree('C'), installed_and({"WORK\\"}));
}

TEST_F(TreeDel, SilentModeStillReportsWhatStays) {
    make_tree();
    m.fault("delete C:\\WORK\\TREE\\A.TXT", "general_failure");
    // Anything may follow the '!', as only the first character of the mode is looked at.
    auto r = run("TREE !SILENT $");
    expect_row(r, 1, {{"C:\\WORK\\TREE was NOT removed.", kError}});
    expect_row(r, 2, {{"However, 3 files within were deleted.", kError}});
    // The two lines above come from the walk itself; the closing report is left out in silent
    // mode, so nothing follows them.
    EXPECT_EQ(r.row(3), "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(TreeDel, DiskErrorRetried) {
    make_tree();
    // The "x1" lets the fault strike once, so the retried deletion succeeds and the run ends like
    // one without an error.
    m.fault("delete C:\\WORK\\TREE\\SUB\\B.TXT", "critical:2 x1");
    auto r = run("TREE $", "Y R");
    ASSERT_EQ(r.frames.size(), 2u);
    expect_row(r.frames[1], 1,
               {{"PROBLEM ON DRIVE C: (", kKey},
                {"DRIVE NOT READY", kError},
                {").  Do you wish to ", kKey},
                {"R", kNumber},
                {"etry or ", kKey},
                {"Q", kNumber},
                {"uit ?", kKey}});
    EXPECT_EQ(r.row(1), "C:\\WORK\\TREE has been deleted.");
    EXPECT_EQ(r.exit_code, 0);
}

// Here the fault has no limit. After Q the deletion comes back with an error and the disk-error
// mode is quiet, which delete_file checks before looking at the error itself, so the run is
// aborted instead of going on to the next file.
TEST_F(TreeDel, DiskErrorQuitEndsTheRunAtThatFile) {
    make_tree();
    m.fault("delete C:\\WORK\\TREE\\SUB\\B.TXT", "critical:2");
    auto r = run("TREE $", "Y Q");
    expect_row(r, 1, {{"Operation aborted!", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    // C.TXT and A.TXT come after B.TXT in the walk and were not reached.
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\SUB\\C.TXT"));
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\A.TXT"));
}

// Keys typed once the walk is under way.
harness::RunOptions typed_during_walk(const char* keys) { return harness::typed_during(30, keys); }

// The x only brings up the offer and does not answer it; the second Y does. This way out has a
// message of its own, different from the one after Quit or No.
TEST_F(TreeDel, AKeyDuringTheWalkOffersToAbort) {
    make_tree();
    auto r = run("TREE $", "Y Y", typed_during_walk("x"));
    ASSERT_EQ(r.frames.size(), 2u);
    expect_row(r.frames[1], 1, std::vector<Piece>{{"Would you like to abort ", kStatus}} + yes_no(kStatus));
    expect_row(r, 1, {{"Process aborted at your request.", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE"));
}

// After the No the walk goes on where it stopped: the totals are those of an undisturbed run, so
// no file is missed or counted twice.
TEST_F(TreeDel, DecliningTheAbortGoesOn) {
    make_tree();
    auto r = run("TREE $", "Y N", typed_during_walk("x"));
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.row(1), "C:\\WORK\\TREE has been deleted.");
    EXPECT_EQ(r.row(2), "Deleted: 4 files and 2 subdirectories (total of 10,000 bytes removed).");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(TreeDel, CtrlBreakOffersToAbort) {
    make_tree();
    auto r = run("TREE $", "Y Y", typed_during_walk("<Ctrl-Break>"));
    ASSERT_EQ(r.frames.size(), 2u);
    // The texts are looked for anywhere on the screen, so the test does not depend on the row the
    // break happens to leave them on.
    EXPECT_NE(r.frames[1].text().find("Would you like to abort (Yes/No)?"), std::string::npos)
        << r.frames[1].text();
    EXPECT_NE(r.text().find("Process aborted at your request."), std::string::npos) << r.text();
    EXPECT_EQ(r.exit_code, 1);
}

// A line of a file's deletion that is longer than a row wraps; the next status-line
// clearing wipes both of its rows, so no fragment of it stays behind (a row ending in a
// directory's name would read as if that directory had been deleted). The notice of
// the second try has no colour of its own: it keeps the colour_key left by the
// confirmation; the progress line of a 75-character path has no padding.
TEST(TreeDelLongPaths, TheLineOfALongFilePathIsWipedWhole) {
    const std::string dir = "C:\\LONGDIRA\\LONGDIRB\\LONGDIRC\\LONGDIRD\\LONGDIRE\\LONGDIRF\\LONGDIRG";
    const std::string file = dir + "\\ABCDE.TXT";
    // "C:" and seven times nine characters make 65, and "\ABCDE.TXT" adds ten. With "Deleted: " in
    // front the line has 84 characters, four more than a row holds.
    ASSERT_EQ(file.size(), 75u);
    struct Case {
        const char* name;
        uint8_t attr;
        const char* fault;  // on deleting the file, or nullptr
        std::string line;
    };
    // The first file goes at the first try. The read-only one and the one refused once go through
    // delete_refused, whose notice is longer still: 99 and 96 characters.
    const Case cases[] = {
        {"deleted at once", 0x20, nullptr, "Deleted: " + file},
        {"read-only", 0x21, nullptr, "Read Only File " + file + " Deleted."},
        {"shared once", 0x20, "sharing_violation x1", "Hidden File " + file + " Deleted."},
    };
    for (const Case& c : cases) {
        harness::Machine m;
        m.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
        m.write_file_sized(file, 10, c.attr);
        if (c.fault) m.fault("delete " + file, c.fault);
        auto r = m.run(kProgram + "C:\\LONGDIRA $", "Y");
        EXPECT_EQ(r.row(1), "C:\\LONGDIRA has been deleted.") << c.name;
        // Seven directories are removed, less the top one.
        EXPECT_EQ(r.row(2), "Deleted: 1 file and 6 subdirectories (total of 10 bytes removed).") << c.name;
        EXPECT_EQ(r.row(3), "") << c.name;
        // The first 20 characters would betray a remnant of the line's beginning, the file's name
        // one of its end. For the first case they are "Deleted: C:\LONGDIRA", which the closing
        // "Deleted: 1 file" does not match.
        EXPECT_EQ(r.text().find(c.line.substr(0, 20)), std::string::npos) << r.text();
        EXPECT_EQ(r.text().find("ABCDE"), std::string::npos) << r.text();
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_FALSE(m.exists("C:\\LONGDIRA")) << c.name;
    }
}

// In monochrome the status line is blanked with 76 blanks: the progress line's
// padding to 79 columns shows in the three cells after them.
TEST_F(TreeDel, TheProgressLineIsPaddedTo79Columns) {
    m.mono();
    m.write_file_sized("C:\\WORK\\TREE\\A.TXT", 1);
    m.write_file_sized("C:\\WORK\\TREE\\B.TXT", 1);
    auto r = run("TREE * $", "Y Y Y");
    ASSERT_EQ(r.frames.size(), 3u);
    // The question for B.TXT stands on the row that showed the progress line of A.TXT. That path
    // has 18 characters, so 52 blanks were added: 9 + 18 + 52 = 79.
    const harness::Frame& second = r.frames[2];
    EXPECT_EQ(second.row(1), "Delete [ C:\\WORK\\TREE\\B.TXT ] (Yes/No/All/Quit)?");
    harness::expect_attrs(second, 1, 77, 79, 0x0F);  // colour_key in monochrome
    // The padding stops at column 79, so the last cell keeps the screen's ordinary attribute.
    // Writing it too would move the cursor to the next row.
    EXPECT_EQ(second.attr(1, 80), 0x07);
}

}  // namespace

namespace {

// A directory that exists but whose search pattern would pass the 79 characters of a
// DOS path is refused as too deep, never as missing, and nothing is touched.
TEST(TreeDelLongPaths, ADirectoryTooDeepForDosToSearch) {
    std::string dir = "C:\\DEEP";
    // Nine characters are added at a time, from 7 up to 70, where one more step would reach 79 and
    // the loop stops.
    for (char letter = 'A'; dir.size() + 9 < 79; ++letter) dir += "\\" + std::string(8, letter);
    // The last name takes what is left: 79 - 70 - 1 = 8 letters, still a valid DOS name. The path
    // is then exactly 79 long, and adding "\*.*" for a search would make it 83.
    dir += "\\" + std::string(79 - dir.size() - 1, 'Z');
    ASSERT_EQ(dir.size(), 79u);
    harness::Machine m;
    m.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
    m.write_file_sized(dir + "\\F.TXT", 10);
    auto r = m.run(kProgram + dir + " $");
    EXPECT_TRUE(r.frames.empty());
    // The path alone fills 79 columns, so the message goes on the next row.
    EXPECT_EQ(r.text(), dir + "\nis too deep for DOS to search.");
    EXPECT_EQ(r.attr(1, 1), kError);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists(dir + "\\F.TXT"));
}

}  // namespace
