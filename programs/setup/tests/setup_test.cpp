// SETUP as a user sees it: the scene, the menus, the questions and every window in
// their places and colours; the drives it offers; what the installation leaves on the
// disk; and each way it stops with its error window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/setup/tests/diskette.h"
#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::cells;
using harness::expect_attrs;
using harness::expect_pieces;
using harness::Frame;
using harness::Piece;
using harness::repeat;
using harness::Result;
using setup_test::DisketteSpec;
using setup_test::make_diskette;

const char* const kSetup = "A:\\SETUP.EXE";
// Main menu: Begin; welcome: Enter (Y); drive menu: Enter (the suggested drive).
const std::string kToTheCopy = "B <Enter> <Enter>";

const std::string kPatternRow = repeat("═╬", 40);

// The rows of the end window (screen rows 11 to 15) with its message.
void expect_end_window(const Frame& f, const std::string& message) {
    const int width = 69;
    const int at = (width - static_cast<int>(message.size())) / 2;
    EXPECT_EQ(f.raw_row(13).substr(0, 0), "");
    expect_pieces(f, 13, 7 + at, {{message, 0x6F}});
    expect_pieces(f, 15, 31, {{" Press any key to exit ", 0xEA}});
    EXPECT_EQ(f.attr(13, 7), 0x6F);
    EXPECT_FALSE(f.cursor.visible);  // no cursor blinks after the message
}

// The error window (screen rows 11 to 17) with the two lines of an error.
void expect_error_window(const Frame& f, const std::string& first, const std::string& second) {
    expect_pieces(f, 11, 8, {{"[ Error Encountered ]", 0x1A}});
    expect_pieces(f, 13, 7, {{first, 0x1F}});
    if (!second.empty()) expect_pieces(f, 14, 7, {{second, 0x1F}});
    expect_pieces(f, 15, 7, {{"    See documentation or contact technical support for assistance.", 0x13}});
    expect_pieces(f, 17, 31, {{" Press any key to exit ", 0x9A}});
    EXPECT_EQ(f.attr(11, 6), 0x14);
}

// A machine with the command interpreter and a start-up file on C:.
void prepare_drive_c(harness::Machine& m) {
    m.write_file("C:\\COMMAND.COM", "");
    m.install_program("COMMAND.COM", "C:\\COMMAND.COM");
    m.write_file("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
}

class Setup : public ::testing::Test {
protected:
    Setup() { prepare_drive_c(m); }
    Result setup(std::string_view keys, const std::vector<std::string>& args = {}) {
        return m.run_args(kSetup, args, keys);
    }
    harness::Machine m;
};

TEST_F(Setup, SceneAndMainMenu) {
    make_diskette(m);
    const Result r = setup("<Esc> x");
    ASSERT_GE(r.frames.size(), 1u);
    const Frame& f = r.frames[0];
    // Background and status bar.
    EXPECT_EQ(f.row(1), kPatternRow);
    expect_attrs(f, 1, 1, 80, 0x2A);
    EXPECT_EQ(f.row(24), kPatternRow);
    expect_attrs(f, 24, 1, 80, 0x17);
    harness::expect_row(f, 25,
                        {{std::string(22, ' '), 0x17},
                         {" Orvale DOS Hard Disk Installation ", 0x1F},
                         {std::string(23, ' '), 0x17}});
    // The banner after its rise, with its shadow.
    EXPECT_EQ(f.row(2).substr(0, 12 * 3), repeat("═╬", 6));
    expect_pieces(f, 3, 30, {{"Welcome to Orvale DOS", 0x5F}});
    expect_pieces(f, 4, 32, {{"(DEMO Release 1.1)", 0x5F}});
    EXPECT_EQ(f.attr(3, 13), 0x5C);  // border
    EXPECT_EQ(f.attr(3, 14), 0x5C);  // interior
    EXPECT_EQ(f.attr(3, 69), 0x07);  // shadow: the characters stay
    EXPECT_EQ(f.attr(7, 15), 0x07);
    EXPECT_EQ(f.attr(7, 14), 0x2A);
    // The main menu: the bar on the first item.
    expect_pieces(f, 11, 35, {{"[ Main Menu ]", 0x1E}});
    EXPECT_EQ(cells(f, 11, 28, 1), "┌");
    expect_pieces(f, 13, 29, {{"   Begin Installation    ", 0x71}});
    expect_pieces(f, 14, 29, {{"   ", 0x19}, {"A", 0x1F}, {"bort Installation", 0x1B}, {"    ", 0x19}});
    EXPECT_FALSE(f.cursor.visible);
    // Esc: end message 0.
    ASSERT_EQ(r.frames.size(), 2u);
    expect_end_window(r.frames[1], "Orvale DOS DEMO cannot be used until fully installed!");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.text(), "");  // the screen as it was
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(r.cursor.row, 1);
}

TEST_F(Setup, MenuMovesAndLetters) {
    make_diskette(m);
    const Result down = setup("<Down> <Esc> x");
    ASSERT_EQ(down.frames.size(), 3u);
    expect_pieces(down.frames[1], 13, 29, {{"   ", 0x19}, {"B", 0x1F}, {"egin Installation", 0x1B}});
    expect_pieces(down.frames[1], 14, 29, {{"   Abort Installation    ", 0x71}});
    for (const char* keys : {"A x", "a x", "<Down> <Enter> x"}) {
        SCOPED_TRACE(keys);
        const Result r = setup(keys);
        ASSERT_GE(r.frames.size(), 1u) << keys;
        expect_end_window(r.frames.back(), "Orvale DOS DEMO cannot be used until fully installed!");
        EXPECT_EQ(r.exit_code, 0) << keys;
        EXPECT_FALSE(m.exists("C:\\ORVALDOS")) << keys;
    }
}

TEST_F(Setup, Welcome) {
    make_diskette(m);
    const Result r = setup("b n x");
    ASSERT_EQ(r.frames.size(), 3u);
    const Frame& f = r.frames[1];
    expect_pieces(f, 7, 6, {{"[ Welcome to Orvale DOS ]", 0x4B}});
    expect_pieces(
        f, 9, 5,
        {{"      Thank you for trying this DEMO version of ", 0x4F}, {"Orvale DOS", 0x49}, {", the", 0x4F}});
    expect_pieces(f, 10, 5,
                  {{" ", 0x4F},
                   {"natural language", 0x4A},
                   {" alternative to DOS commands.  With ", 0x4F},
                   {"Orvale DOS", 0x49},
                   {",", 0x4F}});
    expect_pieces(f, 11, 5,
                  {{" you simply type in your DOS-like requests using ", 0x4F},
                   {"ordinary ENGLISH", 0x4A},
                   {" - no", 0x4F}});
    expect_pieces(f, 12, 5,
                  {{" more worrying about inflexible DOS syntax!  ", 0x4F},
                   {"Orvale DOS", 0x49},
                   {" is actually", 0x4F}});
    expect_pieces(f, 13, 5,
                  {{" an artificially intelligent ", 0x4F},
                   {"natural language processor", 0x4A},
                   {" specifically", 0x4F}});
    expect_pieces(f, 14, 5, {{" designed to understand ordinary English words and phrases.", 0x4F}});
    EXPECT_EQ(f.row(15), "═╬═│" + std::string(73, ' ') + "│═╬");
    expect_pieces(f, 16, 5,
                  {{"      To get started with ", 0x4F},
                   {"Orvale DOS", 0x49},
                   {", simply type ", 0x4F},
                   {"$ ", 0x4E},
                   {"<ENTER>", 0x4C},
                   {" anytime", 0x4F}});
    expect_pieces(f, 17, 5, {{" after you've completed this installation.  You'll then get", 0x4F}});
    expect_pieces(
        f, 18, 5,
        {{" more info and tips on how to use ", 0x4F}, {"Orvale DOS", 0x49}, {" and all the", 0x4F}});
    expect_pieces(f, 19, 5,
                  {{" details on the many powerful features available for you to try in this", 0x4F}});
    expect_pieces(
        f, 20, 5,
        {{" DEMO version.  ", 0x4F}, {"It's about time something intelligent happened to DOS!", 0x4D}});
    expect_pieces(f, 22, 17, {{"Are you ready to continue with the installation? ", 0x4E}, {"Y", 0x4B}});
    EXPECT_TRUE(f.cursor.visible);
    EXPECT_EQ(f.cursor.row, 22);
    EXPECT_EQ(f.cursor.column, 66);
    // N ends with end message 0, the answer shown.
    EXPECT_EQ(cells(r.frames[2], 22, 66, 1), "N");
    expect_end_window(r.frames[2], "Orvale DOS DEMO cannot be used until fully installed!");
    EXPECT_EQ(r.exit_code, 0);
    for (const char* keys : {"b <Esc> x", "b x q <Esc> x"}) {
        SCOPED_TRACE(keys);
        const Result other = setup(keys);
        expect_end_window(other.frames.back(), "Orvale DOS DEMO cannot be used until fully installed!");
        EXPECT_FALSE(m.exists("C:\\ORVALDOS")) << keys;
    }
}

// Free space of a drive in bytes: clusters of 512 bytes.
void free_bytes(harness::Machine& m, char drive, int clusters) {
    if (drive != 'C') m.add_drive(drive);
    const std::string section = std::string("drive ") + drive;
    m.set(section, "bytes_per_sector", "512");
    m.set(section, "sectors_per_cluster", "1");
    m.set(section, "total_clusters", "65000");
    m.set(section, "free_clusters", std::to_string(clusters));
}

struct DriveCase {
    const char* name;
    std::vector<std::pair<char, int>> free_clusters;  // 512-byte clusters
    std::vector<std::string> entries;  // the drive menu
    int bar;  // entry under the bar
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class SetupDrives : public Setup, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(SetupDrives, OffersTheDrivesWithMoreThan400000FreeBytes) {
    make_diskette(m);
    for (auto [drive, clusters] : GetParam().free_clusters) free_bytes(m, drive, clusters);
    const Result r = setup("b y <Esc> x");
    ASSERT_EQ(r.frames.size(), 4u);
    const Frame& f = r.frames[2];
    const auto& entries = GetParam().entries;
    const int k = static_cast<int>(entries.size());
    EXPECT_NE(f.row(6).find("┌[ Select Drive ]┐"), std::string::npos) << f.row(6);
    for (int i = 0; i < k; i++) {
        const std::string text =
            entries[static_cast<size_t>(i)] + std::string(16 - entries[static_cast<size_t>(i)].size(), ' ');
        if (i == GetParam().bar) {
            expect_pieces(f, 7 + i, 21, {{text, 0x71}});
        } else {
            expect_pieces(f, 7 + i, 21,
                          {{" ", 0x6F},
                           {text.substr(1, 1), 0x6B},
                           {text.substr(2, entries[static_cast<size_t>(i)].size() - 2), 0x6F}});
        }
    }
    EXPECT_NE(f.row(7 + k).find("└────────────────┘"), std::string::npos) << f.row(7 + k);
    expect_end_window(r.frames[3], "Orvale DOS DEMO cannot be used until fully installed!");
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupDrives,
                         ::testing::Values(DriveCase{"one_drive", {{'C', 2000}}, {" C: - SUGGESTED"}, 0},
                                           DriveCase{"exactly_400000_is_not_enough",
                                                     {{'C', 2000}, {'D', 781}, {'E', 782}},
                                                     {" C: - SUGGESTED", " E:"},
                                                     0},
                                           DriveCase{"the_most_free_space_is_suggested",
                                                     {{'C', 1000}, {'D', 5000}, {'E', 3000}},
                                                     {" C:", " D: - SUGGESTED", " E:"},
                                                     1},
                                           DriveCase{"a_tie_goes_to_the_first",
                                                     {{'C', 800}, {'D', 4000}, {'E', 4000}},
                                                     {" C:", " D: - SUGGESTED", " E:"},
                                                     1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Setup, ADriveThatIsNotReadyDropsOut) {
    make_diskette(m);
    free_bytes(m, 'D', 9000);
    m.set("drive D", "kind", "diskette");
    m.set("drive D", "media", "absent");
    const Result r = setup("b y <Esc> x");
    ASSERT_EQ(r.frames.size(), 4u);
    EXPECT_NE(r.frames[2].row(7).find(" C: - SUGGESTED"), std::string::npos);
    EXPECT_NE(r.frames[2].row(8).find("└"), std::string::npos);
}

TEST_F(Setup, NoDriveWithEnoughSpace) {
    make_diskette(m);
    free_bytes(m, 'C', 781);
    const Result r = setup("b y x");
    ASSERT_EQ(r.frames.size(), 3u);
    expect_error_window(r.frames[2], "             No drives were located with sufficient space.",
                        "            Please free space before trying install again.");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.text(), "");
    EXPECT_FALSE(m.exists("C:\\ORVALDOS"));
}

TEST_F(Setup, InstallsAndLeavesTheRebootForLater) {
    make_diskette(m);
    const Result r = setup(kToTheCopy + " <Enter> x");
    ASSERT_EQ(r.frames.size(), 5u);
    // The reboot question.
    const Frame& q = r.frames[3];
    expect_pieces(q, 9, 21, {{"[ Authorize Reboot ]", 0x1B}});
    expect_pieces(q, 11, 20, {{"   Your PATH statement has been revised.", 0x1F}});
    expect_pieces(q, 12, 20, {{"       Reboot now to activate it? ", 0x1F}, {"N", 0x1E}});
    EXPECT_TRUE(q.cursor.visible);
    EXPECT_EQ(q.cursor.row, 12);
    EXPECT_EQ(q.cursor.column, 54);
    expect_end_window(r.frames[4], "Before using Orvale DOS, you must REBOOT to activate new PATH.");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.beeps, 0);

    // The archives, one after the other, from the diskette into C:\ORVALDOS.
    std::vector<std::string> tails;
    for (const auto& p : r.programs)
        if (p.path == "A:\\$TOBRIN$.EXE") tails.push_back(p.tail);
    ASSERT_EQ(tails.size(), 11u);
    EXPECT_EQ(tails[0], " &S A:\\OV-HELP.INS @C:\\ORVALDOS");
    EXPECT_EQ(tails[1], " &S A:\\OV-DATA.INS @C:\\ORVALDOS");
    EXPECT_EQ(tails[2], " &S A:\\OVPROG01.INS @C:\\ORVALDOS");
    EXPECT_EQ(tails[10], " &S A:\\OVPROG09.INS @C:\\ORVALDOS");
    ASSERT_FALSE(r.programs.empty());
    EXPECT_EQ(r.programs.back().path, "C:\\ORVALDOS\\$DORVAN$.EXE");
    EXPECT_EQ(r.programs.back().tail, " C:\\ORVALDOS ! $");
    EXPECT_EQ(r.programs.back().exit_code, 4);

    for (int n = 1; n <= 9; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "C:\\ORVALDOS\\PROG%02d.TXT", n);
        EXPECT_EQ(m.read_file(name), setup_test::program_text(n)) << name;
    }
    EXPECT_EQ(m.read_file("C:\\ORVALDOS\\LEXICON.DTA"), "new lexicon\r\n");
    EXPECT_FALSE(m.exists("C:\\ORVALDOS\\LEXICON.DAT"));
    EXPECT_EQ(m.read_file("C:\\ORVALDOS\\HISTORY.DTA"), "list files\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.OLD"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n"
              "REM    Orvale DOS has been added to your path\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"),
              "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\nREM    Orvale DOS has been added to your path\r\n");
}

TEST_F(Setup, TheInstallingAndCompleteWindows) {
    make_diskette(m);
    // A key typed while the archives are unpacked is thrown away before the question.
    harness::RunOptions options;
    options.during.push_back({400, "q"});
    const Result r = m.run_args(kSetup, {}, kToTheCopy + " <Esc> x", options);
    ASSERT_EQ(r.frames.size(), 5u);
    expect_end_window(r.frames[4], "Before using Orvale DOS, you must REBOOT to activate new PATH.");
}

TEST_F(Setup, TheInstallingWindowAndAnExtractorThatWritesNothing) {
    // The extractor here is COMMAND.COM: it waits at its prompt (below the window), so
    // the installing window can be seen; EXIT ends it with 0, and since it wrote none
    // of the archive's members the copy stops with error 3 all the same.
    make_diskette(m, {.extractor = false});
    m.install_program("COMMAND.COM", "A:\\$TOBRIN$.EXE");
    const Result r = setup(kToTheCopy + " \"EXIT\" <Enter> x");
    ASSERT_GE(r.frames.size(), 4u);
    const Frame& f = r.frames[3];
    EXPECT_EQ(cells(f, 12, 17, 1), "┌");
    EXPECT_EQ(f.attr(12, 17), 0x14);
    expect_pieces(f, 12, 19, {{"[ Installing Files ]", 0x1B}});
    expect_pieces(f, 14, 18,
                  {{"      ", 0x1F}, {"Please wait while Orvale DOS DEMO", 0x1E}, {"       ", 0x1F}});
    expect_pieces(f, 15, 27, {{"is installed in C:\\ORVALDOS", 0x1E}});
    expect_pieces(f, 16, 29, {{"Installing Help Files...", 0x1B}});
    expect_pieces(f, 17, 36, {{"Working...", 0x9B}});
    EXPECT_EQ(r.programs[1].path, "A:\\$TOBRIN$.EXE");
    EXPECT_EQ(r.programs[1].exit_code, 0);
    expect_error_window(r.frames.back(), "                  Problem encountered copying files.",
                        "            Please check that target drive has space free.");
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(Setup, TheCompleteWindowWhileThePathEditorRuns) {
    // $DORVAN$ here is COMMAND.COM: it waits at its prompt (written where the cursor
    // was, row 14 column 1), so the complete window can be seen; EXIT ends it with 0,
    // which is neither 3 nor 4: error 4.
    make_diskette(m, {.shell_as_path_editor = true});
    const Result r = setup(kToTheCopy + " \"EXIT\" <Enter> x");
    ASSERT_GE(r.frames.size(), 4u);
    const Frame& f = r.frames[3];
    EXPECT_EQ(cells(f, 12, 26, 31), "┌" + repeat("─", 29) + "┐");
    expect_attrs(f, 12, 26, 56, 0x4E);
    EXPECT_EQ(cells(f, 13, 26, 1) + cells(f, 13, 56, 1), "││");
    expect_attrs(f, 13, 26, 26, 0x4E);
    expect_pieces(f, 13, 27, {{"   ", 0x4F}, {"Installation complete!", 0x4E}, {"    ", 0x4F}});
    expect_attrs(f, 13, 56, 56, 0x4E);
    EXPECT_EQ(cells(f, 14, 26, 31), "└" + repeat("─", 29) + "┘");
    expect_attrs(f, 13, 57, 58, 0x07);  // shadow
    expect_attrs(f, 15, 28, 58, 0x07);
    EXPECT_EQ(f.row(11), kPatternRow);  // the installing window is closed
    ASSERT_FALSE(r.programs.empty());
    EXPECT_EQ(r.programs.back().path, "C:\\ORVALDOS\\$DORVAN$.EXE");
    EXPECT_EQ(r.programs.back().tail, " C:\\ORVALDOS ! $");
    EXPECT_EQ(r.programs.back().exit_code, 0);
    expect_error_window(r.frames.back(), "             Problem encountered modifying PATH statement.",
                        "          Please add target directory to your PATH statement.");
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(Setup, ADriveMenuThatDoesNotFitTheScreenIsError1) {
    // Nineteen drives with room, C: to U:, need the drive menu down to row 25.
    make_diskette(m);
    m.set("machine", "lastdrive", "Z");
    for (char drive = 'C'; drive <= 'U'; drive++) free_bytes(m, drive, 2000);
    const Result r = setup("b y x");
    ASSERT_EQ(r.frames.size(), 3u);
    const Frame& f = r.frames[2];
    expect_error_window(f, "               Error #1 - Problem opening text windows.", "");
    EXPECT_EQ(f.row(14), "═╬═╬═│" + std::string(69, ' ') + "│═╬═╬");  // the line ends
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.text(), "");
}

TEST_F(Setup, RebootsWarmAfterTheDisketteReminder) {
    make_diskette(m);
    const Result r = setup(kToTheCopy + " y y x");
    ASSERT_EQ(r.frames.size(), 6u);
    const Frame& verify = r.frames[4];
    expect_pieces(verify, 9, 21, {{"[ Verify Reboot ]", 0x1F}});
    expect_pieces(verify, 11, 20, {{" ", 0x1F}, {"    ANY WORK NOT SAVED WILL BE LOST!   ", 0x9E}});
    expect_pieces(verify, 12, 20, {{" ARE YOU CERTAIN IT IS O.K. TO PROCEED? ", 0x1E}, {"N", 0x1F}});
    EXPECT_EQ(verify.cursor.column, 60);
    const Frame& reminder = r.frames[5];
    expect_pieces(reminder, 9, 21, {{"[ Prepare To Reboot ]", 0x1F}});
    expect_pieces(reminder, 11, 22, {{"If you have not done so, please remove", 0x1B}});
    expect_pieces(reminder, 12, 20, {{"     the Demo Disk from Drive A: now.    ", 0x1B}});
    expect_pieces(reminder, 14, 29, {{" Press any key when ready ", 0x9E}});
    EXPECT_FALSE(reminder.cursor.visible);
    EXPECT_EQ(r.outcome, "rebooted-warm");
    ASSERT_FALSE(r.programs.empty());
    EXPECT_EQ(r.programs.back().path, "C:\\ORVALDOS\\$REBOOT$.EXE");
    EXPECT_EQ(r.programs.back().tail, " *W");
    EXPECT_EQ(r.programs.back().how, "in-place");
    EXPECT_EQ(r.reset_flag, 0x1234);
}

TEST_F(Setup, FromAHardDiskDirectoryNoReminder) {
    DisketteSpec spec;
    spec.dir = "C:\\DISK";
    make_diskette(m, spec);
    const Result r = m.run_args("C:\\DISK\\SETUP.EXE", {}, kToTheCopy + " y y");
    EXPECT_EQ(r.frames.size(), 5u);
    EXPECT_EQ(r.outcome, "rebooted-warm");
    EXPECT_EQ(m.read_file("C:\\ORVALDOS\\PROG09.TXT"), setup_test::program_text(9));
}

TEST_F(Setup, AnswersToTheSecondRebootQuestion) {
    make_diskette(m);
    for (const char* answer : {"n", "<Enter>", "<Esc>"}) {
        SCOPED_TRACE(answer);
        m.write_file("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
        const Result r = setup(kToTheCopy + " y " + answer + " x");
        EXPECT_EQ(r.outcome, "exited") << answer;
        expect_end_window(r.frames.back(), "Before using Orvale DOS, you must REBOOT to activate new PATH.");
    }
}

TEST_F(Setup, AlreadyInThePath) {
    make_diskette(m);
    m.write_file("C:\\AUTOEXEC.BAT", "PATH C:\\ORVALDOS;C:\\DOS\r\n");
    const Result r = setup(kToTheCopy + " x");
    ASSERT_EQ(r.frames.size(), 4u);
    expect_end_window(r.frames[3], "The Orvale DOS DEMO has been installed!");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.programs.back().exit_code, 3);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "PATH C:\\ORVALDOS;C:\\DOS\r\n");
}

// Errors after the drive is chosen, each from what the machine holds.
struct LaterError {
    const char* name;
    void (*prepare)(harness::Machine&);
    const char* first;
    const char* second;
};

void PrintTo(const LaterError& c, std::ostream* os) { *os << c.name; }

class SetupLaterErrors : public Setup, public ::testing::WithParamInterface<LaterError> {};

TEST_P(SetupLaterErrors, ShowTheErrorWindow) {
    make_diskette(m);
    GetParam().prepare(m);
    const Result r = setup(kToTheCopy + " x");
    ASSERT_EQ(r.frames.size(), 4u);
    expect_error_window(r.frames[3], GetParam().first, GetParam().second);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupLaterErrors,
    ::testing::Values(
        // $DORVAN$ cannot find AUTOEXEC.BAT without COMSPEC: exit code 1.
        LaterError{"path_editor_failing", [](harness::Machine& m) { m.env("COMSPEC", ""); },
                   "             Problem encountered modifying PATH statement.",
                   "          Please add target directory to your PATH statement."},
        LaterError{"a_target_that_is_a_file",
                   [](harness::Machine& m) { m.write_file("C:\\ORVALDOS", "a file, not a directory"); },
                   "            Problem encountered creating target directory.",
                   "           Please reinstall to a different target drive."}),
    [](const auto& info) { return std::string(info.param.name); });

int extractor_runs(const Result& r) {
    int runs = 0;
    for (const auto& p : r.programs) runs += p.path == "A:\\$TOBRIN$.EXE";
    return runs;
}

// A configured directory keeps the user's CONFIG.DTA and HISTORY.DTA and nothing else:
// the first program archive, which it skips, is unpacked again when one of its members
// is not as the archive holds it (cut short, changed, missing), and left alone when all
// are intact.
TEST_F(Setup, InstallingAgainIntoAConfiguredDirectory) {
    make_diskette(m);
    struct Case {
        const char* name;
        const char* prog01;  // what PROG01.TXT holds before, or nullptr for none
        int runs;
    };
    const std::string intact = setup_test::program_text(1);
    for (const Case& c : {Case{"cut short", "program arch", 11}, Case{"changed", "program archive 7\r\n", 11},
                          Case{"missing", nullptr, 11}, Case{"intact", intact.c_str(), 10}}) {
        prepare_drive_c(m);
        m.write_file("C:\\ORVALDOS\\CONFIG.DTA", "the user's settings\r\n");
        m.write_file("C:\\ORVALDOS\\HISTORY.DTA", "the user's requests\r\n");
        m.write_file("C:\\ORVALDOS\\LEXICON.DTA", "old lexicon\r\n");
        m.write_file("C:\\ORVALDOS\\PROG02.TXT", "old\r\n");
        if (c.prog01)
            m.write_file("C:\\ORVALDOS\\PROG01.TXT", c.prog01);
        else if (m.exists("C:\\ORVALDOS\\PROG01.TXT"))
            m.write_file("C:\\ORVALDOS\\PROG01.TXT", "");
        const Result r = setup(kToTheCopy + " <Enter> x");
        EXPECT_EQ(r.exit_code, 0) << c.name;
        EXPECT_EQ(r.beeps, 2) << c.name;
        expect_end_window(r.frames.back(), "Before using Orvale DOS, you must REBOOT to activate new PATH.");
        EXPECT_EQ(m.read_file("C:\\ORVALDOS\\PROG01.TXT"), intact) << c.name;
        EXPECT_EQ(m.read_file("C:\\ORVALDOS\\PROG02.TXT"), setup_test::program_text(2)) << c.name;
        EXPECT_EQ(m.read_file("C:\\ORVALDOS\\LEXICON.DTA"), "new lexicon\r\n") << c.name;
        EXPECT_EQ(m.read_file("C:\\ORVALDOS\\CONFIG.DTA"), "the user's settings\r\n") << c.name;
        EXPECT_EQ(m.read_file("C:\\ORVALDOS\\HISTORY.DTA"), "the user's requests\r\n") << c.name;
        EXPECT_EQ(extractor_runs(r), c.runs) << c.name;
        // OV-DATA.INS is unpacked without the user's files.
        ASSERT_GE(r.programs.size(), 3u);
        EXPECT_EQ(r.programs[2].tail, " &S A:\\OV-DATA.INS LEXICON.DAT @C:\\ORVALDOS") << c.name;
    }
}

// An empty CONFIG.DTA is what a copy broken off between making the file and writing it
// leaves: it is unpacked again, and the directory is not taken for a configured one.
TEST_F(Setup, AnEmptyConfigurationIsUnpackedAgain) {
    make_diskette(m);
    m.write_file("C:\\ORVALDOS\\CONFIG.DTA", "");
    m.write_file("C:\\ORVALDOS\\PROG01.TXT", setup_test::program_text(1));
    const Result r = setup(kToTheCopy + " <Enter> x");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.read_file("C:\\ORVALDOS\\CONFIG.DTA"), "configuration\r\n");
    EXPECT_EQ(extractor_runs(r), 11);
}

TEST_F(Setup, InstallingAgainIntoAnExistingDirectory) {
    make_diskette(m);
    m.write_file("C:\\ORVALDOS\\PROG01.TXT", "old\r\n");
    const Result r = setup(kToTheCopy + " <Enter> x");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.beeps, 2);
    EXPECT_EQ(m.read_file("C:\\ORVALDOS\\PROG01.TXT"), setup_test::program_text(1));
}

TEST_F(Setup, ALexiconThatCannotBePutInPlaceBeeps) {
    DisketteSpec spec;
    spec.lexicon = false;
    make_diskette(m, spec);
    m.write_file("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    const Result r = setup(kToTheCopy + " <Enter> x");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.beeps, 2);
    expect_end_window(r.frames.back(), "Before using Orvale DOS, you must REBOOT to activate new PATH.");
}

struct CopyFailure {
    const char* name;
    DisketteSpec spec;
    const char* fault_operation;  // a [faults] line, or nullptr
    int unpacked;  // extractor runs before the error
    bool damaged;  // error 9 (the diskette) rather than 3 (the target)
    const char* fault_result = "disk_full";
};

const char* const kCopying = "                  Problem encountered copying files.";
const char* const kSpace = "            Please check that target drive has space free.";
const char* const kReading = "                  Problem encountered reading files.";
const char* const kDamaged = "           This Program Disk appears to have damaged files.";

void PrintTo(const CopyFailure& c, std::ostream* os) { *os << c.name; }

class SetupCopyErrors : public Setup, public ::testing::WithParamInterface<CopyFailure> {};

TEST_P(SetupCopyErrors, StopWithTheirErrorWindow) {
    make_diskette(m, GetParam().spec);
    if (GetParam().fault_operation) m.fault(GetParam().fault_operation, GetParam().fault_result);
    const Result r = setup(kToTheCopy + " x");
    ASSERT_EQ(r.frames.size(), 4u);
    if (GetParam().damaged)
        expect_error_window(r.frames[3], kReading, kDamaged);
    else
        expect_error_window(r.frames[3], kCopying, kSpace);
    // The extractor's warnings and fatal messages are not left beside the window.
    for (const char* message :
         {"CRC error", "Can't open", "Unable to write", "Header sum error", "Can't read"})
        EXPECT_EQ(r.frames[3].text().find(message), std::string::npos) << message << "\n"
                                                                       << r.frames[3].text();
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.outcome, "exited");
    int unpacked = 0;
    for (const auto& p : r.programs) unpacked += p.path == "A:\\$TOBRIN$.EXE";
    EXPECT_EQ(unpacked, GetParam().unpacked);
    for (const auto& p : r.programs) EXPECT_NE(p.path, "C:\\ORVALDOS\\$DORVAN$.EXE");
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OLD"));
    EXPECT_TRUE(m.exists("C:\\ORVALDOS\\PROG01.TXT") || GetParam().unpacked < 3);  // what was copied stays
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupCopyErrors,
    ::testing::Values(
        CopyFailure{"eight_program_archives", {.program_archives = 8}, nullptr, 10, false},
        CopyFailure{"ten_program_archives", {.program_archives = 10}, nullptr, 12, false},
        // Its headers are read before it is unpacked.
        CopyFailure{"a_damaged_archive", {.damaged = 4}, nullptr, 5, true},
        CopyFailure{"a_damaged_member", {.damaged_data = 4}, nullptr, 6, true},
        CopyFailure{"an_archive_cut_short", {.cut_short = 7}, nullptr, 8, true},
        CopyFailure{"a_missing_archive", {.missing_help = true}, nullptr, 0, true},
        // $TOBRIN$ ends with 0 after a CRC error; the check of the copy does not.
        CopyFailure{"a_member_with_a_wrong_crc", {.bad_crc = 5}, nullptr, 7, true},
        // Its warnings would run down the left of the error window.
        CopyFailure{"five_members_with_a_wrong_crc", {.bad_crc = 5, .more_bad_crc = 4}, nullptr, 7, true},
        CopyFailure{"a_member_that_cannot_be_written", {.outside_name = 6}, nullptr, 8, false},
        CopyFailure{"no_extractor", {.extractor = false}, nullptr, 0, true},
        CopyFailure{"the_target_disk_fills_up", {}, "write C:\\ORVALDOS\\PROG05.TXT", 7, false},
        // A diskette sector that cannot be read: DOS's critical error is
        // answered with Fail and the read fails.
        CopyFailure{"an_unreadable_archive", {}, "read A:\\OVPROG03.INS", 4, true, "critical:12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Setup, IllegalParameters) {
    make_diskette(m);
    for (const char* arg : {"-x", "FOO", "-", "/bq", "-m", "/BCM"}) {
        SCOPED_TRACE(arg);
        const Result r = setup("x <Esc> x", {arg});
        const bool legal = std::string(arg) == "-m" || std::string(arg) == "/BCM";
        ASSERT_GE(r.frames.size(), 1u) << arg;
        if (legal) {
            EXPECT_NE(r.frames[0].row(11).find("[ Main Menu ]"), std::string::npos) << arg;
            continue;
        }
        ASSERT_EQ(r.frames.size(), 1u) << arg;
        expect_error_window(r.frames[0], "                    Illegal parameters specified.",
                            "           Please try running SETUP without any arguments. ");
        EXPECT_EQ(r.exit_code, 1) << arg;
    }
}

TEST_F(Setup, MonochromeOption) {
    make_diskette(m);
    const Result r = setup("<Esc> x", {"-m"});
    ASSERT_EQ(r.frames.size(), 2u);
    const Frame& f = r.frames[0];
    EXPECT_EQ(f.attr(1, 1), 0x0F);  // light green on green: bright
    expect_pieces(f, 13, 29, {{"   Begin Installation    ", 0x70}});
}

// Ctrl-Break at any of SETUP's key waits is taken and ignored: the wait goes on with
// the screen as it was and the next key answers it; SETUP never ends on the break.
TEST_F(Setup, CtrlBreakAtEveryKeyWaitIsIgnored) {
    const std::string not_installed = "Orvale DOS DEMO cannot be used until fully installed!";
    const std::string reboot_later = "Before using Orvale DOS, you must REBOOT to activate new PATH.";
    const std::vector<harness::BreakCase> cases = {
        {"main menu", "<Ctrl-Break> a x", 0, not_installed},
        {"welcome question", "b <Ctrl-Break> n x", 1, not_installed},
        {"drive menu", "b y <Ctrl-Break> <Esc> x", 2, not_installed},
        {"end window", "a <Ctrl-Break> x", 1, ""},
        {"first reboot question", kToTheCopy + " <Ctrl-Break> n x", 3, reboot_later},
        {"second reboot question", kToTheCopy + " y <Ctrl-Break> n x", 4, reboot_later},
        {"diskette reminder", kToTheCopy + " y y <Ctrl-Break> x", 5, "", 0, "rebooted-warm"},
    };
    for (const harness::BreakCase& k : cases) {
        SCOPED_TRACE(k.keys);
        harness::Machine fresh;
        prepare_drive_c(fresh);
        make_diskette(fresh);
        const Result r = fresh.run_args(kSetup, {}, k.keys);
        harness::expect_break_ignored(r, k);
        if (r.outcome == "exited") {
            EXPECT_EQ(r.text(), "") << k.wait << ": the screen as it was";
        }
    }
    // The error window: the break does not end SETUP with DOS's exit code 0.
    make_diskette(m);
    free_bytes(m, 'C', 781);
    const Result r = setup("b y <Ctrl-Break> x");
    harness::expect_break_ignored(r, {"error window", "b y <Ctrl-Break> x", 2, "", 1});
    expect_error_window(r.frames[3], "             No drives were located with sufficient space.",
                        "            Please free space before trying install again.");
}

// A Ctrl-Break during the copy, after the Nth DOS call of the run (in SETUP's own calls
// or in the extractor's), stops the installation through the error window with a
// message of its own; after the copy it is ignored and the PATH is revised. SETUP never
// ends with 0 unless it finished, never shows DOS's "^C" on the scene, and puts the
// screen and the cursor back. A second run, without a break, completes the installation.
struct BreakRun {
    Result r;
    bool in_extractor = false;  // the extractor ended on the break
};

BreakRun install_with_break(harness::Machine& m, uint32_t after_call) {
    harness::RunOptions options;
    options.during.push_back({after_call, "<Ctrl-Break>"});
    BreakRun b{m.run_args(kSetup, {}, kToTheCopy + " <Enter> x", options)};
    for (const auto& p : b.r.programs) b.in_extractor |= p.path == "A:\\$TOBRIN$.EXE" && p.exit_code == 2;
    return b;
}

void expect_installed(const harness::Machine& m, const std::string& context) {
    for (int n = 1; n <= 9; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "C:\\ORVALDOS\\PROG%02d.TXT", n);
        EXPECT_EQ(m.read_file(name), setup_test::program_text(n)) << context << " " << name;
    }
    EXPECT_EQ(m.read_file("C:\\ORVALDOS\\CONFIG.DTA"), "configuration\r\n") << context;
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"),
              "@ECHO OFF\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\nC:\\ORVALDOS\\$intro$.exe\r\n"
              "REM    Orvale DOS has been added to your path\r\n")
        << context;
}

// The first DOS call after the copy (the lexicon, "Installation complete!", the start of
// $DORVAN$), found by halving: how many calls the copy takes differs from one build type
// to another, so the tests take their break moments from it rather than from fixed counts.
uint32_t first_call_after_the_copy() {
    uint32_t low = 20, high = 4000;  // broken off at low, $DORVAN$ started at high
    while (high - low > 1) {
        const uint32_t mid = (low + high) / 2;
        harness::Machine m;
        prepare_drive_c(m);
        make_diskette(m);
        const Result r = install_with_break(m, mid).r;
        const bool revised = !r.programs.empty() && r.programs.back().path == "C:\\ORVALDOS\\$DORVAN$.EXE";
        (revised ? high : low) = mid;
    }
    return high;
}

TEST(SetupBreak, DuringTheCopyStopsItThroughTheErrorWindow) {
    bool in_setup = false, in_extractor = false;
    const uint32_t end = first_call_after_the_copy();
    for (uint32_t n : {10u, 20u, 40u, 100u, end / 2, end * 3 / 4, end - 1}) {
        SCOPED_TRACE(::testing::Message() << "n " << n);
        const std::string context = "break after call " + std::to_string(n);
        harness::Machine m;
        prepare_drive_c(m);
        make_diskette(m);
        const BreakRun b = install_with_break(m, n);
        const Result& r = b.r;
        EXPECT_EQ(r.outcome, "exited") << context;
        EXPECT_EQ(r.exit_code, 1) << context;
        ASSERT_EQ(r.frames.size(), 4u) << context;
        expect_error_window(r.frames[3], "               Installation interrupted by Ctrl-Break.",
                            "            Run SETUP again to complete the installation.");
        for (const Frame& f : r.frames)
            EXPECT_EQ(f.text().find("^C"), std::string::npos) << context << "\n" << f.text();
        EXPECT_EQ(r.text(), "") << context;
        EXPECT_TRUE(r.cursor.visible) << context;
        EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), "@ECHO OFF\r\nPATH C:\\DOS\r\n") << context;
        (b.in_extractor ? in_extractor : in_setup) = true;

        const Result again = m.run_args(kSetup, {}, kToTheCopy + " <Enter> x");
        EXPECT_EQ(again.exit_code, 0) << context;
        expect_end_window(again.frames.back(),
                          "Before using Orvale DOS, you must REBOOT to activate new PATH.");
        expect_installed(m, context);
    }
    EXPECT_TRUE(in_setup) << "no break came in SETUP's own calls";
    EXPECT_TRUE(in_extractor) << "no break came in the extractor";
}

// A break at the first call after the copy is ignored: the PATH is revised and the run
// ends as usual.
TEST(SetupBreak, AfterTheCopyIsIgnored) {
    const uint32_t high = first_call_after_the_copy();
    harness::Machine m;
    prepare_drive_c(m);
    make_diskette(m);
    const Result r = install_with_break(m, high).r;
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.frames.size(), 5u);
    expect_end_window(r.frames[4], "Before using Orvale DOS, you must REBOOT to activate new PATH.");
    for (const Frame& f : r.frames) EXPECT_EQ(f.text().find("^C"), std::string::npos) << f.text();
    ASSERT_FALSE(r.programs.empty());
    EXPECT_EQ(r.programs.back().path, "C:\\ORVALDOS\\$DORVAN$.EXE");
    EXPECT_EQ(r.programs.back().exit_code, 4);
    expect_installed(m, "break after the copy");
    EXPECT_EQ(r.text(), "");
}

}  // namespace
