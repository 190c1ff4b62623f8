// The installer's programs in DOSBox against the virtual PC (compare.h): SETUP from a
// diskette's files in a folder as A: (its screens, questions, exit codes and the copy's
// files; the whole installation from the 1.44 MB image is the distribution's test),
// $TOBRIN$ on archives of its own, $DORVAN$ on AUTOEXEC.BAT and $INTRO$'s first boot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/lzh/packer.h"
#include "testing/dosbox/compare.h"

namespace {

using dosbox::CompareCase;
using dosbox::Options;
using dosbox::Sessions;

constexpr uint32_t kStamp = 0x1CCF5000;  // the members' DOS time and date: 1994-06-15 10:00

std::string archive_of(const std::vector<std::pair<std::string, std::string>>& files, int bad_crc = -1) {
    std::vector<extractor::MemberRecord> members;
    for (const auto& [name, text] : files) {
        members.push_back(lzhpack::pack_member(name, std::vector<uint8_t>(text.begin(), text.end()), kStamp));
        if (static_cast<int>(members.size()) - 1 == bad_crc) members.back().crc ^= 0x0101;
    }
    std::vector<uint8_t> out;
    lzhpack::write_archive(members, out);
    return std::string(out.begin(), out.end());
}

// A text that -lh5- compresses, of more than one 8192-byte piece.
std::string long_text() {
    std::string text;
    for (int i = 0; text.size() < 20000; ++i) text += "line " + std::to_string(i) + " of the long text\r\n";
    return text;
}

// The boot drive's start-up file, COMSPEC naming C: on both machines (DOSBox's own is
// Z:\COMMAND.COM).
const std::vector<std::string> kComspec = {"COMSPEC=C:\\COMMAND.COM"};

// ---- $TOBRIN$ ----

void archives(harness::Machine& m) {
    m.make_dir("C:\\ARC");
    m.make_dir("C:\\OUT");
    m.set_date("C:\\OUT", 1994, 5, 1, 8, 0, 0);
    m.write_file("C:\\ARC\\GOOD.LZH",
                 archive_of({{"A.TXT", "first\r\n"}, {"LONG.TXT", long_text()}, {"EMPTY.DAT", ""}}));
    m.write_file("C:\\ARC\\BADCRC.LZH", archive_of({{"A.TXT", "first\r\n"}, {"B.TXT", "second\r\n"}}, 0));
    std::string damaged = archive_of({{"A.TXT", "first\r\n"}});
    damaged[1] = static_cast<char>(damaged[1] + 1);  // the header's checksum
    m.write_file("C:\\ARC\\DAMAGED.LZH", damaged);
    for (const char* file : {"C:\\ARC\\GOOD.LZH", "C:\\ARC\\BADCRC.LZH", "C:\\ARC\\DAMAGED.LZH"})
        m.set_date(file, 1994, 6, 1, 12, 0, 0);
    m.set_date("C:\\ARC", 1994, 5, 1, 8, 0, 0);
}

TEST(DosboxExtractor, SameAsVirtualPc) {
    Options options;
    options.sessions = Sessions::per_case;
    options.contents = {"C:\\OUT\\A.TXT", "C:\\OUT\\LONG.TXT", "C:\\OUT\\EMPTY.DAT", "C:\\OUT\\B.TXT"};
    dosbox::compare_cases("$TOBRIN$.EXE", archives,
                          {
                              {" &X C:\\ARC\\GOOD.LZH @C:\\OUT"},
                              {" &S C:\\ARC\\GOOD.LZH @C:\\OUT\\"},
                              {" &x C:\\ARC\\GOOD.LZH LONG.TXT @C:\\OUT"},
                              {" &X C:\\ARC\\BADCRC.LZH @C:\\OUT"},
                              {" &X C:\\ARC\\DAMAGED.LZH @C:\\OUT"},
                              {" &X C:\\ARC\\NONE.LZH @C:\\OUT"},
                              {" &X C:\\ARC\\GOOD.LZH @C:\\NOWHERE"},
                              {" &Q C:\\ARC\\GOOD.LZH"},
                              {""},
                          },
                          options);
}

// ---- $DORVAN$ ----

void startup_file(harness::Machine& m) {
    for (const char* dir : {"C:\\DOS", "C:\\WINDOWS", "C:\\UTIL"}) {
        m.make_dir(dir);
        m.set_date(dir, 1994, 5, 1, 8, 0, 0);
    }
    m.write_file("C:\\AUTOEXEC.BAT",
                 "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS;C:\\WINDOWS\r\nSET TEMP=C:\\\r\n");
    m.set_date("C:\\AUTOEXEC.BAT", 1994, 6, 1, 12, 0, 0);
}

TEST(DosboxPathEditor, SameAsVirtualPc) {
    Options options;
    options.env = kComspec;
    dosbox::compare_cases("$DORVAN$.EXE", startup_file,
                          {
                              {""},
                              {" $"},
                              {" ? $"},
                              {" ? $", "x"},
                              {" * $", "x"},
                              {" * $", "a"},
                              {" * $", "e"},
                              {" * $", "m"},
                              {" * $", "r b"},
                              {" * $", "q"},
                              {" C:\\UTIL $"},
                              {" C:\\NOSUCH $"},
                          },
                          options);
}

TEST(DosboxPathEditor, ChangesSameAsVirtualPc) {
    Options options;
    options.env = kComspec;
    options.sessions = Sessions::per_case;
    options.contents = {"C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.OLD"};
    dosbox::compare_cases("$DORVAN$.EXE", startup_file,
                          {
                              {" C:\\ORVALDOS ! $"},
                              {" C:\\DOS ! $"},
                              {" $", "a C:\\UTIL <Enter> b q s n"},
                              {" $", "r b y q s n"},
                              {" $", "m x q s n"},
                              {" $", "r b y q a"},
                          },
                          options);
}

// ---- $INTRO$ ----

void first_boot(harness::Machine& m) {
    m.write_file("C:\\AUTOEXEC.BAT",
                 "@ECHO OFF\r\nPATH C:\\ORVALDOS;C:\\DOS\r\n  C:\\ORVALDOS\\$intro$.exe \r\nVER\r\n");
    m.set_date("C:\\AUTOEXEC.BAT", 1994, 6, 1, 12, 0, 0);
}

void later_boot(harness::Machine& m) {
    m.write_file("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\ORVALDOS;C:\\DOS\r\n");
    m.set_date("C:\\AUTOEXEC.BAT", 1994, 6, 1, 12, 0, 0);
}

// The introduction's help file is not there: the viewer says so, after the line has
// come out of AUTOEXEC.BAT.
TEST(DosboxIntro, SameAsVirtualPc) {
    Options options;
    options.env = kComspec;
    options.sessions = Sessions::per_case;
    options.contents = {"C:\\AUTOEXEC.BAT"};
    dosbox::compare_cases("$INTRO$.EXE", first_boot, {{""}}, options);
    dosbox::compare_cases("$INTRO$.EXE", later_boot, {{""}}, options);
}

// ---- SETUP ----

// The distribution's files in A:'s folder: SETUP.EXE and $TOBRIN$.EXE (the real DOS
// build's in DOSBox, the host's on the virtual PC), the help and data archives and two
// program archives of text files.
void diskette(harness::Machine& m, bool damaged) {
    m.install_program("SETUP.EXE", "A:\\SETUP.EXE");
    m.install_program("$TOBRIN$.EXE", "A:\\$TOBRIN$.EXE");
    m.write_file("A:\\OV-HELP.INS", archive_of({{"$INTRO$.HLP", "help\r\n"}}));
    m.write_file("A:\\OV-DATA.INS",
                 archive_of({{"CONFIG.DTA", "configuration\r\n"}, {"LEXICON.DAT", "lexicon\r\n"}}));
    m.write_file("A:\\OVPROG01.INS", archive_of({{"PROG01.TXT", "program archive 1\r\n"}}));
    std::string second = archive_of({{"PROG02.TXT", "program archive 2\r\n"}});
    if (damaged) second[1] = static_cast<char>(second[1] + 1);
    m.write_file("A:\\OVPROG02.INS", second);
    m.write_file("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    m.set_date("C:\\AUTOEXEC.BAT", 1994, 6, 1, 12, 0, 0);
}

Options setup_options() {
    Options options;
    options.env = kComspec;
    options.dos_programs = {{"A:\\SETUP.EXE", "SETUP.EXE"}, {"A:\\$TOBRIN$.EXE", "$TOBRIN$.EXE"}};
    return options;
}

TEST(DosboxSetup, SameAsVirtualPc) {
    dosbox::compare_cases(
        "A:\\SETUP.EXE", [](harness::Machine& m) { diskette(m, false); },
        {
            {""},
            {"", "<Down>"},
            {"", "<Esc>"},
            {"", "a"},
            {"", "b"},
            {"", "b n"},
            {"", "b y"},
            {"", "b y <Esc>"},
            {" /X"},
            {" /X", "x"},
            {" -bc"},
        },
        setup_options());
}

// The copy into C:\ORVALDOS (which holds the programs already on both machines, so
// SETUP finds its directory there), stopped by a damaged program archive: error 9.
TEST(DosboxSetup, DamagedArchiveSameAsVirtualPc) {
    Options options = setup_options();
    options.sessions = Sessions::per_case;
    options.contents = {"C:\\AUTOEXEC.BAT", "C:\\ORVALDOS\\PROG01.TXT", "C:\\ORVALDOS\\CONFIG.DTA"};
    dosbox::compare_cases(
        "A:\\SETUP.EXE", [](harness::Machine& m) { diskette(m, true); },
        {{"", "b y <Enter>"}, {"", "b y <Enter> x"}}, options);
}

}  // namespace
