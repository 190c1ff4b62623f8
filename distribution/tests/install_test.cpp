// The whole installation on a fresh machine: an empty hard disk but for DOS, the
// distribution diskette in A:, SETUP driven by keys to the warm reboot; then the next
// boot, which shows the introduction once, and the boot after it, which does not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

TEST(Installation, FromTheDisketteToTheSecondBoot) {
    harness::Machine m;
    m.install_program("COMMAND.COM", "C:\\COMMAND.COM");
    m.write_file("C:\\AUTOEXEC.BAT", kAutoexec);
    m.set("drive A", "path", DISKETTE);
    m.set("drive A", "write_protect", "yes");

    // Begin, Y (Enter), the suggested drive C:, reboot Y, certain Y, the reminder.
    const harness::Result setup = m.run("A:\\SETUP.EXE", "B <Enter> <Enter> y y x", {{}, 120});
    EXPECT_EQ(setup.outcome, "rebooted-warm");
    EXPECT_EQ(setup.reset_flag, 0x1234);
    ASSERT_EQ(setup.frames.size(), 6u);
    EXPECT_NE(setup.frames[5].text().find("the Demo Disk from Drive A: now."), std::string::npos);

    // Every program of the build, byte for byte; the interpreter's data and the help file.
    int programs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(harness::build_dir()) / "dos")) {
        const std::string name = entry.path().filename().string();
        if (name == "SETUP.EXE" || name == "COMMAND.COM" || name == "FORMAT.COM") continue;
        programs++;
        const auto installed = m.read_file("C:\\ORVALDOS\\" + name);
        ASSERT_TRUE(installed) << name;
        EXPECT_TRUE(*installed == machine::read_host_file(entry.path())) << name << " differs from the build";
    }
    EXPECT_GE(programs, 10);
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
    EXPECT_NE(boot.frames[0].row(1).find("HELP TOPIC: INTRODUCTION"), std::string::npos) << boot.frames[0].row(1);
    EXPECT_NE(boot.frames[0].row(2).find("Welcome to Orvale DOS"), std::string::npos) << boot.frames[0].row(2);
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
    EXPECT_NE(ini.find(std::string("path  = ") + DISKETTE), std::string::npos) << ini;
    EXPECT_NE(ini.find("write_protect = yes"), std::string::npos) << ini;
    EXPECT_TRUE(fs::exists(machine / "drive_c" / "COMMAND.COM"));
    EXPECT_NE(::machine::read_host_file(machine / "drive_c" / "AUTOEXEC.BAT").find("PATH C:\\DOS\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(machine / "drive_c" / "ORVALDOS"));

    // Made again at every start.
    fs::create_directories(machine / "drive_c" / "ORVALDOS");
    demo_install(top / "demo");
    EXPECT_FALSE(fs::exists(machine / "drive_c" / "ORVALDOS"));

    // A directory that is no machine is left alone.
    fs::remove_all(machine);
    fs::create_directories(machine);
    {
        std::ofstream(machine / "NOTES.TXT") << "mine";
    }
    EXPECT_NE(demo_install(top / "demo"), 0);
    EXPECT_TRUE(fs::exists(machine / "NOTES.TXT"));
    fs::remove_all(top);
}

}  // namespace
