// The whole installation on a fresh machine: an empty hard disk but for DOS, the
// distribution diskette in A:, SETUP driven by keys to the warm reboot; then the next
// boot, which shows the introduction once, and the boot after it, which does not. Also
// installations broken off by Ctrl-Break and done again, a second installation on
// another drive before the first boot, the example history, and the demo machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/harness/harness.h"
#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace {

const std::string kAutoexec = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\n";
const std::string kInstalled = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\n";
const std::string kRem = "REM    Orvale DOS has been added to your path\r\n";

bool started(const harness::Result& r, const std::string& path) {
    for (const auto& p : r.programs)
        if (p.path == path) return true;
    return false;
}

// A machine as a user has it: DOS on C: with its start-up file, the diskette in A:.
void prepare(harness::Machine& m) {
    m.install_program("COMMAND.COM", "C:\\COMMAND.COM");
    m.write_file("C:\\AUTOEXEC.BAT", kAutoexec);
    m.set("drive A", "path", DISKETTE);
    m.set("drive A", "write_protect", "yes");
}

// The programs of the build that are not in C:\ORVALDOS byte for byte, and how many
// programs the build has.
std::vector<std::string> programs_not_as_built(const harness::Machine& m, int& programs) {
    std::vector<std::string> differing;
    programs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(harness::build_dir()) / "dos")) {
        const std::string name = entry.path().filename().string();
        if (name == "SETUP.EXE" || name == "COMMAND.COM" || name == "FORMAT.COM") continue;
        programs++;
        const auto installed = m.read_file("C:\\ORVALDOS\\" + name);
        if (!installed || *installed != machine::read_host_file(entry.path())) differing.push_back(name);
    }
    return differing;
}

void expect_programs_as_built(const harness::Machine& m, const std::string& context) {
    int programs = 0;
    const std::vector<std::string> differing = programs_not_as_built(m, programs);
    EXPECT_GE(programs, 10) << context;
    for (const std::string& name : differing)
        ADD_FAILURE() << context << ": " << name << " is not the build's";
}

TEST(Installation, FromTheDisketteToTheSecondBoot) {
    harness::Machine m;
    prepare(m);

    // Begin, Y (Enter), the suggested drive C:, reboot Y, certain Y, the reminder.
    const harness::Result setup = m.run("A:\\SETUP.EXE", "B <Enter> <Enter> y y x", {{}, 120});
    EXPECT_EQ(setup.outcome, "rebooted-warm");
    EXPECT_EQ(setup.reset_flag, 0x1234);
    ASSERT_EQ(setup.frames.size(), 6u);
    EXPECT_NE(setup.frames[5].text().find("the Demo Disk from Drive A: now."), std::string::npos);

    // Every program of the build, byte for byte; the interpreter's data and the help file.
    expect_programs_as_built(m, "installed");
    EXPECT_TRUE(m.exists("C:\\ORVALDOS\\$INTRO$.HLP"));
    EXPECT_TRUE(m.exists("C:\\ORVALDOS\\CONFIG.DTA"));
    EXPECT_TRUE(m.exists("C:\\ORVALDOS\\LEXICON.DTA"));
    EXPECT_FALSE(m.exists("C:\\ORVALDOS\\LEXICON.DAT"));

    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.OLD"), kAutoexec);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kInstalled + "C:\\ORVALDOS\\$intro$.exe\r\n" + kRem);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.$OV"), kInstalled + kRem);

    // The next boot: AUTOEXEC.BAT starts $INTRO$, which puts the copy back and shows
    // the introduction in the viewer; Esc leaves it for the DOS prompt.
    const harness::Result boot = m.run("C:\\COMMAND.COM /P", "<Esc>");
    EXPECT_EQ(boot.outcome, "waiting-for-key");
    ASSERT_GE(boot.frames.size(), 1u);
    EXPECT_NE(boot.frames[0].row(1).find("HELP TOPIC: INTRODUCTION"), std::string::npos)
        << boot.frames[0].row(1);
    EXPECT_NE(boot.frames[0].row(2).find("Welcome to Orvale DOS"), std::string::npos)
        << boot.frames[0].row(2);
    ASSERT_GE(boot.programs.size(), 3u);
    EXPECT_EQ(boot.programs[1].path, "C:\\ORVALDOS\\$INTRO$.EXE");
    EXPECT_EQ(boot.programs[2].path, "C:\\ORVALDOS\\$VIEWER$.EXE");
    EXPECT_EQ(boot.programs[2].tail, " C:\\ORVALDOS\\$intro$.hlp INTRODUCTION*");
    EXPECT_EQ(boot.programs[2].how, "in-place");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kInstalled + kRem);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV"));
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OV$"));

    // The boot after it shows no introduction.
    const harness::Result second = m.run("C:\\COMMAND.COM /P", "");
    EXPECT_EQ(second.outcome, "waiting-for-key");
    EXPECT_FALSE(started(second, "C:\\ORVALDOS\\$INTRO$.EXE"));
    EXPECT_FALSE(started(second, "C:\\ORVALDOS\\$VIEWER$.EXE"));
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kInstalled + kRem);
}

// --- Installations broken off and done again ------------------------------------------

const std::string kWithIntro = kInstalled + "C:\\ORVALDOS\\$intro$.exe\r\n" + kRem;

// SETUP to the reboot question ("N" there), with a Ctrl-Break after the Nth DOS call.
harness::Result install_with_break(harness::Machine& m, uint32_t after_call) {
    harness::RunOptions options{{{after_call, "<Ctrl-Break>"}}, 120};
    return m.run("A:\\SETUP.EXE", "B <Enter> <Enter> <Enter> x", options);
}

// Where the break stopped the copy: the archive the last extractor run had, and
// whether the extractor itself ended on it.
struct Landing {
    std::string archive;
    bool in_extractor = false;
    bool path_revised = false;  // $DORVAN$ ran: the break came after the copy
};

Landing landing(const harness::Result& r) {
    Landing l;
    for (const auto& p : r.programs) {
        if (p.path == "A:\\$TOBRIN$.EXE") {
            l.archive = harness::split_command(p.tail).at(1);
            l.in_extractor = p.exit_code == 2;
        }
        if (p.path == "C:\\ORVALDOS\\$DORVAN$.EXE") l.path_revised = true;
    }
    return l;
}

// The first call count, from `from` on in steps of a half, whose break lands as
// `wanted` says, tried on fresh machines; 0 when none up to `limit`.
template <typename Wanted>
uint32_t find_break(uint32_t from, uint32_t limit, Wanted wanted) {
    for (uint32_t n = from; n <= limit; n += n / 2) {
        harness::Machine scratch;
        prepare(scratch);
        if (wanted(install_with_break(scratch, n))) return n;
    }
    return 0;
}

// `before`: the screen as the run found it, which it puts back.
void expect_interrupted(const harness::Result& r, const std::string& context,
                        const std::string& before = "") {
    EXPECT_EQ(r.outcome, "exited") << context;
    EXPECT_EQ(r.exit_code, 1) << context;
    ASSERT_EQ(r.frames.size(), 4u) << context;
    EXPECT_NE(r.frames[3].row(13).find("Installation interrupted by Ctrl-Break."), std::string::npos)
        << context << "\n"
        << r.frames[3].text();
    for (const auto& f : r.frames)
        EXPECT_EQ(f.text().find("^C"), std::string::npos) << context << "\n" << f.text();
    EXPECT_EQ(r.text(), before) << context;
    EXPECT_TRUE(r.cursor.visible) << context;
}

// Install, broken off inside the first program archive (in the extractor) and then in
// SETUP's own calls during a later one; install again to the end, boot twice; install
// once more over the installed product, broken off and then done. (A break just after
// the copy, which is ignored, is in SETUP's own tests.)
// AUTOEXEC.BAT is complete after every step, and every program is byte for byte the
// build's once an installation has finished.
TEST(Installation, BrokenOffInstallationsAreRepairedByTheNext) {
    const uint32_t in_first_archive = find_break(16, 20000, [](const harness::Result& r) {
        const Landing l = landing(r);
        return l.in_extractor && l.archive == "A:\\OVPROG01.INS";
    });
    ASSERT_NE(in_first_archive, 0u) << "no break landed in the extractor on OVPROG01.INS";
    const uint32_t in_setup_later = find_break(in_first_archive * 4, 200000, [](const harness::Result& r) {
        const Landing l = landing(r);
        return !l.in_extractor && !l.path_revised && r.exit_code == 1 && l.archive >= "A:\\OVPROG04.INS";
    });
    ASSERT_NE(in_setup_later, 0u) << "no break landed in SETUP's own calls after OVPROG04.INS";

    harness::Machine m;
    prepare(m);
    const harness::Result first = install_with_break(m, in_first_archive);
    expect_interrupted(first, "broken off in OVPROG01.INS");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kAutoexec);
    EXPECT_TRUE(m.exists("C:\\ORVALDOS\\CONFIG.DTA"));  // the next run finds a configured directory
    int programs = 0;
    EXPECT_FALSE(programs_not_as_built(m, programs).empty());  // and a member of OVPROG01.INS not intact

    const harness::Result second = install_with_break(m, in_setup_later);
    expect_interrupted(second, "broken off in SETUP's calls");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kAutoexec);

    const harness::Result third = m.run("A:\\SETUP.EXE", "B <Enter> <Enter> y y x", {{}, 120});
    EXPECT_EQ(third.outcome, "rebooted-warm");
    expect_programs_as_built(m, "installed after two breaks");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kWithIntro);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.OLD"), kAutoexec);

    const harness::Result boot = m.run("C:\\COMMAND.COM /P", "<Esc>");
    EXPECT_TRUE(started(boot, "C:\\ORVALDOS\\$VIEWER$.EXE"));
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kInstalled + kRem);
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV"));
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OV$"));
    const harness::Result again = m.run("C:\\COMMAND.COM /P", "");
    EXPECT_FALSE(started(again, "C:\\ORVALDOS\\$INTRO$.EXE"));
    EXPECT_EQ(again.text().find("ERROR!"), std::string::npos) << again.text();

    // Once more over the installed product, broken off and then done: the directory is
    // in the PATH already, so the run ends with "installed"; the user's settings stay.
    m.write_file("C:\\ORVALDOS\\CONFIG.DTA", "the user's settings\r\n");
    expect_interrupted(install_with_break(m, in_setup_later), "broken off over the installed product",
                       again.text());
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kInstalled + kRem);
    const harness::Result fourth = m.run("A:\\SETUP.EXE", "B <Enter> <Enter> x", {{}, 120});
    EXPECT_EQ(fourth.exit_code, 0);
    ASSERT_FALSE(fourth.frames.empty());
    EXPECT_NE(fourth.frames.back().row(13).find("The Orvale DOS DEMO has been installed!"), std::string::npos)
        << fourth.frames.back().text();
    expect_programs_as_built(m, "installed again");
    EXPECT_EQ(m.read_file("C:\\ORVALDOS\\CONFIG.DTA"), "the user's settings\r\n");
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), kInstalled + kRem);
    const harness::Result third_boot = m.run("C:\\COMMAND.COM /P", "");
    EXPECT_FALSE(started(third_boot, "C:\\ORVALDOS\\$INTRO$.EXE"));
}

// Installed on C: and then on D: before the first boot: the first boot shows the
// introduction from D: once and leaves no introduction line behind; no boot after it
// says that AUTOEXEC.BAT could not be revised.
TEST(Installation, OnTwoDrivesBeforeTheFirstBoot) {
    harness::Machine m;
    prepare(m);
    m.add_drive('D');
    // Drive menu: C: first, D: second; the letters choose.
    EXPECT_EQ(m.run("A:\\SETUP.EXE", "B <Enter> C <Enter> x", {{}, 120}).exit_code, 0);
    EXPECT_EQ(m.run("A:\\SETUP.EXE", "B <Enter> D <Enter> x", {{}, 120}).exit_code, 0);
    const std::string both = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH=D:\\ORVALDOS;C:\\ORVALDOS;C:\\DOS\r\n";
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), both + "D:\\ORVALDOS\\$intro$.exe\r\n" + kRem);

    const harness::Result boot = m.run("C:\\COMMAND.COM /P", "<Esc>");
    EXPECT_TRUE(started(boot, "D:\\ORVALDOS\\$VIEWER$.EXE"));
    EXPECT_FALSE(started(boot, "C:\\ORVALDOS\\$INTRO$.EXE"));
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), both + kRem);
    for (int n = 0; n < 2; n++) {
        const harness::Result next = m.run("C:\\COMMAND.COM /P", "");
        EXPECT_EQ(next.outcome, "waiting-for-key");
        EXPECT_FALSE(started(next, "C:\\ORVALDOS\\$INTRO$.EXE"));
        EXPECT_FALSE(started(next, "D:\\ORVALDOS\\$INTRO$.EXE"));
        EXPECT_EQ(next.text().find("ERROR!"), std::string::npos) << next.text();
    }
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.$OV"));
    EXPECT_FALSE(m.exists("C:\\AUTOEXEC.OV$"));
}

// The installed HISTORY.DTA: the command editor finds it (no beeps) and offers its
// requests with PgUp, and the interpreter understands every one of them.
TEST(Installation, TheExampleHistory) {
    harness::Machine m;
    prepare(m);
    ASSERT_EQ(m.run("A:\\SETUP.EXE", "B <Enter> <Enter> <Enter> x", {{}, 120}).exit_code, 0);
    const auto history = m.read_file("C:\\ORVALDOS\\HISTORY.DTA");
    ASSERT_TRUE(history);
    std::vector<std::string> requests;
    for (size_t at = 0; at < history->size();) {
        const size_t end = history->find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        requests.push_back(history->substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GE(requests.size(), 4u);
    ASSERT_LE(requests.size(), 11u);

    const harness::Result editor = m.run("C:\\ORVALDOS\\CMDLINE.EXE", "<PgUp> <Esc>");
    EXPECT_EQ(editor.beeps, 0);
    ASSERT_GE(editor.frames.size(), 2u);
    EXPECT_NE(editor.frames[1].text().find(requests.back()), std::string::npos) << editor.frames[1].text();

    for (const std::string& request : requests) {
        std::vector<std::string> args = harness::split_command(request);
        args.push_back("!");
        m.set_current("C:\\ORVALDOS");
        const harness::Result r = m.run_args("C:\\ORVALDOS\\$.EXE", args, "<Esc> <Esc> <Esc> <Esc>");
        EXPECT_EQ(r.stdout_text.find("Sorry"), std::string::npos) << request << ": " << r.stdout_text;
        EXPECT_TRUE(r.exit_code == 0 || r.outcome == "waiting-for-key") << request << ": " << r.exit_code;
    }
}

// Every archive of the diskette passes lhasa's test: what lzhpack wrote for the build
// is a sound LZH archive for other tools too.
TEST(Installation, TheDiskettesArchivesPassLhasasTest) {
    if (std::system("command -v lhasa >/dev/null 2>&1") != 0) GTEST_SKIP() << "lhasa is needed";
    int archives = 0;
    for (const auto& entry : fs::directory_iterator(DISKETTE)) {
        if (entry.path().extension() != ".INS") continue;
        archives++;
        const std::string cmd = "lhasa t '" + entry.path().string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << entry.path().filename().string();
    }
    EXPECT_EQ(archives, 11);
}

// vpc demo --install without a terminal makes the machine and stops at the boot.
int demo_install(const fs::path& demo) {
    const std::string cmd = "ORVALE_DEMO='" + demo.string() + "' '" + harness::build_dir() +
                            "/bin/vpc' demo --install < /dev/null > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

TEST(Installation, DemoInstallMakesAFreshMachineWithTheDiskette) {
    const fs::path top = fs::temp_directory_path() / ("demo-install-test-" + std::to_string(::getpid()));
    fs::create_directories(top);
    const fs::path machine = top / "demo-install";
    demo_install(top / "demo");
    const std::string ini = ::machine::read_host_file(machine / "machine.ini");
    // The diskette image a DOS PC installs from, where the build made one; else the folder.
    const bool image = fs::exists(IMAGE);
    if (image)
        EXPECT_NE(ini.find(std::string("image = ") + IMAGE), std::string::npos) << ini;
    else
        EXPECT_NE(ini.find(std::string("path  = ") + DISKETTE), std::string::npos) << ini;
    EXPECT_NE(ini.find("write_protect = yes"), std::string::npos) << ini;
    EXPECT_TRUE(fs::exists(machine / "drive_c" / "COMMAND.COM"));
    EXPECT_TRUE(fs::is_directory(machine / "drive_c" / "TEMP"));
    EXPECT_NE(::machine::read_host_file(machine / "drive_c" / "AUTOEXEC.BAT").find("PATH C:\\DOS\r\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(machine / "drive_c" / "ORVALDOS"));

    // Its start-up file says to type A:SETUP until the product is installed.
    const std::string vpc = "'" + harness::build_dir() + "/bin/vpc' ";
    // `program`: the DOS path in single quotes, then its arguments.
    auto run = [&](const std::string& keys, const std::string& program) {
        const fs::path report = top / "report.json";
        const std::string cmd = vpc + "run --machine '" + machine.string() + "' --keys '" + keys +
                                "' --report '" + report.string() + "' " + program + " > /dev/null 2>&1";
        (void)std::system(cmd.c_str());
        return harness::read_report(::machine::read_host_file(report));
    };
    ASSERT_EQ(std::system(
                  (vpc + "init '" + machine.string() + "' --set machine.delays=virtual > /dev/null").c_str()),
              0);
    const std::string hint = "Type A:SETUP and press Enter to install Orvale DOS on this PC.";
    EXPECT_NE(run("", "'C:\\COMMAND.COM' /P").text().find(hint), std::string::npos);
    EXPECT_EQ(run("B <Enter> <Enter> <Enter> x", "'A:\\SETUP.EXE'").exit_code, 0);
    // From the image, the programs on C: are the DOS build's, byte for byte as on the
    // image, and run as their host builds.
    if (image) {
        const std::string installed =
            ::machine::read_host_file(machine / "drive_c" / "ORVALDOS" / "DATECALC.EXE");
        EXPECT_EQ(installed.substr(0, 2), "MZ");
        EXPECT_EQ(installed, ::machine::read_host_file(fs::path(harness::build_dir()) / "dos-target" / "dos" /
                                                       "DATECALC.EXE"));
    }
    const harness::Result after = run("<Esc>", "'C:\\COMMAND.COM' /P");
    EXPECT_EQ(after.outcome, "waiting-for-key");
    EXPECT_TRUE(started(after, "C:\\ORVALDOS\\$VIEWER$.EXE"));
    const harness::Result second = run("", "'C:\\COMMAND.COM' /P");
    EXPECT_EQ(second.text().find(hint), std::string::npos) << second.text();
    EXPECT_EQ(second.text().find("ERROR!"), std::string::npos) << second.text();
    // The unpacking example of $TOBRIN$'s page, into C:\TEMP.
    const harness::Result unpack = run("", "'C:\\ORVALDOS\\$TOBRIN$.EXE' '&X' 'A:\\OV-HELP.INS' '@C:\\TEMP'");
    EXPECT_EQ(unpack.exit_code, 0) << unpack.text();
    EXPECT_TRUE(fs::exists(machine / "drive_c" / "TEMP" / "$INTRO$.HLP"));

    // Made again at every start.
    fs::create_directories(machine / "drive_c" / "ORVALDOS");
    demo_install(top / "demo");
    EXPECT_FALSE(fs::exists(machine / "drive_c" / "ORVALDOS"));

    // A directory that is no machine is left alone.
    fs::remove_all(machine);
    fs::create_directories(machine);
    { std::ofstream(machine / "NOTES.TXT") << "mine"; }
    EXPECT_NE(demo_install(top / "demo"), 0);
    EXPECT_TRUE(fs::exists(machine / "NOTES.TXT"));
    fs::remove_all(top);
}

}  // namespace
