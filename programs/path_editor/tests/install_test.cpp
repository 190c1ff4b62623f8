// $DORVAN$ in install mode, as SETUP runs it: the product directory put at the head of
// AUTOEXEC.BAT's PATH with the one-time introduction line and the copy AUTOEXEC.$OV,
// the exit codes 3 and 4, and the rewrite under injected disk faults: AUTOEXEC.BAT is
// never left incomplete, whatever step fails.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace {

const char* const kDorvan = "C:\\ORVALDOS\\$DORVAN$.EXE";

const std::string kOldAutoexec =
    "@ECHO OFF\r\n"
    "PROMPT $p$g\r\n"
    "LH C:\\DOS\\SMARTDRV.EXE\r\n"
    "PATH C:\\DOS;C:\\WINDOWS\r\n"
    "SET TEMP=C:\\TEMP\r\n";

const std::string kNewAutoexec =
    "@ECHO OFF\r\n"
    "PROMPT $p$g\r\n"
    "LH C:\\DOS\\SMARTDRV.EXE\r\n"
    "PATH=C:\\ORVALDOS;C:\\DOS;C:\\WINDOWS\r\n"
    "C:\\ORVALDOS\\$intro$.exe\r\n"
    "REM    Orvale DOS has been added to your path\r\n"
    "SET TEMP=C:\\TEMP\r\n";

const std::string kNewWithoutIntro =
    "@ECHO OFF\r\n"
    "PROMPT $p$g\r\n"
    "LH C:\\DOS\\SMARTDRV.EXE\r\n"
    "PATH=C:\\ORVALDOS;C:\\DOS;C:\\WINDOWS\r\n"
    "REM    Orvale DOS has been added to your path\r\n"
    "SET TEMP=C:\\TEMP\r\n";

// The same rewrite without a second copy: no introduction line, no REM line.
const std::string kNewPlain =
    "@ECHO OFF\r\n"
    "PROMPT $p$g\r\n"
    "LH C:\\DOS\\SMARTDRV.EXE\r\n"
    "PATH=C:\\ORVALDOS;C:\\DOS;C:\\WINDOWS\r\n"
    "SET TEMP=C:\\TEMP\r\n";

class DorvanInstall : public ::testing::Test {
protected:
    DorvanInstall() { m.install(); }
    harness::Result install(const std::string& directory = "C:\\ORVALDOS") {
        return m.run_args(kDorvan, {directory, "!", "$"});
    }
    // What a user sees of an install-mode run: nothing at all.
    void expect_silent(const harness::Result& r) {
        EXPECT_EQ(r.outcome, "exited");
        EXPECT_EQ(r.stdout_text, "");
        EXPECT_EQ(r.text(), "");
        EXPECT_TRUE(r.cursor.visible);
    }
    harness::Machine m;
};

TEST_F(DorvanInstall, PutsTheDirectoryFirstWithTheIntroductionLineAndTheCopy) {
    m.write_file("C:\\AUTOEXEC.BAT", kOldAutoexec, 0x20);
    m.write_file("C:\\AUTOEXEC.OLD", "an older backup\r\n", 0x21);
    const harness::Result r = install();
    EXPECT_EQ(r.exit_code, 4);
    expect_silent(r);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kNewAutoexec);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"), kNewWithoutIntro);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.OLD"), kOldAutoexec);
    EXPECT_EQ(m.attributes("C:\\AUTOEXEC.BAT"), 0x20);
    EXPECT_EQ(m.attributes("C:\\AUTOEXEC.OLD"), 0x00);
    EXPECT_EQ(m.attributes("C:\\AUTOEXEC.$OV"), 0x20);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$$$"));
}

TEST_F(DorvanInstall, AlreadyInThePathEndsWithThreeAndTouchesNothing) {
    const std::string old = "SET PATH=%PATH%;c:\\orvaldos\r\n";
    m.write_file("C:\\AUTOEXEC.BAT", old, 0x20);
    const harness::Result r = install("c:\\orvaldos");
    EXPECT_EQ(r.exit_code, 3);
    expect_silent(r);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), old);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OLD"));
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV"));
}

TEST_F(DorvanInstall, WithoutAnAutoexecTheFileHoldsThePathAndTheIntroduction) {
    const harness::Result r = install();
    EXPECT_EQ(r.exit_code, 4);
    expect_silent(r);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "PATH=C:\\ORVALDOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"), "PATH=C:\\ORVALDOS\r\n");
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OLD"));
}

// An installation on C: and then on D: before the first boot: the second one puts its
// own introduction and REM lines in place of the first one's, in both files, so that the
// first boot starts one introduction and leaves none behind.
TEST_F(DorvanInstall, ASecondInstallationReplacesTheFirstOnesLines) {
    m.add_drive('D');
    m.write_file("C:\\AUTOEXEC.BAT", kOldAutoexec);
    EXPECT_EQ(install().exit_code, 4);
    EXPECT_EQ(install("D:\\ORVALDOS").exit_code, 4);
    const std::string expected =
        "@ECHO OFF\r\n"
        "PROMPT $p$g\r\n"
        "LH C:\\DOS\\SMARTDRV.EXE\r\n"
        "PATH=D:\\ORVALDOS;C:\\ORVALDOS;C:\\DOS;C:\\WINDOWS\r\n"
        "D:\\ORVALDOS\\$intro$.exe\r\n"
        "REM    Orvale DOS has been added to your path\r\n"
        "SET TEMP=C:\\TEMP\r\n";
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), expected);
    const std::string intro_line = "D:\\ORVALDOS\\$intro$.exe\r\n";
    std::string copy = expected;
    copy.erase(copy.find(intro_line), intro_line.size());
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"), copy);

    // The lines are known in any case and with blanks around them; a line that only
    // mentions the introduction stays.
    m.write_file("C:\\AUTOEXEC.BAT",
                 "PATH C:\\DOS\r\n  c:\\orvaldos\\$INTRO$.EXE \r\n"
                 "REM    Orvale DOS has been added to your path\r\nECHO $intro$.exe later\r\n");
    EXPECT_EQ(install().exit_code, 4);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "PATH=C:\\ORVALDOS;C:\\DOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n"
              "REM    Orvale DOS has been added to your path\r\nECHO $intro$.exe later\r\n");
}

TEST_F(DorvanInstall, WithoutAPathStatementBothLinesGoAtTheEnd) {
    m.write_file("C:\\AUTOEXEC.BAT", "ECHO OFF\r\nLOADHIGH C:\\DOS\\DOSKEY\x1A");
    EXPECT_EQ(install().exit_code, 4);
    EXPECT_EQ(
        m.read_file("C:\\AUTOEXEC.BAT"),
        "ECHO OFF\r\nLOADHIGH C:\\DOS\\DOSKEY\r\nPATH=C:\\ORVALDOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n\x1A");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"),
              "ECHO OFF\r\nLOADHIGH C:\\DOS\\DOSKEY\r\nPATH=C:\\ORVALDOS\r\n\x1A");
}

// A DOS 5 file: an indented statement with blanks around "=" and a blank before a
// semicolon, LOADHIGH and LH lines, and a second statement adding to %PATH%.
TEST_F(DorvanInstall, ADos5FileWithTwoStatements) {
    m.write_file("C:\\AUTOEXEC.BAT",
                 "ECHO OFF\r\n"
                 "PROMPT $P$G\r\n"
                 "LOADHIGH C:\\DOS\\MOUSE.COM\r\n"
                 "  path = c:\\dos ;c:\\util\r\n"
                 "SET TEMP=C:\\TEMP\r\n"
                 "SET PATH=%PATH%;C:\\BIN;\r\n"
                 "lh c:\\dos\\doskey\r\n");
    EXPECT_EQ(install().exit_code, 4);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "ECHO OFF\r\n"
              "PROMPT $P$G\r\n"
              "LOADHIGH C:\\DOS\\MOUSE.COM\r\n"
              "PATH=C:\\ORVALDOS; C:\\DOS;C:\\UTIL;C:\\BIN\r\n"
              "C:\\ORVALDOS\\$intro$.exe\r\n"
              "REM    Orvale DOS has been added to your path\r\n"
              "SET TEMP=C:\\TEMP\r\n"
              "lh c:\\dos\\doskey\r\n");
    // Already there: a second install changes nothing.
    EXPECT_EQ(install().exit_code, 3);
}

TEST_F(DorvanInstall, TheNewFileKeepsTheOldAttributes) {
    m.write_file("C:\\AUTOEXEC.BAT", kOldAutoexec, 0x23);  // read-only, hidden, system
    EXPECT_EQ(install().exit_code, 4);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kNewAutoexec);
    EXPECT_EQ(m.attributes("C:\\AUTOEXEC.BAT"), 0x23);
    EXPECT_EQ(m.attributes("C:\\AUTOEXEC.OLD"), 0x00);
}

TEST_F(DorvanInstall, TheFileIsFoundOnComspecsDrive) {
    m.add_drive('D');
    m.env("COMSPEC", "D:\\DOS\\COMMAND.COM");
    m.write_file("D:\\AUTOEXEC.BAT", "PATH D:\\DOS\r\n");
    m.write_file("C:\\AUTOEXEC.BAT", kOldAutoexec);
    EXPECT_EQ(install("D:\\ORVALDOS").exit_code, 4);
    EXPECT_EQ(m.read_file("D:\\AUTOEXEC.BAT"),
              "PATH=D:\\ORVALDOS;D:\\DOS\r\nD:\\ORVALDOS\\$intro$.exe\r\n"
              "REM    Orvale DOS has been added to your path\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kOldAutoexec);
}

TEST_F(DorvanInstall, WithoutComspecItEndsWithOneSilently) {
    m.env("COMSPEC", "");
    m.write_file("C:\\AUTOEXEC.BAT", kOldAutoexec);
    const harness::Result r = install();
    EXPECT_EQ(r.exit_code, 1);
    expect_silent(r);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kOldAutoexec);
}

// Lines COMMAND.COM runs as PATH statements are the ones replaced: no second statement
// is added after them to override the user's PATH. A stray CR ends the last entry.
TEST_F(DorvanInstall, TheStatementCommandComRunsIsReplaced) {
    struct Case {
        const char* name;
        std::string old, expected;
    };
    const std::string tail = "C:\\ORVALDOS\\$intro$.exe\r\nREM    Orvale DOS has been added to your path\r\n";
    const std::vector<Case> cases = {
        {"quiet", "@PATH C:\\DOS\r\n", "@PATH=C:\\ORVALDOS;C:\\DOS\r\n" + tail},
        {"a tab after PATH", "PATH\tC:\\X\r\n", "PATH=C:\\ORVALDOS;C:\\X\r\n" + tail},
        {"indented by a tab", "\tPATH C:\\DOS\r\nCLS\r\n",
         "PATH=C:\\ORVALDOS;C:\\DOS\r\n" + tail + "CLS\r\n"},
        {"a cleared PATH", "ECHO OFF\r\nPATH;\r\n", "ECHO OFF\r\nPATH=C:\\ORVALDOS\r\n" + tail},
        {"a CR before the line end", "PATH C:\\DOS;C:\\UTIL\r\r\n",
         "PATH=C:\\ORVALDOS;C:\\DOS;C:\\UTIL\r\n" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Machine machine;
        machine.install();
        machine.write_file("C:\\AUTOEXEC.BAT", c.old);
        EXPECT_EQ(machine.run_args(kDorvan, {"C:\\ORVALDOS", "!", "$"}).exit_code, 4);
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.BAT"), c.expected);
    }
}

// DOS reads 127 characters of a batch line; a longer PATH statement would lose its end
// at boot. Install mode writes nothing then and ends with 1, for SETUP to report.
TEST_F(DorvanInstall, AStatementLongerThanDosReadsIsNotWritten) {
    // Written, "PATH=C:\ORVALDOS;C:\AAA..." would be 128 characters long.
    std::string statement = "PATH C:\\" + std::string(108, 'A');
    m.write_file("C:\\AUTOEXEC.BAT", statement + "\r\n");
    const harness::Result r = install();
    EXPECT_EQ(r.exit_code, 1);
    expect_silent(r);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), statement + "\r\n");
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OLD"));
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV"));
    // One character less fits: "PATH=C:\ORVALDOS;C:\AAA..." is 127 characters.
    harness::Machine fits;
    fits.install();
    statement.pop_back();
    fits.write_file("C:\\AUTOEXEC.BAT", statement + "\r\n");
    EXPECT_EQ(fits.run_args(kDorvan, {"C:\\ORVALDOS", "!", "$"}).exit_code, 4);
    EXPECT_EQ(fits.read_file("C:\\AUTOEXEC.BAT")->find("PATH=C:\\ORVALDOS;C:\\AAA"), 0u);
}

// A boot menu: every branch's statement gets the directory and keeps its own entries; the
// introduction's line goes at the end, where the branches meet.
TEST_F(DorvanInstall, EveryBranchOfABootMenuGetsTheDirectory) {
    const std::string menu =
        "@ECHO OFF\r\nGOTO %CONFIG%\r\n:WIN\r\nPATH C:\\WINDOWS;C:\\DOS\r\nGOTO END\r\n"
        ":GAMES\r\nPATH C:\\GAMES;C:\\ORVALDOS\r\nGOTO END\r\n:DOS\r\nPATH C:\\DOS\r\n:END\r\n";
    const std::string installed =
        "@ECHO OFF\r\nGOTO %CONFIG%\r\n:WIN\r\nPATH C:\\ORVALDOS;C:\\WINDOWS;C:\\DOS\r\nGOTO END\r\n"
        ":GAMES\r\nPATH C:\\GAMES;C:\\ORVALDOS\r\nGOTO END\r\n:DOS\r\nPATH C:\\ORVALDOS;C:\\DOS\r\n:END\r\n";
    m.write_file("C:\\AUTOEXEC.BAT", menu);
    EXPECT_EQ(install().exit_code, 4);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              installed + "C:\\ORVALDOS\\$intro$.exe\r\nREM    Orvale DOS has been added to your path\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"),
              installed + "REM    Orvale DOS has been added to your path\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.OLD"), menu);
    // Every branch names it now: nothing more to do.
    m.write_file("C:\\AUTOEXEC.BAT", installed);
    EXPECT_EQ(install().exit_code, 3);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), installed);
}

// An empty AUTOEXEC.BAT beside a backup (what a crash of an earlier editor could leave):
// the new file is written, and the backup, the only copy of the user's file, stays.
TEST_F(DorvanInstall, AnEmptyFileNeverReplacesTheBackup) {
    m.write_file("C:\\AUTOEXEC.BAT", "");
    m.write_file("C:\\AUTOEXEC.OLD", kOldAutoexec);
    EXPECT_EQ(install().exit_code, 4);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "PATH=C:\\ORVALDOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.OLD"), kOldAutoexec);
}

// Injected faults and what AUTOEXEC.BAT, its backup, the copy and the waiting new file
// hold after the run (nothing: the file does not exist).
struct FaultCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> faults;
    int exit_code;
    std::optional<std::string> autoexec, backup, copy, waiting;
};

const std::string kOlderBackup = "an older backup\r\n";

TEST_F(DorvanInstall, AutoexecIsNeverLeftIncomplete) {
    const std::vector<FaultCase> cases = {
        {"the older backup cannot be deleted",
         {{"delete C:\\AUTOEXEC.OLD", "access_denied"}},
         1,
         kOldAutoexec,
         kOlderBackup,
         std::nullopt,
         std::nullopt},
        {"the file cannot be renamed to the backup",
         {{"rename C:\\AUTOEXEC.BAT", "access_denied"}},
         1,
         kOldAutoexec,
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"the new file cannot be created",
         {{"create C:\\AUTOEXEC.$$$", "access_denied"}},
         1,
         kOldAutoexec,
         kOlderBackup,
         std::nullopt,
         std::nullopt},
        {"the disk fills while the new file is written",
         {{"write C:\\AUTOEXEC.$$$", "disk_full"}},
         1,
         kOldAutoexec,
         kOlderBackup,
         std::nullopt,
         std::nullopt},
        {"a critical error while the new file is written",
         {{"write C:\\AUTOEXEC.$$$", "critical:10"}},
         1,
         kOldAutoexec,
         kOlderBackup,
         std::nullopt,
         std::nullopt},
        {"the incomplete new file cannot be deleted either",
         {{"write C:\\AUTOEXEC.$$$", "disk_full"}, {"delete C:\\AUTOEXEC.$$$", "access_denied"}},
         1,
         kOldAutoexec,
         kOlderBackup,
         std::nullopt,
         std::nullopt},
        {"the new file cannot take its name: the old one gets its name back",
         {{"rename C:\\AUTOEXEC.BA$", "access_denied"}},
         1,
         kOldAutoexec,
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"nor the old one: the complete new file waits for the next start",
         {{"rename C:\\AUTOEXEC.BA$", "access_denied"}, {"rename C:\\AUTOEXEC.OLD", "access_denied"}},
         1,
         std::nullopt,
         kOldAutoexec,
         kNewWithoutIntro,
         kNewAutoexec},
        {"the copy cannot be written: no introduction",
         {{"write C:\\AUTOEXEC.$$$", "disk_full x1"}},
         4,
         kNewPlain,
         kOldAutoexec,
         std::nullopt,
         std::nullopt},
        {"the copy cannot be renamed: it is written in place",
         {{"rename C:\\AUTOEXEC.$$$", "access_denied x1"}},
         4,
         kNewAutoexec,
         kOldAutoexec,
         kNewWithoutIntro,
         std::nullopt},
        {"the attributes cannot be set: the new file stays",
         {{"attrib C:\\AUTOEXEC.$$$", "access_denied"}},
         4,
         kNewAutoexec,
         kOldAutoexec,
         kNewWithoutIntro,
         std::nullopt},
        {"the file cannot be read at start-up: it is not overwritten",
         {{"read C:\\AUTOEXEC.BAT", "critical:11"}},
         1,
         kOldAutoexec,
         kOlderBackup,
         std::nullopt,
         std::nullopt},
        {"the file cannot be opened at start-up: it is not overwritten",
         {{"open C:\\AUTOEXEC.BAT", "sharing_violation"}},
         1,
         kOldAutoexec,
         kOlderBackup,
         std::nullopt,
         std::nullopt},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Machine machine;
        machine.install();
        machine.write_file("C:\\AUTOEXEC.BAT", kOldAutoexec);
        machine.write_file("C:\\AUTOEXEC.OLD", kOlderBackup);
        for (const auto& [where, result] : c.faults) machine.fault(where, result);
        const harness::Result r = machine.run_args(kDorvan, {"C:\\ORVALDOS", "!", "$"});
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.stdout_text, "");
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.BAT"), c.autoexec);
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.OLD"), c.backup);
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.$OV"), c.copy);
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.BA$"), c.waiting);
        EXPECT_FALSE(machine.exists("C:\\AUTOEXEC.$$$") && c.faults.size() == 1);
    }
}

TEST_F(DorvanInstall, AStaleCopyIsReplacedWhole) {
    m.write_file("C:\\AUTOEXEC.BAT", kOldAutoexec);
    m.write_file("C:\\AUTOEXEC.$OV", std::string(4000, 'x'));
    m.fault("delete C:\\AUTOEXEC.$OV", "access_denied");
    EXPECT_EQ(install().exit_code, 4);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kNewAutoexec);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"), kNewWithoutIntro);
}

TEST_F(DorvanInstall, AFullOrWriteProtectedDiskKeepsTheOldFile) {
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"free_clusters", "0"}, {"write_protect", "yes"}}) {
        SCOPED_TRACE(key);
        harness::Machine machine;
        machine.install();
        machine.write_file("C:\\AUTOEXEC.BAT", kOldAutoexec, 0x21);
        machine.set("drive C", key, value);
        const harness::Result r = machine.run_args(kDorvan, {"C:\\ORVALDOS", "!", "$"});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(machine.read_file("C:\\AUTOEXEC.BAT"), kOldAutoexec);
        EXPECT_EQ(machine.attributes("C:\\AUTOEXEC.BAT"), 0x21);
        EXPECT_FALSE(machine.exists("C:\\AUTOEXEC.$OV"));
    }
}

}  // namespace
