// The commands of the period beyond the first set: redirection and pipes, MORE, MOVE,
// DATE, TIME, VOL, and ASK, which hands a request to the interpreter.
#include "programs/command/tests/shell_fixture.h"

namespace {

class Period : public command_test::ShellTest {
protected:
    void SetUp() override {
        m.write_file("C:\\WORK\\LETTER.DOC", "letter\r\n");
        m.set_date("C:\\WORK\\LETTER.DOC", 1994, 5, 9, 11, 20);
        m.write_file("C:\\WORK\\NOTES.BAK", "notes\r\n");
        m.make_dir("C:\\TEMP");
    }
};

TEST_F(Period, OutputAndInputRedirection) {
    auto r = shell_c("ECHO first line> C:\\OUT.TXT");
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(m.read_file("C:\\OUT.TXT"), "first line\r\n");
    m.write_file("C:\\OLD.TXT", "old\r\n\x1a");  // ">>" goes on where the text ends
    shell_c("ECHO added>>C:\\OLD.TXT");
    EXPECT_EQ(m.read_file("C:\\OLD.TXT"), "old\r\nadded\r\n");
    shell_c("DIR /B C:\\WORK > C:\\OUT.TXT");
    EXPECT_EQ(m.read_file("C:\\OUT.TXT"), "LETTER.DOC\r\nNOTES.BAK\r\n");
    // A program started with its output redirected writes into the file too.
    r = shell_c("SHELL2 /C VER > C:\\VER.TXT");
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(m.read_file("C:\\VER.TXT"), "\r\nMS-DOS Version 5.00\r\n\r\n");
    // So does a program that another starts in its own place (the interpreter does so).
    m.install_program("TESTPROG.EXE", "C:\\TOOLS\\TESTPROG.EXE");
    r = shell_c("TESTPROG p:first \"i:C:\\TOOLS\\SHELL2.COM /C VER\" > C:\\VER.TXT");
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(m.read_file("C:\\VER.TXT"), "first\r\n\r\nMS-DOS Version 5.00\r\n\r\n");
    r = shell_c("MORE < C:\\WORK\\NOTES.BAK");
    EXPECT_EQ(r.stdout_text, "notes\r\n");
    const struct {
        const char* line;
        const char* out;
    } errors[] = {
        {"MORE < C:\\NONE.TXT", "File not found\r\n"},
        {"ECHO x >", "Syntax error\r\n"},
        {"ECHO x | ", "Syntax error\r\n"},
        {"ECHO x > C:\\NODIR\\X.TXT", "File creation error\r\n"},
    };
    for (const auto& e : errors) EXPECT_EQ(shell_c(e.line).stdout_text, e.out) << e.line;
}

// What COMMAND.COM leaves of a line once it has taken the redirections out: the blanks
// before a sign stay with the command, and signs between a pair of double quotes are
// text (a last quote without its pair quotes nothing).
TEST_F(Period, RedirectionKeepsTheBlanksBeforeItsSignAndLeavesQuotedSignsAlone) {
    const struct {
        const char* line;
        const char* name;  // the file written, or nullptr
        const char* file;  // what it holds
        const char* out;  // what the screen shows
    } cases[] = {
        {"ECHO hi >C:\\A.TXT", "C:\\A.TXT", "hi \r\n", ""},
        {"ECHO hi>C:\\B.TXT", "C:\\B.TXT", "hi\r\n", ""},
        {"ECHO hi > C:\\C.TXT there", "C:\\C.TXT", "hi  there\r\n", ""},
        {"ECHO hi   >>C:\\D.TXT", "C:\\D.TXT", "hi   \r\n", ""},
        {"ECHO \"a>b\" \"c|d<e\" >C:\\E.TXT", "C:\\E.TXT", "\"a>b\" \"c|d<e\" \r\n", ""},
        {"ECHO a\"b>C:\\F.TXT", "C:\\F.TXT", "a\"b\r\n", ""},
        {"ECHO \"<>|\"", nullptr, nullptr, "\"<>|\"\r\n"},
        {"ECHO \"x|y\" | MORE", nullptr, nullptr, "\"x|y\" \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // From a batch file, so that the line reaches COMMAND.COM with its quotes.
        m.write_file("C:\\LINE.BAT", std::string("@ECHO OFF\r\n") + c.line + "\r\n");
        auto r = shell_c("C:\\LINE.BAT");
        EXPECT_EQ(r.stdout_text, c.out);
        if (c.name) {
            EXPECT_EQ(m.read_file(c.name), c.file);
        }
    }
}

TEST_F(Period, PipesGoThroughTemporaryFilesThatAreRemoved) {
    m.env("TEMP", "C:\\TEMP");
    auto r = shell_c("DIR /B C:\\WORK | MORE");
    EXPECT_EQ(r.stdout_text, "LETTER.DOC\r\nNOTES.BAK\r\n");
    r = shell_c("TYPE C:\\WORK\\LETTER.DOC | MORE | MORE > C:\\OUT.TXT");
    EXPECT_EQ(m.read_file("C:\\OUT.TXT"), "letter\r\n");
    EXPECT_EQ(m.tree('C').size(), 8u) << ::testing::PrintToString(m.tree('C'));  // nothing left in C:\TEMP
    for (const std::string& entry : m.tree('C')) EXPECT_EQ(entry.find("PIPE"), std::string::npos) << entry;
}

TEST_F(Period, MoreShowsAScreenfulAtATime) {
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    m.write_file("C:\\LONG.TXT", text);
    auto r = shell_c("MORE < C:\\LONG.TXT", "<Space>");
    EXPECT_EQ(r.outcome, "exited");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].row(1), "line 1");
    EXPECT_EQ(r.frames[0].row(24), "line 24");
    EXPECT_EQ(r.frames[0].row(25), "-- More --");
    EXPECT_EQ(r.row(24), "line 30");
    // MORE FILE reads the file itself.
    r = shell_c("MORE C:\\LONG.TXT", "<Space>");
    EXPECT_EQ(r.row(24), "line 30");
}

TEST_F(Period, MoveFilesAndRenameADirectory) {
    auto r = shell_c("MOVE C:\\WORK\\NOTES.BAK C:\\TEMP");
    EXPECT_EQ(r.stdout_text, "c:\\work\\notes.bak => c:\\temp\\notes.bak [ok]\r\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(m.exists("C:\\WORK\\NOTES.BAK"));
    EXPECT_EQ(m.read_file("C:\\TEMP\\NOTES.BAK"), "notes\r\n");
    // To another drive: copied with its date, then deleted.
    r = shell_c("MOVE C:\\WORK\\*.DOC A:\\");
    EXPECT_EQ(r.stdout_text, "c:\\work\\letter.doc => a:\\letter.doc [ok]\r\n");
    EXPECT_FALSE(m.exists("C:\\WORK\\LETTER.DOC"));
    r = shell_c("DIR A:\\LETTER.DOC");
    EXPECT_NE(r.stdout_text.find("LETTER   DOC         8 05-09-94  11:20a"), std::string::npos)
        << r.stdout_text;
    // A file already there: asked at the prompt; N keeps both.
    m.write_file("C:\\WORK\\NOTES.BAK", "new notes\r\n");
    r = shell_c("MOVE C:\\WORK\\NOTES.BAK C:\\TEMP\\NOTES.BAK", "\"n\"");
    EXPECT_EQ(r.stdout_text, "Overwrite c:\\temp\\notes.bak (Yes/No/All)?N\r\n");
    EXPECT_EQ(m.read_file("C:\\TEMP\\NOTES.BAK"), "notes\r\n");
    r = shell_c("MOVE /Y C:\\WORK\\NOTES.BAK C:\\TEMP\\NOTES.BAK");
    EXPECT_EQ(m.read_file("C:\\TEMP\\NOTES.BAK"), "new notes\r\n");
    // A directory takes a new name.
    r = shell_c("MOVE C:\\TEMP C:\\OLDTEMP");
    EXPECT_EQ(r.stdout_text, "c:\\temp => c:\\oldtemp [ok]\r\n");
    EXPECT_TRUE(m.exists("C:\\OLDTEMP\\NOTES.BAK"));
    const struct {
        const char* line;
        const char* out;
    } errors[] = {
        {"MOVE C:\\WORK", "Required parameter missing\r\n"},
        {"MOVE C:\\NONE.TXT C:\\WORK", "File not found - C:\\NONE.TXT\r\n"},
        {"MOVE C:\\OLDTEMP\\*.* C:\\ONE.TXT", "Cannot move multiple files to a single file\r\n"},
        {"MOVE /Q C:\\A C:\\B", "Invalid switch - /Q\r\n"},
    };
    m.write_file("C:\\OLDTEMP\\SECOND.TXT", "2");
    for (const auto& e : errors) {
        r = shell_c(e.line);
        EXPECT_EQ(r.stdout_text, e.out) << e.line;
        EXPECT_EQ(r.exit_code, 1) << e.line;
    }
}

TEST_F(Period, DateAndTimeShowAndSetTheClock) {
    auto r = shell_c("DATE", "<Enter>");
    EXPECT_EQ(r.stdout_text, "Current date is Wed 06-15-1994\r\nEnter new date (mm-dd-yy): \r\n");
    r = shell_c("DATE", "\"13-40-94\" <Enter> \"12/24/94\" <Enter>");
    EXPECT_EQ(r.stdout_text,
              "Current date is Wed 06-15-1994\r\nEnter new date (mm-dd-yy): 13-40-94\r\nInvalid date\r\n"
              "Enter new date (mm-dd-yy): 12/24/94\r\n");
    auto shown = [&](const char* command) {
        std::string out = shell_c(command, "<Enter>").stdout_text;
        return out.substr(0, out.find("\r\n"));
    };
    EXPECT_EQ(shown("DATE"), "Current date is Sat 12-24-1994");
    r = shell_c("DATE 2-29-1995", "<Enter>");
    EXPECT_EQ(r.stdout_text, "Invalid date\r\nEnter new date (mm-dd-yy): \r\n");

    r = shell_c("TIME", "<Enter>");
    EXPECT_EQ(r.stdout_text, "Current time is 10:30:00.00a\r\nEnter new time: \r\n");
    r = shell_c("TIME 1:45p");
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(shown("TIME"), "Current time is  1:45:00.00p");
    r = shell_c("TIME 25:00", "\"13:05:30.50\" <Enter>");
    EXPECT_EQ(r.stdout_text, "Invalid time\r\nEnter new time: 13:05:30.50\r\n");
    EXPECT_EQ(shown("TIME"), "Current time is  1:05:30.50p");
    // The date stays what was set.
    EXPECT_EQ(shown("DATE"), "Current date is Sat 12-24-1994");
}

TEST_F(Period, VolShowsTheLabel) {
    EXPECT_EQ(shell_c("VOL").stdout_text, "\r\n Volume in drive C is ORVALE\r\n");
    m.set("drive A", "label", "");
    EXPECT_EQ(shell_c("VOL A:").stdout_text, "\r\n Volume in drive A has no label\r\n");
    auto r = shell_c("VOL Q:");
    EXPECT_EQ(r.stdout_text, "Invalid drive specification\r\n");
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(Period, AskHandsItsWordsToTheInterpreterOrOpensTheEditor) {
    // Stand-ins for the interpreter and the editor: what matters is what is started.
    m.install_program("COMMAND.COM", "C:\\TOOLS\\$.EXE");
    m.install_program("COMMAND.COM", "C:\\TOOLS\\CMDLINE.EXE");
    auto r = shell_c("ASK list the BAK files in C:\\WORK", "\"exit\" <Enter>");
    ASSERT_EQ(r.programs.size(), 2u) << r.report_json;
    EXPECT_EQ(r.programs[1].path, "C:\\TOOLS\\$.EXE");
    EXPECT_EQ(r.programs[1].tail, " list the BAK files in C:\\WORK !");
    r = shell_c("ASK", "\"exit\" <Enter>");
    ASSERT_EQ(r.programs.size(), 2u) << r.report_json;
    EXPECT_EQ(r.programs[1].path, "C:\\TOOLS\\CMDLINE.EXE");
    EXPECT_EQ(r.programs[1].tail, "");
}

}  // namespace
