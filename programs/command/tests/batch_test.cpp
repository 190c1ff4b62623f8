// Batch files of DOS 5 and 6: IF, GOTO and labels, CALL, FOR, SHIFT, PAUSE, and the
// errorlevel a program leaves.
#include "programs/command/tests/shell_fixture.h"

namespace {

class Batch : public command_test::ShellTest {
protected:
    void SetUp() override {
        m.write_file("C:\\WORK\\LETTER.DOC", "letter");
        m.write_file("C:\\WORK\\CONTRACT.DOC", "contract");
        m.write_file("C:\\WORK\\PRIVATE.DOC", "hidden", 0x22);
    }
};

TEST_F(Batch, IfTestsErrorlevelFilesAndStrings) {
    m.write_file("C:\\TEST.BAT",
                 "@ECHO OFF\r\n"
                 "SHELL2 /C NOSUCH > NUL\r\n"
                 "IF ERRORLEVEL 1 ECHO level 1 or more\r\n"
                 "IF ERRORLEVEL 2 ECHO level 2 or more\r\n"
                 "IF NOT ERRORLEVEL 2 ECHO below 2\r\n"
                 "SHELL2 /C REM\r\n"
                 "IF ERRORLEVEL 1 ECHO still 1\r\n"
                 "IF EXIST C:\\WORK\\*.DOC ECHO documents\r\n"
                 "IF EXIST C:\\WORK\\NONE.TXT ECHO none is there\r\n"
                 "IF NOT EXIST C:\\WORK\\NONE.TXT ECHO no NONE.TXT\r\n"
                 "IF EXIST C:\\WORK\\NUL ECHO WORK is a directory\r\n"
                 "IF EXIST C:\\NOWHERE\\NUL ECHO NOWHERE is a directory\r\n"
                 "IF \"%1\"==\"go\" ECHO went\r\n"
                 "IF \"%1\"==\"GO\" ECHO case does not count\r\n"
                 "IF NOT \"%2\"==\"\" ECHO a second word\r\n"
                 "IF NOT %1==stay ECHO moved on\r\n"
                 "IF ERRORLEVEL ECHO no number\r\n"
                 "IF %3==x ECHO no first string\r\n");
    auto r = shell_c("TEST go");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.stdout_text,
              "level 1 or more\r\n"
              "below 2\r\n"
              "documents\r\n"
              "no NONE.TXT\r\n"
              "WORK is a directory\r\n"
              "went\r\n"
              "moved on\r\n"
              "Syntax error\r\n"
              "Syntax error\r\n");
}

TEST_F(Batch, GotoCallShiftAndFor) {
    m.write_file("C:\\SUB.BAT", "@ECHO sub %1 %2\r\n");
    m.write_file("C:\\MAIN.BAT",
                 "@ECHO OFF\r\n"
                 "GOTO Skip\r\n"
                 "ECHO not shown\r\n"
                 ":SKIP\r\n"
                 "CALL C:\\SUB one two\r\n"
                 "ECHO back with %1\r\n"
                 ":loop\r\n"
                 "IF \"%1\"==\"\" GOTO end\r\n"
                 "ECHO word %1\r\n"
                 "SHIFT\r\n"
                 "GOTO loop\r\n"
                 ":end\r\n"
                 "FOR %%F IN (C:\\WORK\\*.DOC plain) DO ECHO item %%F\r\n"
                 "GOTO nowhere\r\n"
                 "ECHO not reached\r\n");
    auto r = shell_c("MAIN a b c");
    EXPECT_EQ(r.stdout_text,
              "sub one two\r\n"
              "back with a\r\n"
              "word a\r\n"
              "word b\r\n"
              "word c\r\n"
              "item C:\\WORK\\CONTRACT.DOC\r\n"
              "item C:\\WORK\\LETTER.DOC\r\n"
              "item plain\r\n"
              "Label not found\r\n");
}

TEST_F(Batch, ABatchFileNamedWithoutCallRunsInItsPlace) {
    m.write_file("C:\\SUB.BAT", "@ECHO sub\r\n");
    m.write_file("C:\\MAIN.BAT", "@ECHO OFF\r\nSUB\r\nECHO not reached\r\n");
    EXPECT_EQ(shell_c("MAIN").stdout_text, "sub\r\n");
}

TEST_F(Batch, ForAtThePromptAndItsErrors) {
    auto r = shell_c("FOR %X IN (C:\\WORK\\L*.DOC) DO TYPE %X");
    EXPECT_EQ(r.stdout_text, "letter");
    for (const char* line : {"FOR %X IN C:\\WORK DO ECHO %X", "FOR %X (A B) DO ECHO %X",
                             "FOR %X IN (A B) ECHO %X", "FOR X IN (A) DO ECHO X"}) {
        r = shell_c(line);
        EXPECT_EQ(r.stdout_text, "Syntax error\r\n") << line;
    }
    r = shell_c("FOR %X IN (A) DO FOR %Y IN (B) DO ECHO %Y");
    EXPECT_EQ(r.stdout_text, "FOR cannot be nested\r\n");
}

TEST_F(Batch, PauseWaitsForAKeyAndCtrlCThereAsksToEnd) {
    m.write_file("C:\\WAIT.BAT", "@ECHO OFF\r\nECHO one\r\nPAUSE\r\nECHO two\r\n");
    auto r = shell_c("WAIT", "<Space>");
    EXPECT_EQ(r.outcome, "exited");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].row(2), "Press any key to continue . . .");
    EXPECT_EQ(r.stdout_text, "one\r\nPress any key to continue . . .\r\ntwo\r\n");
    r = shell_c("WAIT", "<Ctrl-C> \"y\"");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.stdout_text.find("two"), std::string::npos) << r.stdout_text;
    EXPECT_EQ(r.stdout_text, "one\r\nPress any key to continue . . .^C\r\nTerminate batch job (Y/N)? Y\r\n");
}

}  // namespace
