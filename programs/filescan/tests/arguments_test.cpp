// The command line: where to search, the options, and every argument error with its
// message, colour and exit code. Nothing is searched or changed after an error.
#include "programs/filescan/tests/filescan_test_util.h"

namespace filescan_test {
namespace {

// Unlike the argument errors below, a bare command line ends with the failure code but explains
// nothing on the screen.
TEST_F(FileScan, NoArgumentsEndsWithOneAndPrintsNothing) {
    auto r = run("");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.text(), "");
}

// One bad command line and what the whole screen must then hold; the text is compared in full, so
// a heading or a second line would fail the case.
struct ArgumentError {
    const char* args;
    const char* message;
};

// GoogleTest finds this by the type's namespace and uses it to label a failing case; without it
// the report would show the raw bytes of the two pointers.
void PrintTo(const ArgumentError& e, std::ostream* os) {
    *os << '"' << e.args << "\" -> \"" << e.message << '"';
}

// FileScan already derives from the GoogleTest base, so the parameter comes from
// WithParamInterface; TestWithParam would bring that base in a second time.
class ArgumentErrors : public FileScan, public ::testing::WithParamInterface<ArgumentError> {};

TEST_P(ArgumentErrors, PrintOneLineInTheErrorColourAndEndWithOne) {
    // C:\WORK has to exist so that the cases searching it fail for their option and not for their
    // path.
    file("C:\\WORK\\A.TXT");
    // A plain file, used by the case that names it as the place to search: a path that is no
    // directory counts as one that does not exist.
    file("C:\\AUTOEXEC.BAT");
    // Drive A: is there without a diskette and gives "not ready"; Q: is never added and gives "not
    // present".
    m.add_drive('A', "diskette", "absent");
    auto r = run(GetParam().args);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 1);
    const std::string message = GetParam().message;
    expect_pieces(r, 1, 1, {{message, kError}});
    EXPECT_EQ(r.text(), message);
    // The message ends its line, so the cursor waits at the start of the next row.
    EXPECT_EQ(r.cursor.row, 2);
    EXPECT_EQ(r.cursor.column, 1);
    // Some of these command lines also carry /D, so the file must survive the error.
    EXPECT_TRUE(m.exists("C:\\WORK\\A.TXT"));
}

// Messages repeat the argument in capitals: /q comes back as /Q. The overlong pattern
// ABCDEFGHIJ.TXTX has 10 + 1 + 4 = 15 characters, one above the limit, and fifteen patterns pass
// before +A16 is refused.
INSTANTIATE_TEST_SUITE_P(
    FileScan, ArgumentErrors,
    ::testing::Values(
        ArgumentError{"C:\\WORK +A*.*", "Error in arguments."},
        ArgumentError{"?C:\\WORK +A*.*", "Error in arguments."},
        // After "+" the message names the pattern alone; after the others the option.
        ArgumentError{"*C:\\WORK +X*.TXT /D", "Error in Parameter *.TXT!"},
        ArgumentError{"*C:\\WORK +A*.TXT -X*.BAK /D", "Error in Parameter -X*.BAK!"},
        ArgumentError{"*C:\\WORK +A*.TXT {X", "Error in Parameter {X!"},
        ArgumentError{"*C:\\WORK +A*.TXT }H", "Error in Parameter }H!"},
        ArgumentError{"*C:\\WORK +A*.TXT /q", "Error in Parameter /Q!"},
        ArgumentError{"*C:\\WORK +A*.TXT /", "Error in Parameter /!"},
        // Patterns longer than 14 characters, and a 16th pattern of one list.
        ArgumentError{"*C:\\WORK +AABCDEFGHIJ.TXTX /D", "Error in Parameter +AABCDEFGHIJ.TXTX!"},
        ArgumentError{"*C:\\WORK +A1 +A2 +A3 +A4 +A5 +A6 +A7 +A8 +A9 +A10 +A11 +A12 +A13 +A14 +A15 +A16",
                      "Error in Parameter +A16!"},
        ArgumentError{"[ABCDEFGHIJKLMNOP +A*.*", "Error in Parameter [ABCDEFGHIJKLMNOP!"},
        // Paths that cannot be searched.
        ArgumentError{"*Q:\\WORK +A*.*", "Sorry!  Drive Q: is not present."},
        ArgumentError{"#a:\\ +A*.*", "Sorry!  Drive A: is not ready."},
        ArgumentError{"*c:\\nowhere +A*.*", "Sorry!  C:\\NOWHERE does not exist!"},
        ArgumentError{"*C:\\NOWHERE\\DEEPER +A*.*", "Sorry!  C:\\NOWHERE\\DEEPER does not exist!"},
        ArgumentError{"#c:\\autoexec.bat +A*.*", "Sorry!  C:\\AUTOEXEC.BAT does not exist!"},
        ArgumentError{"*WORK\\A.TXT +A*.*", "Sorry!  WORK\\A.TXT does not exist!"}),
    harness::param_names([](const ArgumentError& e) { return e.args; }));

TEST_F(FileScan, ArgumentsAreReadWithoutRegardToCase) {
    file("C:\\WORK\\A.TXT");
    auto lower = run("#c:\\work +a*.txt");
    // Without this the second screen would still hold the rows of the first run and the two texts
    // could not be equal.
    blank_screen();
    auto upper = run("#C:\\WORK +A*.TXT");
    EXPECT_EQ(lower.exit_code, 0);
    EXPECT_EQ(lower.text(), upper.text());
    EXPECT_EQ(lower.row(2), " in C:\\WORK");
}

TEST_F(FileScan, OptionsOfOtherFirstCharactersAreIgnored) {
    file("C:\\WORK\\A.TXT");
    // XYZ and 9 stand between and after valid options, which must still be read. No key is
    // supplied, so the run stops at the question.
    auto r = run("#C:\\WORK XYZ +A*.TXT 9 /DELETE-NOT");
    // "/D" followed by more characters still counts as "/D": the question comes.
    EXPECT_EQ(r.outcome, "waiting-for-key");
    EXPECT_EQ(r.row(1), "Deleting *.TXT files");
    EXPECT_EQ(r.row(4), "Do you want to DELETE this file (Yes/No/Quit)?");
}

TEST_F(FileScan, AStarAloneSearchesTheCurrentDirectoryAndBelow) {
    file("C:\\WORK\\A.TXT");
    file("C:\\WORK\\SUB\\B.TXT");
    m.set_current("C:\\WORK");
    auto r = run("* +A*.TXT");
    EXPECT_EQ(r.exit_code, 0);
    // With no path typed nothing follows the words, so the untrimmed row is read to see the blank
    // after them.
    EXPECT_EQ(r.raw_row(2).substr(0, 15), " in and below  ");
    EXPECT_EQ(r.row(3).substr(0, 13), "C:\\WORK\\A.TXT");
    // SUB does not match *.TXT and gets no line of its own, yet it is searched.
    EXPECT_EQ(r.row(4).substr(0, 17), "C:\\WORK\\SUB\\B.TXT");
    EXPECT_EQ(r.row(6), "Found: 2 matching files, totaling 20 bytes.");
    EXPECT_EQ(r.row(7), kFreeSpace);
}

TEST_F(FileScan, ARelativePathIsSearchedFromTheCurrentDirectory) {
    file("C:\\WORK\\SUB\\B.TXT");
    m.set_current("C:\\WORK");
    auto r = run("#sub +A*.*");
    EXPECT_EQ(r.exit_code, 0);
    // The heading repeats the path as typed, in capitals, while the listing gives full names.
    EXPECT_EQ(r.row(2), " in SUB");
    EXPECT_EQ(r.row(3).substr(0, 17), "C:\\WORK\\SUB\\B.TXT");
}

}  // namespace
}  // namespace filescan_test
