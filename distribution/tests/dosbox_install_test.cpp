// The distribution diskette image installed in DOSBox as on a DOS PC of the period:
// ORVALE.IMG in A:, a hard disk C: that holds only its AUTOEXEC.BAT, A:SETUP driven by
// keys through the whole installation; then the first boot, a program started by name
// and a request in English through the command editor and the interpreter.
//
// DOSBox's own shell stands in for DOS, and differs from it in two ways that the
// sessions make up for:
// - it lives on drive Z: (COMSPEC=Z:\COMMAND.COM), and the PATH editor revises the
//   AUTOEXEC.BAT of COMSPEC's drive; a PC booted from its hard disk has
//   C:\COMMAND.COM, so each session first sets COMSPEC so;
// - it does not run C:'s AUTOEXEC.BAT at start, so the first boot is done explicitly:
//   the revised AUTOEXEC.BAT is run by a shell of its own (Z:\COMMAND.COM /C, as DOS
//   runs it at boot), and then called by the session's shell for its PATH.
// DOSBox quits at a warm reboot: the installation's session ends there, and the next
// session is the boot.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interface/bios/bios.h"
#include "testing/dosbox/compare.h"
#include "testing/dosbox/dosbox.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMoment = "1994-06-15 10:30:00";
const std::string kAutoexec = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\n";
const std::string kInstalled = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH=C:\\ORVALDOS;C:\\DOS\r\n";
const std::string kIntroLine = "C:\\ORVALDOS\\$intro$.exe\r\n";
const std::string kRem = "REM    Orvale DOS has been added to your path\r\n";

std::string read_host(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A host folder of its own for one test, removed at the end.
struct Folder {
    fs::path path;
    Folder() {
        char pattern[] = "/tmp/orvale-install-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Folder() { fs::remove_all(path); }
};

dosbox::Case shell(const std::string& line) { return dosbox::Case{line, "", {}, true}; }

// The key words of a text typed on the US keyboard, and Enter.
std::vector<uint16_t> typed(const std::string& text) {
    std::vector<uint16_t> words;
    for (char ch : text) words.push_back(bios::char_key(static_cast<uint8_t>(ch)));
    words.push_back(0x1C0D);
    return words;
}

// A row of the screen without its trailing blanks.
std::string row_text(const dosbox::Outcome& o, size_t row) {
    std::string text = o.frame.screen.at(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string outcome_text(const dosbox::Outcome& o) {
    std::string text;
    for (const std::string& row : o.frame.screen) text += row + "\n";
    return text;
}

TEST(DosboxInstallation, FromTheDisketteImageToARequestInEnglish) {
    if (!dosbox::available()) GTEST_SKIP() << "DOSBox is not installed";
    if (!fs::exists(ORVALE_DISKETTE_IMAGE)) GTEST_SKIP() << "no diskette image (mtools is needed)";
    Folder work;
    const fs::path fresh = work.path / "fresh", installed = work.path / "installed",
                   booted = work.path / "booted";
    fs::create_directories(fresh);
    std::ofstream(fresh / "AUTOEXEC.BAT", std::ios::binary) << kAutoexec;
    dosbox::Drives drives;
    drives.diskette_image = ORVALE_DISKETTE_IMAGE;
    drives.programs_on_c = false;
    const dosbox::Case comspec = shell("SET COMSPEC=C:\\COMMAND.COM");

    // Begin, Y (Enter), the suggested drive C: (Enter), reboot Y, certain Y, a key at the
    // reminder to take the diskette out: $REBOOT$'s warm reboot, at which DOSBox quits
    // (before RUNCASE could write a result).
    std::string log;
    drives.keep_drive_c = installed.string();
    const std::vector<dosbox::Outcome> setup = dosbox::run(
        fresh.string(), {comspec, {"A:\\SETUP.EXE", "", dosbox::key_words("B <Enter> <Enter> y y x")}},
        kMoment, &log, drives);
    ASSERT_EQ(setup.size(), 2u);
    EXPECT_FALSE(setup[1].ran) << outcome_text(setup[1]);
    EXPECT_NE(log.find("Reboot requested"), std::string::npos) << "no warm reboot; DOSBox's output:\n" << log;

    // Every file of the real DOS build but SETUP.EXE, byte for byte: the programs and the
    // interpreter's lexicon (LEXICON.DAT on the diskette, put in place by SETUP).
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(dosbox::build_dir()) / "dos")) {
        const std::string name = entry.path().filename().string();
        if (name == "SETUP.EXE") continue;
        compared++;
        const fs::path copy = installed / "ORVALDOS" / name;
        EXPECT_TRUE(fs::exists(copy) && read_host(copy) == read_host(entry.path()))
            << name << " on C: is not the DOS build's";
    }
    EXPECT_GE(compared, 17);
    for (const char* name : {"$INTRO$.HLP", "CONFIG.DTA", "HISTORY.DTA"})
        EXPECT_TRUE(fs::exists(installed / "ORVALDOS" / name)) << name;
    EXPECT_FALSE(fs::exists(installed / "ORVALDOS" / "LEXICON.DAT"));
    EXPECT_EQ(read_host(installed / "AUTOEXEC.BAT"), kInstalled + kIntroLine + kRem);
    EXPECT_EQ(read_host(installed / "AUTOEXEC.$OV"), kInstalled + kRem);
    EXPECT_EQ(read_host(installed / "AUTOEXEC.OLD"), kAutoexec);

    // The first boot: AUTOEXEC.BAT starts $INTRO$, which puts the copy back and shows the
    // introduction in the viewer (left waiting there). Then the installed PATH: DATECALC
    // started by name, and a request typed into the command editor, which the
    // interpreter turns into DATECALC's command line.
    drives.keep_drive_c = booted.string();
    const std::vector<dosbox::Outcome> boot =
        dosbox::run(installed.string(),
                    {comspec,
                     {"Z:\\COMMAND.COM", " /C C:\\AUTOEXEC.BAT", {}},
                     shell("CALL C:\\AUTOEXEC.BAT"),
                     {"Z:\\COMMAND.COM", " /C DATECALC 3 5 $", {}},
                     {"Z:\\COMMAND.COM", " /C CMDLINE", typed("what is the date today")}},
                    kMoment, &log, drives);
    ASSERT_EQ(boot.size(), 5u);
    for (size_t i : {1, 3, 4})
        ASSERT_TRUE(boot[i].ran) << "no result " << i << " from DOSBox; its output:\n" << log;

    EXPECT_TRUE(boot[1].waiting);
    EXPECT_NE(boot[1].frame.screen[0].find("HELP TOPIC: INTRODUCTION"), std::string::npos)
        << outcome_text(boot[1]);
    EXPECT_NE(boot[1].frame.screen[1].find("Welcome to Orvale DOS"), std::string::npos)
        << outcome_text(boot[1]);
    EXPECT_EQ(read_host(booted / "AUTOEXEC.BAT"), kInstalled + kRem);
    EXPECT_FALSE(fs::exists(booted / "AUTOEXEC.$OV"));
    EXPECT_FALSE(fs::exists(booted / "AUTOEXEC.OV$"));

    EXPECT_FALSE(boot[3].waiting);
    EXPECT_EQ(row_text(boot[3], 0), "Saturday will be 3 days from today, June 18, 1994.")
        << outcome_text(boot[3]);

    EXPECT_FALSE(boot[4].waiting) << outcome_text(boot[4]);
    EXPECT_EQ(boot[4].frame.screen[0].substr(0, 34), "Today is Wednesday, June 15, 1994.")
        << outcome_text(boot[4]);
}

}  // namespace
