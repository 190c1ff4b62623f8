// COMMAND.COM in a machine: the internal commands with DOS's output, PATH search,
// batch files, the interactive prompt and its errors.
#include <gtest/gtest.h>

#include "testing/harness/harness.h"

namespace {

const char* kShell = "C:\\COMMAND.COM";

class Command : public ::testing::Test {
protected:
    harness::Machine m;
    void SetUp() override {
        m.install_program("COMMAND.COM", kShell);
        // Fixed geometry so that "bytes free" is known: 1000 clusters of 4 x 512 bytes.
        m.set("drive C", "sectors_per_cluster", "4");
        m.set("drive C", "total_clusters", "5000");
        m.set("drive C", "free_clusters", "1000");
        m.make_dir("C:\\WORK");
        m.write_file("C:\\WORK\\LETTER.DOC", std::string(1234, 'x'));
        m.set_date("C:\\WORK\\LETTER.DOC", 1994, 5, 9, 11, 20);
        m.write_file("C:\\WORK\\NOTES.BAK", "notes\r\n");
        m.set_date("C:\\WORK\\NOTES.BAK", 1994, 6, 13, 22, 5);
        m.write_file("C:\\WORK\\PRIVATE.TXT", "secret", 0x22);  // hidden
        m.write_file("C:\\WORK\\CONTRACT.DOC", "signed", 0x21);  // read-only
        m.set_date("C:\\WORK\\CONTRACT.DOC", 1993, 11, 30, 0, 0);
        m.make_dir("C:\\WORK\\REPORTS");
        m.set_date("C:\\WORK\\REPORTS", 1994, 6, 15, 12, 0);
        m.set_date("C:\\WORK", 1994, 6, 1, 9, 5);  // after its entries were made
    }
    harness::Result shell_c(const std::string& command, std::string_view keys = "") {
        return m.run(std::string(kShell) + " /C " + command, keys);
    }
};

TEST_F(Command, DirListsEntriesWithNamesSizesAndDatesButNotHiddenFiles) {
    m.set_date("C:\\", 1994, 6, 1, 9, 5);  // ".." shows the parent's date
    auto r = shell_c("DIR C:\\WORK");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stdout_text,
              "\r\n"
              " Volume in drive C is ORVALE\r\n"
              " Directory of C:\\WORK\r\n"
              "\r\n"
              ".            <DIR>     06-01-94   9:05a\r\n"
              "..           <DIR>     06-01-94   9:05a\r\n"
              "CONTRACT DOC         6 11-30-93  12:00a\r\n"
              "LETTER   DOC      1234 05-09-94  11:20a\r\n"
              "NOTES    BAK         7 06-13-94  10:05p\r\n"
              "REPORTS      <DIR>     06-15-94  12:00p\r\n"
              "        6 file(s)       1247 bytes\r\n"
              "                     2048000 bytes free\r\n");
    EXPECT_EQ(r.row(5), ".            <DIR>     06-01-94   9:05a");
}

TEST_F(Command, DirPatternsSwitchesAndErrors) {
    m.set_current("C:\\WORK");
    auto r = shell_c("DIR *.DOC /B");
    EXPECT_EQ(r.stdout_text, "CONTRACT.DOC\r\nLETTER.DOC\r\n");
    r = shell_c("DIR LETTER /B");  // a name without extension stands for LETTER.*
    EXPECT_EQ(r.stdout_text, "LETTER.DOC\r\n");
    r = shell_c("DIR /A /B");
    EXPECT_EQ(r.stdout_text, "CONTRACT.DOC\r\nLETTER.DOC\r\nNOTES.BAK\r\nPRIVATE.TXT\r\nREPORTS\r\n");
    r = shell_c("DIR /W");
    EXPECT_NE(
        r.stdout_text.find("[.]             [..]            CONTRACT.DOC    LETTER.DOC      NOTES.BAK\r\n"
                           "[REPORTS]       \r\n"),
        std::string::npos)
        << r.stdout_text;
    r = shell_c("DIR *.XYZ");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.stdout_text.find(" Directory of C:\\WORK\r\n\r\nFile not found\r\n"), std::string::npos);
    r = shell_c("DIR Q:");
    EXPECT_EQ(r.stdout_text, "Invalid drive\r\n");
    r = shell_c("DIR A:\\ /B");  // an empty diskette
    EXPECT_EQ(r.stdout_text, "File not found\r\n");
}

TEST_F(Command, TypeShowsATextFileUpToCtrlZ) {
    m.write_file("C:\\WORK\\README.TXT", "line one\r\nline two\r\n\x1astale");
    auto r = shell_c("TYPE C:\\WORK\\README.TXT");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stdout_text, "line one\r\nline two\r\n");
    EXPECT_EQ(r.row(1), "line one");
    EXPECT_EQ(r.row(2), "line two");
    const struct {
        const char* command;
        const char* out;
    } errors[] = {
        {"TYPE", "Required parameter missing\r\n"},
        {"TYPE C:\\WORK\\NONE.TXT", "File not found - C:\\WORK\\NONE.TXT\r\n"},
        {"TYPE C:\\WORK\\*.TXT", "Invalid filename or file not found\r\n"},
    };
    for (const auto& e : errors) {
        r = shell_c(e.command);
        EXPECT_EQ(r.stdout_text, e.out) << e.command;
        EXPECT_EQ(r.exit_code, 1) << e.command;
    }
}

TEST_F(Command, CdChangesAndShowsTheCurrentDirectory) {
    auto r = shell_c("CD WORK\\REPORTS");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_directories['C'], "C:\\WORK\\REPORTS");
    r = shell_c("CD");
    EXPECT_EQ(r.stdout_text, "C:\\WORK\\REPORTS\r\n");
    r = shell_c("CD..");
    EXPECT_EQ(r.current_directories['C'], "C:\\WORK");
    r = shell_c("CHDIR \\");
    EXPECT_EQ(r.current_directories['C'], "C:\\");
    r = shell_c("CD NOWHERE");
    EXPECT_EQ(r.stdout_text, "Invalid directory\r\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.current_directories['C'], "C:\\");
    r = shell_c("CD A:");
    EXPECT_EQ(r.stdout_text, "A:\\\r\n");
}

TEST_F(Command, VerShowsTheDosVersion) {
    auto r = shell_c("VER");
    EXPECT_EQ(r.stdout_text, "\r\nMS-DOS Version 5.00\r\n\r\n");
    m.dos_version(3, 30);
    r = shell_c("VER");
    EXPECT_EQ(r.stdout_text, "\r\nMS-DOS Version 3.30\r\n\r\n");
}

TEST_F(Command, UnknownCommandsAreBadCommands) {
    for (const char* c : {"FROBNICATE", "C:\\WORK\\LETTER.DOC", "C:\\WORK", "NO*.EXE", "C:\\NODIR\\X.COM"}) {
        auto r = shell_c(c);
        EXPECT_EQ(r.stdout_text, "Bad command or file name\r\n") << c;
        EXPECT_EQ(r.exit_code, 1) << c;
    }
}

TEST_F(Command, ProgramsAreFoundInTheCurrentDirectoryAndOnPath) {
    // A second copy of the interpreter serves as a program on PATH.
    m.install_program("COMMAND.COM", "C:\\TOOLS\\SHELL2.COM");
    m.env("PATH", "C:\\DOS;C:\\TOOLS");
    auto r = shell_c("SHELL2 /C VER");
    EXPECT_EQ(r.stdout_text, "\r\nMS-DOS Version 5.00\r\n\r\n");
    // Its exit code comes back as the interpreter's.
    r = shell_c("SHELL2.COM /C NOSUCH");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "Bad command or file name\r\n");
    // Off the PATH, it is only found in the current directory.
    m.env("PATH", "C:\\DOS");
    EXPECT_EQ(shell_c("SHELL2 /C VER").stdout_text, "Bad command or file name\r\n");
    m.set_current("C:\\TOOLS");
    EXPECT_EQ(shell_c("SHELL2 /C VER").stdout_text, "\r\nMS-DOS Version 5.00\r\n\r\n");
    // The PATH command changes where the search looks.
    m.set_current("C:\\");
    r = shell_c("PATH C:\\TOOLS");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(Command, BatchFilesRunTheirLines) {
    m.write_file("C:\\TOOLS\\GREET.BAT",
                 "@ECHO OFF\r\n"
                 "REM a comment\r\n"
                 "ECHO Hello %1, from %0\r\n"
                 "SET WHO=%2\r\n"
                 "ECHO WHO is %WHO%, 100%% sure\r\n"
                 "ECHO.\r\n"
                 "CD \\WORK\r\n"
                 "ECHO\r\n"
                 "NOSUCH\r\n"
                 "ECHO done\r\n");
    m.env("PATH", "C:\\TOOLS");
    auto r = shell_c("GREET World,Ann");
    EXPECT_EQ(r.stdout_text,
              "Hello World, from GREET\r\n"
              "WHO is Ann, 100% sure\r\n"
              "\r\n"
              "ECHO is off.\r\n"
              "Bad command or file name\r\n"
              "done\r\n");
    EXPECT_EQ(r.current_directories['C'], "C:\\WORK");
}

TEST_F(Command, BatchLinesAreEchoedWithThePromptWhileEchoIsOn) {
    m.write_file("C:\\SHOW.BAT", "ECHO hi\r\n@ECHO quiet\r\nPROMPT [$P]\r\nVER\r\n");
    auto r = shell_c("SHOW");
    EXPECT_EQ(r.stdout_text,
              "\r\nC:\\>ECHO hi\r\nhi\r\n"
              "quiet\r\n"
              "\r\nC:\\>PROMPT [$P]\r\n"
              "\r\n[C:\\]VER\r\n\r\nMS-DOS Version 5.00\r\n\r\n");
}

TEST_F(Command, SetPathAndEchoCommands) {
    m.write_file("C:\\ENV.BAT",
                 "@ECHO OFF\r\nSET colour=blue\r\nSET\r\nSET COLOUR=\r\nPATH\r\nPATH ;\r\nPATH\r\n"
                 "PATH=c:\\dos;c:\\tools\r\nPATH\r\nSET BROKEN\r\n");
    auto r = shell_c("C:\\ENV.BAT");
    EXPECT_EQ(r.stdout_text,
              "COMSPEC=C:\\COMMAND.COM\r\nPATH=C:\\DOS\r\nCOLOUR=blue\r\n"
              "PATH=C:\\DOS\r\n"
              "No Path\r\n"
              "PATH=C:\\DOS;C:\\TOOLS\r\n"
              "Syntax error\r\n");
}

TEST_F(Command, DriveChanges) {
    auto r = shell_c("A:");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.current_drive, 'A');
    r = shell_c("Q:");
    EXPECT_EQ(r.stdout_text, "Invalid drive\r\n");
    EXPECT_EQ(r.current_drive, 'A');
}

TEST_F(Command, PermanentShellRunsAutoexecThenPromptsUntilExit) {
    m.write_file("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\TOOLS\r\nECHO Started.\r\n");
    auto r = m.run_args(kShell, {"/P"}, "\"cd work\" <Enter> \"set\" <Enter> \"exit\" <Enter>");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.text(),
              "Started.\n"
              "\n"
              "C:\\>cd work\n"
              "\n"
              "C:\\WORK>set\n"
              "COMSPEC=C:\\COMMAND.COM\n"
              "PATH=C:\\TOOLS\n"
              "\n"
              "C:\\WORK>exit");
    ASSERT_GE(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].row(3), "C:\\>");
    EXPECT_EQ(r.frames[0].cursor.row, 3);
    EXPECT_EQ(r.frames[0].cursor.column, 5);
    EXPECT_EQ(r.attr(3, 1), 0x07);
}

// A rewrite cut off with AUTOEXEC.BAT missing and the new file complete as AUTOEXEC.BA$:
// the boot puts it in place and runs it. Beside an AUTOEXEC.BAT it is left alone.
TEST_F(Command, TheBootPutsAWaitingStartUpFileInPlace) {
    m.write_file("C:\\AUTOEXEC.BA$", "@ECHO OFF\r\nECHO New file.\r\n", 0x21);
    auto r = m.run_args(kShell, {"/P"}, "\"exit\" <Enter>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.stdout_text.starts_with("New file.\r\n")) << r.stdout_text;
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "@ECHO OFF\r\nECHO New file.\r\n");
    EXPECT_EQ(m.attributes("C:\\AUTOEXEC.BAT"), 0x21);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.BA$"));

    m.write_file("C:\\AUTOEXEC.BA$", "ECHO Not this one.\r\n");
    r = m.run_args(kShell, {"/P"}, "\"exit\" <Enter>");
    EXPECT_TRUE(r.stdout_text.starts_with("New file.\r\n")) << r.stdout_text;
    EXPECT_TRUE(m.exists("C:\\AUTOEXEC.BA$"));
}

TEST_F(Command, PromptLineEditingAndCtrlBreak) {
    // Backspace takes a character back, Esc starts the line again, Ctrl-Break cancels it
    // and the interpreter stays; F3 brings back the previous line.
    auto r = m.run_args(kShell, {},
                        "\"verx\" <Backspace> <Enter> \"dir\" <Esc> \"cd\" <Enter> \"junk\" <Ctrl-Break> "
                        "<F3> <Enter> \"exit\" <Enter>");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.text(),
              "\n"
              "C:\\>ver\n"
              "\n"
              "MS-DOS Version 5.00\n"
              "\n"
              "\n"
              "C:\\>dir\\\n"
              "cd\n"
              "C:\\\n"
              "\n"
              "C:\\>junk^C\n"
              "\n"
              "C:\\>cd\n"
              "C:\\\n"
              "\n"
              "C:\\>exit");
}

TEST_F(Command, PromptLineGoesToStandardOutputAsTyped) {
    // The echo of the line, the "^C" of a break there and what F1 and F3 bring back of
    // the previous line are in standard output as on the screen.
    auto r = m.run_args(kShell, {}, "\"cd\" <Enter> \"junk\" <Ctrl-C> <F1> <F3> <Enter> \"exit\" <Enter>");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.stdout_text,
              "\r\nC:\\>cd\r\nC:\\\r\n"
              "\r\nC:\\>junk^C\r\n"
              "\r\nC:\\>cd\r\nC:\\\r\n"
              "\r\nC:\\>exit\r\n");
}

TEST_F(Command, PromptOnADriveWithoutMediaAsksAndCarriesOn) {
    m.add_drive('A', "diskette", "absent");
    auto r = m.run_args(kShell, {}, "\"a:\" <Enter> \"a\" \"c:\" <Enter> \"exit\" <Enter>");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_NE(
        r.text().find("Not ready reading drive A\nAbort, Retry, Fail?A\nCurrent drive is no longer valid"),
        std::string::npos)
        << r.text();
    EXPECT_EQ(r.current_drive, 'C');
}

TEST_F(Command, CriticalErrorQuestionWaitsOnThroughABreakAndOtherKeys) {
    // A break and an extended key at "Abort, Retry, Fail?" are not answers: the question
    // waits for A, R or F, and the break is not noticed afterwards either.
    m.add_drive('A', "diskette", "absent");
    auto r = m.run_args(kShell, {}, "\"a:\" <Enter> <Ctrl-Break> <Ins> <F7> \"f\" \"exit\" <Enter>",
                        harness::RunOptions{{}, 10});
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_NE(r.text().find("Abort, Retry, Fail?F\n"), std::string::npos) << r.text();
    EXPECT_EQ(r.text().find("^C"), std::string::npos) << r.text();
}

}  // namespace
