// fmtdisk as a user sees it: the warnings and the question in their colours, the
// refusals, the command it hands to the command interpreter and the exit code.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

const char* const kFmtdisk = "C:\\ORVALDOS\\FMTDISK.EXE";
const char* const kProbe = "C:\\TESTS\\TAILPROB.COM";

// fmtdisk's colours: error 14, key 11, name 2, number 13, text 9.
constexpr int kError = 0x0E, kKey = 0x0B, kName = 0x02, kNumber = 0x0D, kText = 0x09;

using harness::Piece;

// The question with fmtdisk's Yes/No prompt: frame in colour_key, letters in
// colour_number, the final "? " in the colour of "disk ".
std::vector<Piece> question(const std::string& drive, const std::string& density, bool system) {
    std::vector<Piece> pieces = {{"Ready to format the diskette in ", kError},
                                 {drive, kKey},
                                 {" as a ", kError},
                                 {density, kText},
                                 {" density ", kText}};
    if (system) pieces.insert(pieces.end(), {{"system", kName}, {" ", kError}});
    pieces.insert(pieces.end(), {{"disk ", kError},
                                 {"(", kKey},
                                 {"Y", kNumber},
                                 {"es/", kKey},
                                 {"N", kNumber},
                                 {"o)", kKey},
                                 {"? ", kError}});
    return pieces;
}

// A machine whose command interpreter is the recording probe, with a FORMAT.COM in
// C:\DOS to be found on PATH.
class Fmtdisk : public ::testing::Test {
protected:
    Fmtdisk() {
        m.install();
        m.install_program("TAILPROB.COM", kProbe);
        m.env("COMSPEC", kProbe);
        if (!m.exists("C:\\DOS\\FORMAT.COM")) m.write_file("C:\\DOS\\FORMAT.COM", "stand-in");
    }
    harness::Result run(const std::vector<std::string>& args, std::string_view keys = "") {
        return m.run_args(kFmtdisk, args, keys);
    }
    // The command tail the interpreter was given, if it ran.
    std::optional<std::string> tail() const { return m.read_file("C:\\TAIL.TXT"); }
    harness::Machine m;
};

TEST_F(Fmtdisk, SwitchesWarningsAndVersions) {
    const struct {
        const char* cmos;
        std::vector<std::string> args;
        int major, minor;
        const char* warning;  // nullptr: none
        const char* density;
        bool system;
        const char* command;
    } cases[] = {
        // 1.44 MB, low density, DOS 5.0.
        {"40", {"A:", "/L", "/X"}, 5, 0, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM A: /N:9 /T:80 /U"},
        // 720 KB asked for high density.
        {"30",
         {"A:", "/H", "/X"},
         5,
         0,
         "Sorry, but Drive A: can format LOW density disks only!",
         "LOW",
         false,
         "C:\\DOS\\FORMAT.COM A: /N:9 /T:80 /U"},
        // 1.2 MB asked for low density before DOS 3.30: no switches can say so.
        {"20",
         {"A:", "/L", "/X"},
         3,
         0,
         "Sorry, but Drive A: can format HIGH density disks only!",
         "HIGH",
         false,
         "C:\\DOS\\FORMAT.COM A:"},
        {"20", {"A:", "/L", "/X"}, 3, 30, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM A: /N:9 /T:40"},
        {"40", {"a:", "/X", "/X"}, 3, 30, nullptr, "HIGH", false, "C:\\DOS\\FORMAT.COM A: /N:18 /T:80"},
        {"40", {"A:", "/X", "/B"}, 6, 22, nullptr, "HIGH", true, "C:\\DOS\\FORMAT.COM A: /N:18 /T:80 /U /S"},
        {"10", {"A:", "/X", "/B"}, 4, 0, nullptr, "LOW", true, "C:\\DOS\\FORMAT.COM A: /N:9 /T:40 /S"},
        {"10",
         {"A:", "/H", "/b"},
         5,
         0,
         "Sorry, but Drive A: can format LOW density disks only!",
         "LOW",
         false,
         "C:\\DOS\\FORMAT.COM A: /N:9 /T:40 /U"},
        // A lower-case l asks for the drive's own density.
        {"40", {"A:", "/l", "/X"}, 5, 0, nullptr, "HIGH", false, "C:\\DOS\\FORMAT.COM A: /N:18 /T:80 /U"},
        {"04", {"b:", "/L", "/X"}, 5, 0, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM B: /N:9 /T:80 /U"},
        // Types beyond the table: 80 tracks of 9 sectors, low density on 40 tracks.
        {"70", {"A:", "/X", "/X"}, 5, 0, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM A: /N:9 /T:80 /U"},
        {"FF", {"A:", "/L", "/X"}, 5, 0, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM A: /N:9 /T:40 /U"},
        {"40", {"A:", "/H", "/X"}, 2, 11, nullptr, "HIGH", false, "C:\\DOS\\FORMAT.COM A:"},
        // Each CMOS type at its own density and at low density.
        {"20", {"A:", "/H", "/X"}, 5, 0, nullptr, "HIGH", false, "C:\\DOS\\FORMAT.COM A: /N:15 /T:80 /U"},
        {"10", {"A:", "/L", "/X"}, 5, 0, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM A: /N:9 /T:40 /U"},
        {"30", {"A:", "/L", "/X"}, 5, 0, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM A: /N:9 /T:80 /U"},
        {"50",
         {"A:", "/H", "/X"},
         5,
         0,
         "Sorry, but Drive A: can format LOW density disks only!",
         "LOW",
         false,
         "C:\\DOS\\FORMAT.COM A: /N:9 /T:80 /U"},
        // Just below 3.30: no switches, the warnings still given; 4.01 takes switches
        // but not /U.
        {"30",
         {"A:", "/H", "/B"},
         3,
         20,
         "Sorry, but Drive A: can format LOW density disks only!",
         "LOW",
         true,
         "C:\\DOS\\FORMAT.COM A: /S"},
        {"20",
         {"A:", "/L", "/B"},
         3,
         20,
         "Sorry, but Drive A: can format HIGH density disks only!",
         "HIGH",
         true,
         "C:\\DOS\\FORMAT.COM A: /S"},
        {"10", {"A:", "/L", "/X"}, 3, 20, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM A:"},
        {"20", {"A:", "/L", "/X"}, 4, 1, nullptr, "LOW", false, "C:\\DOS\\FORMAT.COM A: /N:9 /T:40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cmos) + " " + c.args[0] + " " + c.args[1] + " " + c.args[2] + " DOS " +
                     std::to_string(c.major) + "." + std::to_string(c.minor));
        harness::Machine fresh;
        fresh.install();
        fresh.install_program("TAILPROB.COM", kProbe);
        fresh.env("COMSPEC", kProbe);
        fresh.write_file("C:\\DOS\\FORMAT.COM", "stand-in");
        fresh.set("machine", "cmos_floppy", c.cmos);
        fresh.dos_version(c.major, c.minor);
        const harness::Result r = fresh.run_args(kFmtdisk, c.args, "Y");
        EXPECT_EQ(r.exit_code, 42);
        ASSERT_EQ(r.frames.size(), 1u);
        int row = 1;
        if (c.warning) harness::expect_row(r.frames[0], row++, {{c.warning, kNumber}});
        const std::string drive = c.args[0] == "b:" ? "B:" : "A:";
        harness::expect_row(r.frames[0], row, question(drive, c.density, c.system));
        EXPECT_EQ(fresh.read_file("C:\\TAIL.TXT"), std::string(" /C ") + c.command);
        // After Yes the question is gone and the screen below it blank, light grey.
        if (c.warning) harness::expect_row(r, 1, {{c.warning, kNumber}});
        EXPECT_EQ(r.row(row), "");
        EXPECT_EQ(r.attr(row, 1), 0x07);
    }
}

// Nothing after the drive letter of the drive argument reaches the command
// interpreter; the question still quotes the argument as given.
TEST_F(Fmtdisk, OnlyTheDriveLetterReachesTheCommand) {
    for (const char* drive : {"A:&DEL", "A:|ECHO", "A:>C:\\OUT.TXT", "A:/Q", "A"}) {
        SCOPED_TRACE(::testing::Message() << "drive " << drive);
        harness::Machine fresh;
        fresh.install();
        fresh.install_program("TAILPROB.COM", kProbe);
        fresh.env("COMSPEC", kProbe);
        fresh.write_file("C:\\DOS\\FORMAT.COM", "stand-in");
        const harness::Result r = fresh.run_args(kFmtdisk, {drive, "/X", "/X"}, "Y");
        EXPECT_EQ(r.exit_code, 42) << drive;
        ASSERT_EQ(r.frames.size(), 1u);
        harness::expect_row(r.frames[0], 1, question(drive, "HIGH", false));
        EXPECT_EQ(fresh.read_file("C:\\TAIL.TXT"), std::string(" /C C:\\DOS\\FORMAT.COM A: /N:18 /T:80 /U"))
            << drive;
    }
}

TEST_F(Fmtdisk, AnsweredNo) {
    m.set("machine", "cmos_floppy", "30");
    const harness::Result r = run({"A:", "/H", "/X"}, "x <Enter> n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.frames.size(), 3u);
    harness::expect_row(r, 1, {{"Sorry, but Drive A: can format LOW density disks only!", kNumber}});
    harness::expect_row(r, 2, {{"Aborting operation...", kError}});
    EXPECT_EQ(r.row(3), "");
    EXPECT_FALSE(tail());
}

TEST_F(Fmtdisk, Refusals) {
    m.set("machine", "cmos_floppy", "40");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "Illegal arguments specified."},
        {{"A:", "/L"}, "Illegal arguments specified."},
        {{"A:", "/L", "/B", "$"}, "Illegal arguments specified."},
        {{"C:", "/L", "/X"}, "For your safety, only drive A: or B: may be specified."},
        {{"c:", "/L", "/X"}, "For your safety, only drive A: or B: may be specified."},
        {{":A", "/L", "/X"}, "For your safety, only drive A: or B: may be specified."},
        {{"b:", "/L", "/X"}, "Drive B: is not present."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        harness::Machine fresh;
        fresh.install();
        fresh.install_program("TAILPROB.COM", kProbe);
        fresh.env("COMSPEC", kProbe);
        fresh.write_file("C:\\DOS\\FORMAT.COM", "stand-in");
        const harness::Result r = fresh.run_args(kFmtdisk, c.args);
        EXPECT_EQ(r.exit_code, 1) << c.message;
        EXPECT_TRUE(r.frames.empty()) << c.message;
        harness::expect_row(r, 1, {{c.message, kError}});
        EXPECT_EQ(r.row(2), "");
        EXPECT_FALSE(fresh.read_file("C:\\TAIL.TXT"));
    }
}

TEST_F(Fmtdisk, FormatNotOnPath) {
    m.env("PATH", "C:\\NOWHERE;;C:\\UTIL");
    m.make_dir("C:\\UTIL");
    const harness::Result r = run({"A:", "/L", "/X"}, "Y");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(r.frames.empty());
    harness::expect_row(r, 1, {{"Your DOS's FORMAT.COM was not found.  This file", kError}});
    harness::expect_row(r, 2, {{"MUST be in a directory listed in your path statement.", kError}});
    harness::expect_row(r, 3, {{"Please correct the problem and then try again.", kError}});
    EXPECT_EQ(r.row(4), "");
    EXPECT_FALSE(tail());
}

TEST_F(Fmtdisk, FormatSearchOrder) {
    m.write_file("C:\\UTIL\\FORMAT.COM", "stand-in");
    m.make_dir("C:\\EMPTY\\FORMAT.COM");  // a directory of that name is not the program
    m.env("PATH", "C:\\EMPTY;c:\\util\\;C:\\DOS");
    run({"A:", "/L", "/X"}, "Y");
    EXPECT_EQ(tail(), std::string(" /C C:\\UTIL\\FORMAT.COM A: /N:9 /T:80 /U"));

    m.write_file("C:\\WORK\\FORMAT.COM", "stand-in");
    m.set_current("C:\\WORK");
    run({"A:", "/L", "/X"}, "Y");
    EXPECT_EQ(tail(), std::string(" /C C:\\WORK\\FORMAT.COM A: /N:9 /T:80 /U"));
}

// fmtdisk leaves disk errors to DOS: a diskette drive without a diskette on PATH brings
// up DOS's own question while FORMAT.COM is looked for, and after Fail the search goes
// on to the next directory.
TEST_F(Fmtdisk, DriveNotReadyOnPathAsksThroughDos) {
    m.set("drive A", "media", "absent");
    m.env("PATH", "A:\\;C:\\DOS");
    const harness::Result r = run({"A:", "/L", "/X"}, "F Y");
    EXPECT_EQ(r.exit_code, 42);
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].row(2), "Abort, Retry, Fail?");
    harness::expect_row(r.frames[1], 3, question("A:", "LOW", false));
    EXPECT_EQ(tail(), std::string(" /C C:\\DOS\\FORMAT.COM A: /N:9 /T:80 /U"));
}

TEST_F(Fmtdisk, InterpreterThatCannotStart) {
    // COMSPEC not set, naming no file, and naming a file that is no program.
    for (const char* comspec : {"", "C:\\MISSING.COM", "C:\\DOS\\FORMAT.COM"}) {
        SCOPED_TRACE(comspec);
        harness::Machine fresh;
        fresh.install();
        fresh.write_file("C:\\DOS\\FORMAT.COM", "stand-in");
        fresh.env("COMSPEC", comspec);
        const harness::Result r = fresh.run_args(kFmtdisk, {"A:", "/L", "/X"}, "Y");
        EXPECT_EQ(r.exit_code, 255) << comspec;  // -1 as a DOS exit code
        EXPECT_EQ(r.outcome, "exited");
        // Said in one line, in the error colour, where the question stood.
        EXPECT_EQ(r.text(), "The command interpreter could not be started.") << comspec;
        EXPECT_EQ(r.attr(1, 1), kError) << comspec;
    }
}

TEST_F(Fmtdisk, MonochromeQuestion) {
    m.mono();
    const harness::Result r = run({"A:", "/X", "/B"}, "N");
    ASSERT_EQ(r.frames.size(), 1u);
    harness::expect_row(r.frames[0], 1,
                        {{"Ready to format the diskette in ", 0x0F},
                         {"A:", 0x07},
                         {" as a ", 0x0F},
                         {"HIGH", 0x07},
                         {" density ", 0x07},
                         {"system", 0x09},
                         {" ", 0x0F},
                         {"disk ", 0x0F},
                         {"(", 0x07},
                         {"Y", 0x0F},
                         {"es/", 0x07},
                         {"N", 0x0F},
                         {"o)", 0x07},
                         {"? ", 0x0F}});
}

}  // namespace

// The whole road: fmtdisk, COMSPEC (the COMMAND.COM stand-in), FORMAT.COM from PATH;
// the diskette ends up empty and FORMAT's result is fmtdisk's exit code.
TEST(FmtdiskThroughComspec, ConfirmedFormatEmptiesTheDiskette) {
    harness::Machine m;
    m.install();
    m.write_file("A:\\OLD.TXT", "old");
    m.write_file("A:\\WORK\\NOTE.TXT", "note", 0x21);
    const harness::Result r = m.run_args(kFmtdisk, {"a:", "/L", "/X"}, "Y <Enter>");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.frames.size(), 2u);
    harness::expect_row(r.frames[0], 1, question("A:", "LOW", false));
    // FORMAT.COM asks for the diskette below where the question stood.
    EXPECT_EQ(r.frames[1].row(1), "Put the diskette to format into drive A:");
    EXPECT_EQ(r.row(4), "Formatting 80 tracks, 9 sectors per track...");
    EXPECT_EQ(r.row(7), "     730,112 bytes in all");
    EXPECT_TRUE(m.tree('A').empty());
}

TEST(FmtdiskThroughComspec, FormatStoppedGivesItsExitCode) {
    harness::Machine m;
    m.install();
    m.write_file("A:\\OLD.TXT", "old");
    const harness::Result r = m.run_args(kFmtdisk, {"A:", "/X", "/B"}, "y <Esc>");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(m.tree('A'), std::vector<std::string>{"OLD.TXT"});
}

// A question made long by its drive text wraps to a second row; No wipes both rows.
TEST_F(Fmtdisk, AWrappedQuestionIsWipedWhole) {
    const std::string drive = "A:" + std::string(20, 'X');
    const harness::Result r = run({drive, "/L", "/X"}, "N");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].raw_row(1) + r.frames[0].row(2),
              "Ready to format the diskette in " + drive + " as a LOW density disk (Yes/No)?");
    EXPECT_EQ(r.text(), "Aborting operation...");
    EXPECT_EQ(r.exit_code, 1);
}

// DOS's own Abort, Retry, Fail question takes no notice of a break: it waits on for its
// answer.
TEST_F(Fmtdisk, ABreakAtDossOwnQuestionNeverHangs) {
    m.set("drive A", "media", "absent");
    m.env("PATH", "A:\\;C:\\DOS");
    harness::RunOptions options;
    options.timeout_s = 10;
    const harness::Result r = m.run_args(kFmtdisk, {"A:", "/L", "/X"}, "<Ctrl-Break> F N", options);
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[0].row(2), "Abort, Retry, Fail?");
    harness::expect_same_frame(r.frames[1], r.frames[0]);
    EXPECT_EQ(r.exit_code, 1);
}
