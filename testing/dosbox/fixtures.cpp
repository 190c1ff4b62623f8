#include "testing/dosbox/fixtures.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "libraries/lzh/packer.h"

namespace dosbox {

namespace {

constexpr uint32_t kStamp = 0x1CCF5000;  // the members' DOS time and date: 1994-06-15 10:00

std::string notes_text() {
    std::string text;
    for (int i = 1; i <= 40; ++i) {
        text += "line " + std::to_string(i);
        if (i == 3) text += "\tafter\ta tab";
        if (i == 5) text += " " + std::string(120, 'w') + " end";
        text += "\r\n";
    }
    return text;
}

// A text that -lh5- compresses, of more than one 8192-byte piece.
std::string long_text() {
    std::string text;
    for (int i = 0; text.size() < 20000; ++i) text += "line " + std::to_string(i) + " of the long text\r\n";
    return text;
}

}  // namespace

void no_files(harness::Machine&) {}

void work_tree(harness::Machine& m) {
    m.make_dir("C:\\WORK");
    m.make_dir("C:\\WORK\\SUB");
    m.write_file("C:\\WORK\\A.TXT", "hello\r\n");
    m.write_file("C:\\WORK\\REPORT.DOC", std::string(3000, 'r'));
    m.write_file("C:\\WORK\\OLD.BAK", "old");
    m.write_file("C:\\WORK\\SUB\\DATA.DAT", std::string(70000, 'd'));
    m.write_file("C:\\WORK\\SUB\\NOTES.TXT", "notes");
    m.set_date("C:\\WORK\\A.TXT", 1993, 4, 1, 9, 15, 0);
    m.set_date("C:\\WORK\\REPORT.DOC", 1994, 6, 14, 17, 2, 30);
    m.set_date("C:\\WORK\\OLD.BAK", 1990, 12, 31, 23, 59, 58);
    m.set_date("C:\\WORK\\SUB\\DATA.DAT", 1994, 1, 2, 3, 4, 6);
    m.set_date("C:\\WORK\\SUB\\NOTES.TXT", 1992, 2, 29, 12, 0, 0);
    // The directories too: made now, they would show the minute of each machine's copy.
    m.set_date("C:\\WORK\\SUB", 1994, 5, 1, 8, 0, 0);
    m.set_date("C:\\WORK", 1994, 5, 1, 8, 0, 0);
}

void notes(harness::Machine& m) {
    m.make_dir("C:\\WORK");
    m.write_file("C:\\WORK\\NOTES.TXT", notes_text());
    m.set_date("C:\\WORK\\NOTES.TXT", 1994, 6, 1, 12, 0, 0);
    m.set_date("C:\\WORK", 1994, 5, 1, 8, 0, 0);
}

void history(harness::Machine& m) {
    notes(m);
    m.make_dir("C:\\ORVALDOS");
    m.write_file("C:\\ORVALDOS\\HISTORY.DTA", "list the text files in C:\\WORK\r\nhow big is C:\\WORK\r\n");
}

EmptyDiskette::EmptyDiskette() {
    char pattern[] = "/tmp/orvale-diskette-XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/a.img";
    made_ = std::system(("mformat -C -f 1440 -i '" + path_ + "' :: >/dev/null 2>&1").c_str()) == 0;
}

EmptyDiskette::~EmptyDiskette() { std::filesystem::remove_all(dir_); }

std::string archive_of(const std::vector<std::pair<std::string, std::string>>& files, int bad_crc) {
    std::vector<extractor::MemberRecord> members;
    for (const auto& [name, text] : files) {
        members.push_back(lzhpack::pack_member(name, std::vector<uint8_t>(text.begin(), text.end()), kStamp));
        if (static_cast<int>(members.size()) - 1 == bad_crc) members.back().crc ^= 0x0101;
    }
    std::vector<uint8_t> out;
    lzhpack::write_archive(members, out);
    return std::string(out.begin(), out.end());
}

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

void startup_file(harness::Machine& m) {
    for (const char* dir : {"C:\\DOS", "C:\\WINDOWS", "C:\\UTIL"}) {
        m.make_dir(dir);
        m.set_date(dir, 1994, 5, 1, 8, 0, 0);
    }
    m.write_file("C:\\AUTOEXEC.BAT",
                 "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS;C:\\WINDOWS\r\nSET TEMP=C:\\\r\n");
    m.set_date("C:\\AUTOEXEC.BAT", 1994, 6, 1, 12, 0, 0);
}

void setup_diskette(harness::Machine& m, bool damaged) {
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
    options.env = kComspecOnC;
    options.dos_programs = {{"A:\\SETUP.EXE", "SETUP.EXE"}, {"A:\\$TOBRIN$.EXE", "$TOBRIN$.EXE"}};
    return options;
}

}  // namespace dosbox
