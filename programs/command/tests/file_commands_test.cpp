// COMMAND.COM's everyday commands in a machine: MD, RD, DEL, COPY, REN and DIR /P, with
// DOS's messages, and what they leave on the drives.
#include <gtest/gtest.h>

#include "testing/harness/harness.h"

namespace {

const char* kShell = "C:\\COMMAND.COM";

class FileCommands : public ::testing::Test {
protected:
    harness::Machine m;
    void SetUp() override {
        m.install_program("COMMAND.COM", kShell);
        m.make_dir("C:\\WORK");
        m.write_file("C:\\WORK\\LETTER.DOC", "Dear Ms. Lindqvist,\r\n");
        m.set_date("C:\\WORK\\LETTER.DOC", 1994, 5, 9, 11, 20);
        m.write_file("C:\\WORK\\NOTES.BAK", "notes\r\n");
        m.write_file("C:\\WORK\\BUDGET.BAK", "budget\r\n");
        m.write_file("C:\\WORK\\PRIVATE.BAK", "secret", 0x22);  // hidden
        m.write_file("C:\\WORK\\CONTRACT.DOC", "signed", 0x21);  // read-only
        m.make_dir("C:\\TEMP");
    }
    harness::Result shell_c(const std::string& command, std::string_view keys = "") {
        return m.run(std::string(kShell) + " /C " + command, keys);
    }
};

TEST_F(FileCommands, CopyOntoAFullDisketteSaysSoAndLeavesNothing) {
    // The diskette in A: has 2847 clusters of 512 bytes: 2,000,000 bytes do not fit,
    // 2847 * 512 do.
    m.write_file_sized("C:\\WORK\\BIG.DAT", 2000000);
    m.write_file_sized("C:\\WORK\\FITS.DAT", 2847 * 512);
    auto r = shell_c("COPY C:\\WORK\\BIG.DAT A:\\");
    EXPECT_EQ(r.stdout_text, "Insufficient disk space\r\n        0 file(s) copied\r\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(m.exists("A:\\BIG.DAT"));
    r = shell_c("COPY C:\\WORK\\FITS.DAT A:\\");
    EXPECT_EQ(r.stdout_text, "        1 file(s) copied\r\n");
    EXPECT_EQ(m.read_file("A:\\FITS.DAT").value_or("").size(), 2847u * 512);
}

TEST_F(FileCommands, MdAndRdMakeAndRemoveDirectories) {
    const struct {
        const char* command;
        const char* out;
        int exit_code;
    } cases[] = {
        {"MD C:\\WORK\\NEW", "", 0},
        {"MKDIR \\TEMP\\OLD", "", 0},
        {"MD C:\\WORK\\NEW", "Unable to create directory\r\n", 1},  // exists
        {"MD C:\\NOWHERE\\NEW", "Unable to create directory\r\n", 1},  // no parent
        {"MD C:\\WORK\\LETTER.DOC", "Unable to create directory\r\n", 1},  // a file of that name
        {"MD", "Required parameter missing\r\n", 1},
        {"MD A B", "Too many parameters - B\r\n", 1},
        {"RD C:\\WORK", "Invalid path, not directory,\r\nor directory not empty\r\n", 1},
        {"RD C:\\WORK\\LETTER.DOC", "Invalid path, not directory,\r\nor directory not empty\r\n", 1},
        {"RMDIR C:\\TEMP\\OLD", "", 0},
        {"RD C:\\WORK\\NEW", "", 0},
        {"RD", "Required parameter missing\r\n", 1},
    };
    for (const auto& c : cases) {
        auto r = shell_c(c.command);
        EXPECT_EQ(r.stdout_text, c.out) << c.command;
        EXPECT_EQ(r.exit_code, c.exit_code) << c.command;
    }
    EXPECT_EQ(m.tree('C'), (std::vector<std::string>{"COMMAND.COM", "TEMP\\", "WORK\\", "WORK\\BUDGET.BAK",
                                                     "WORK\\CONTRACT.DOC", "WORK\\LETTER.DOC",
                                                     "WORK\\NOTES.BAK", "WORK\\PRIVATE.BAK"}));
    // The current directory stays.
    m.set_current("C:\\TEMP");
    auto r = shell_c("RD C:\\TEMP");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\TEMP"));
}

TEST_F(FileCommands, DelDeletesTheFilesOfAPatternButNotHiddenOrReadOnlyOnes) {
    auto r = shell_c("DEL C:\\WORK\\*.BAK");
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(m.exists("C:\\WORK\\NOTES.BAK"));
    EXPECT_FALSE(m.exists("C:\\WORK\\BUDGET.BAK"));
    EXPECT_TRUE(m.exists("C:\\WORK\\PRIVATE.BAK"));
    m.set_current("C:\\WORK");
    r = shell_c("ERASE CONTRACT.DOC");
    EXPECT_EQ(r.stdout_text, "Access denied\r\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\CONTRACT.DOC"));
    for (const char* c : {"DEL *.BAK", "DEL LETTER", "DEL C:\\TEMP\\*.*"}) {  // LETTER is not LETTER.*
        r = shell_c(c, "\"y\" <Enter>");
        EXPECT_EQ(r.stdout_text.substr(r.stdout_text.size() - 16), "File not found\r\n") << c;
        EXPECT_EQ(r.exit_code, 1) << c;
    }
    EXPECT_TRUE(m.exists("C:\\WORK\\LETTER.DOC"));
    EXPECT_EQ(shell_c("DEL").stdout_text, "Required parameter missing\r\n");
    EXPECT_EQ(shell_c("DEL C:\\NODIR\\*.*", "\"y\" <Enter>").stdout_text,
              "All files in directory will be deleted!\r\nAre you sure (Y/N)?y\r\nPath not found\r\n");
}

TEST_F(FileCommands, DelOfAllFilesAsksFirst) {
    // No, and an answer that is neither, keep every file; a directory stands for its *.*.
    auto r = shell_c("DEL C:\\WORK", "\"maybe\" <Enter> \"n\" <Enter>");
    EXPECT_EQ(r.stdout_text,
              "All files in directory will be deleted!\r\n"
              "Are you sure (Y/N)?maybe\r\n"
              "Are you sure (Y/N)?n\r\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\NOTES.BAK"));
    ASSERT_GE(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].row(2), "Are you sure (Y/N)?");
    // Yes deletes what DOS lets go: the read-only file stays, and so does the hidden one.
    m.set_current("C:\\WORK");
    r = shell_c("DEL *.*", "\"Y\" <Enter>");
    EXPECT_EQ(r.stdout_text,
              "All files in directory will be deleted!\r\nAre you sure (Y/N)?Y\r\nAccess denied\r\n");
    EXPECT_EQ(m.tree('C'), (std::vector<std::string>{"COMMAND.COM", "TEMP\\", "WORK\\", "WORK\\CONTRACT.DOC",
                                                     "WORK\\PRIVATE.BAK"}));
    // Ctrl-Break at the question deletes nothing.
    m.write_file("C:\\TEMP\\KEEP.TXT", "keep");
    r = shell_c("DEL C:\\TEMP\\????????.???", "<Ctrl-Break>");
    EXPECT_TRUE(m.exists("C:\\TEMP\\KEEP.TXT"));
}

TEST_F(FileCommands, CopyCopiesFilesKeepingTheirDates) {
    auto r = shell_c("COPY C:\\WORK\\LETTER.DOC C:\\TEMP");
    EXPECT_EQ(r.stdout_text, "        1 file(s) copied\r\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.read_file("C:\\TEMP\\LETTER.DOC").value_or(""), "Dear Ms. Lindqvist,\r\n");
    EXPECT_EQ(m.attributes("C:\\TEMP\\LETTER.DOC"), 0x20);
    // The copy keeps the date: DIR shows the same line for both.
    auto a = shell_c("DIR C:\\WORK\\LETTER.DOC"), b = shell_c("DIR C:\\TEMP\\LETTER.DOC");
    EXPECT_NE(a.stdout_text.find("LETTER   DOC        21 05-09-94  11:20a\r\n"), std::string::npos)
        << a.stdout_text;
    EXPECT_NE(b.stdout_text.find("LETTER   DOC        21 05-09-94  11:20a\r\n"), std::string::npos)
        << b.stdout_text;

    // To a new name, into the current directory, and with patterns on both sides.
    m.set_current("C:\\TEMP");
    r = shell_c("copy c:\\work\\letter.doc copy.doc");
    EXPECT_EQ(r.stdout_text, "        1 file(s) copied\r\n");
    EXPECT_EQ(m.read_file("C:\\TEMP\\COPY.DOC").value_or(""), "Dear Ms. Lindqvist,\r\n");
    r = shell_c("COPY C:\\WORK\\*.BAK");
    EXPECT_EQ(r.stdout_text, "C:\\WORK\\BUDGET.BAK\r\nC:\\WORK\\NOTES.BAK\r\n        2 file(s) copied\r\n");
    r = shell_c("COPY *.BAK *.OLD");
    EXPECT_EQ(r.stdout_text, "BUDGET.BAK\r\nNOTES.BAK\r\n        2 file(s) copied\r\n");
    EXPECT_EQ(m.read_file("C:\\TEMP\\NOTES.OLD").value_or(""), "notes\r\n");
    // Several files onto one name are joined.
    r = shell_c("COPY *.OLD BOTH.TXT");
    EXPECT_EQ(r.stdout_text, "BUDGET.OLD\r\nNOTES.OLD\r\n        1 file(s) copied\r\n");
    EXPECT_EQ(m.read_file("C:\\TEMP\\BOTH.TXT").value_or(""), "budget\r\nnotes\r\n");
}

TEST_F(FileCommands, CopyErrors) {
    const struct {
        const char* command;
        const char* out;
    } cases[] = {
        {"COPY", "Required parameter missing\r\n"},
        {"COPY C:\\WORK\\NONE.TXT C:\\TEMP",
         "File not found - C:\\WORK\\NONE.TXT\r\n        0 file(s) copied\r\n"},
        {"COPY C:\\WORK\\LETTER.DOC C:\\WORK",
         "File cannot be copied onto itself\r\n        0 file(s) copied\r\n"},
        {"COPY C:\\WORK\\LETTER.DOC C:\\NODIR\\X.DOC", "Path not found\r\n        0 file(s) copied\r\n"},
        {"COPY C:\\WORK\\LETTER.DOC C:\\WORK\\CONTRACT.DOC", "Access denied\r\n        0 file(s) copied\r\n"},
        {"COPY C:\\WORK\\LETTER.DOC /Q", "Invalid switch - /Q\r\n"},
        {"COPY A B C", "Too many parameters - C\r\n"},
    };
    for (const auto& c : cases) {
        auto r = shell_c(c.command);
        EXPECT_EQ(r.stdout_text, c.out) << c.command;
        EXPECT_EQ(r.exit_code, 1) << c.command;
    }
    EXPECT_EQ(m.read_file("C:\\WORK\\CONTRACT.DOC").value_or(""), "signed");
    // A full disk: the copy that could not be finished is not left behind.
    m.set("drive C", "free_clusters", "0");
    auto r = shell_c("COPY C:\\WORK\\LETTER.DOC C:\\TEMP");
    EXPECT_EQ(r.stdout_text, "Insufficient disk space\r\n        0 file(s) copied\r\n");
    EXPECT_FALSE(m.exists("C:\\TEMP\\LETTER.DOC"));
}

TEST_F(FileCommands, RenRenamesFilesWithinTheirDirectory) {
    auto r = shell_c("REN C:\\WORK\\*.BAK *.OLD");
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(m.exists("C:\\WORK\\NOTES.OLD"));
    EXPECT_TRUE(m.exists("C:\\WORK\\BUDGET.OLD"));
    EXPECT_TRUE(m.exists("C:\\WORK\\PRIVATE.BAK"));  // hidden: left out
    m.set_current("C:\\WORK");
    r = shell_c("RENAME NOTES.OLD N?TES.TXT");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.read_file("C:\\WORK\\NOTES.TXT").value_or(""), "notes\r\n");
    const struct {
        const char* command;
        const char* out;
    } errors[] = {
        {"REN NOTES.TXT LETTER.DOC", "Duplicate file name or file not found\r\n"},
        {"REN NONE.TXT X.TXT", "Duplicate file name or file not found\r\n"},
        {"REN NOTES.TXT C:\\TEMP\\NOTES.TXT", "Invalid parameter\r\n"},
        {"REN NOTES.TXT", "Required parameter missing\r\n"},
    };
    for (const auto& e : errors) {
        r = shell_c(e.command);
        EXPECT_EQ(r.stdout_text, e.out) << e.command;
        EXPECT_EQ(r.exit_code, 1) << e.command;
    }
    EXPECT_EQ(m.read_file("C:\\WORK\\LETTER.DOC").value_or(""), "Dear Ms. Lindqvist,\r\n");
}

TEST_F(FileCommands, DirPausesAfterEachScreenful) {
    for (int i = 0; i < 30; ++i) m.write_file("C:\\TEMP\\F" + std::to_string(10 + i) + ".TXT", "x");
    auto r = shell_c("DIR C:\\TEMP /P", "<Space>");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.frames.size(), 1u);
    // A screenful: the blank line, the heading's three lines, "." and ".." and 18
    // files, then the question on the last row.
    EXPECT_EQ(r.frames[0].row(25), "Press any key to continue . . .");
    EXPECT_TRUE(r.frames[0].row(24).starts_with("F27      TXT         1 ")) << r.frames[0].row(24);
    EXPECT_NE(r.stdout_text.find("       32 file(s)         30 bytes\r\n"), std::string::npos);
    r = shell_c("DIR C:\\TEMP /W /P");  // fits on one screen: no pause
    EXPECT_EQ(r.frames.size(), 0u);
    EXPECT_EQ(r.outcome, "exited");
}

TEST_F(FileCommands, CopyConTakesTheLinesTypedUpToCtrlZ) {
    // F6 or Ctrl-Z shows "^Z"; Enter after it ends the copy.
    auto r = shell_c("COPY CON C:\\TEMP\\NEW.TXT", "\"line one\" <Enter> \"two\" <Enter> <F6> <Enter>");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.read_file("C:\\TEMP\\NEW.TXT"), "line one\r\ntwo\r\n\x1a");
    EXPECT_EQ(r.stdout_text, "line one\r\ntwo\r\n^Z\r\n        1 file(s) copied\r\n");
    r = shell_c("COPY CON: C:\\TEMP\\END.TXT", "\"last\" <Ctrl-Z> <Enter>");
    EXPECT_EQ(m.read_file("C:\\TEMP\\END.TXT"), "last\x1a");
    // Ctrl-C or Ctrl-Break gives the copy up: no file.
    for (const char* brk : {"<Ctrl-C>", "<Ctrl-Break>"}) {
        r = shell_c("COPY CON C:\\TEMP\\GONE.TXT", std::string("\"typed\" <Enter> \"more\" ") + brk);
        EXPECT_EQ(r.outcome, "exited") << brk;
        EXPECT_EQ(r.exit_code, 1) << brk;
        EXPECT_FALSE(m.exists("C:\\TEMP\\GONE.TXT")) << brk;
    }
    r = shell_c("COPY CON");
    EXPECT_EQ(r.stdout_text, "File cannot be copied onto itself\r\n        0 file(s) copied\r\n");
}

TEST_F(FileCommands, CopyConAtThePromptComesBackToIt) {
    auto r = m.run_args(
        kShell, {}, "\"copy con c:\\temp\\x.txt\" <Enter> \"hi\" <Enter> <Ctrl-Z> <Enter> \"exit\" <Enter>");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(m.read_file("C:\\TEMP\\X.TXT"), "hi\r\n\x1a");
}

}  // namespace
