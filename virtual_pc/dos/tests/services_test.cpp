// The DOS services, called by the test process itself attached to a throw-away machine
// as if it were a DOS program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "interface/bios/bios.h"
#include "interface/dos/dos.h"
#include "virtual_pc/dos/internal.h"
#include "testing/harness/harness.h"
#include "virtual_pc/machine/process.h"

namespace fs = std::filesystem;

namespace {

std::vector<int> critical_codes;
std::vector<int> critical_drives;
std::vector<int> answers;   // handed out in order; the last one repeats

int scripted_handler(const dos::CriticalError& e) {
    critical_codes.push_back(e.code);
    critical_drives.push_back(e.drive);
    size_t i = critical_codes.size() - 1;
    return answers.empty() ? dos::CRIT_FAIL : answers[std::min(i, answers.size() - 1)];
}

class Dos : public ::testing::Test {
protected:
    harness::Machine m;

    void attach() {
        setenv("VPC_MACHINE", m.dir().c_str(), 1);
        setenv("VPC_PROGRAM", "C:\\TEST.EXE", 1);
        setenv("VPC_TAIL", " ARGS", 1);
        setenv("VPC_DOSENV", "COMSPEC=C:\\COMMAND.COM\x1fPATH=C:\\DOS", 1);
        std::string error;
        ASSERT_TRUE(machine::attach(error)) << error;
        dos::set_critical_handler(nullptr);
        dos::set_break_handler(nullptr);
        critical_codes.clear();
        critical_drives.clear();
        answers.clear();
    }

    void handler(std::vector<int> a) {
        answers = std::move(a);
        critical_codes.clear();
        critical_drives.clear();
        dos::set_critical_handler(scripted_handler);
    }

    std::string host(const char* dos_path) const { return m.host_path(dos_path); }

    // Every entry of a search as "NAME attr".
    std::vector<std::string> list(const char* pattern, uint8_t mask, int* error = nullptr) {
        std::vector<std::string> out;
        dos::Search s;
        dos::DirEntry e;
        int rc = dos::find_first(pattern, mask, s, e);
        if (error) *error = rc;
        for (; rc == 0; rc = dos::find_next(s, e)) {
            char b[8];
            std::snprintf(b, sizeof b, " %02X", e.attr);
            out.push_back(e.name + b);
        }
        return out;
    }

    static std::string screen_row(int row) {
        const uint8_t* v = bios::video_memory();
        std::string s;
        for (int c = 0; c < 80; ++c) s += static_cast<char>(v[(row * 80 + c) * 2]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    static std::string xattr_text(const std::string& path) {
        char b[32] = {};
        ssize_t n = getxattr(path.c_str(), "user.DOSATTRIB", b, sizeof b - 1);
        return n > 0 ? std::string(b, static_cast<size_t>(n)) : "";
    }
};

TEST_F(Dos, SearchOrderMasksAndLabel) {
    m.write_file("C:\\WORK\\B.TXT", "b");
    m.write_file("C:\\WORK\\A.TXT", "a");
    m.write_file("C:\\WORK\\H.TXT", "h", 0x22);
    m.write_file("C:\\WORK\\S.SYS", "s", 0x24);
    m.write_file("C:\\WORK\\R.TXT", "r", 0x21);
    ::chmod(host("C:\\WORK\\R.TXT").c_str(), 0444);
    m.make_dir("C:\\WORK\\SUB");
    m.write_file("C:\\TOP.TXT", "t");
    attach();

    EXPECT_EQ(list("C:\\WORK\\*.*", 0x00),
              (std::vector<std::string>{"A.TXT 20", "B.TXT 20", "R.TXT 21"}));
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x16),
              (std::vector<std::string>{". 10", ".. 10", "A.TXT 20", "B.TXT 20", "H.TXT 22", "R.TXT 21",
                                        "S.SYS 24", "SUB 10"}));
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x02),
              (std::vector<std::string>{"A.TXT 20", "B.TXT 20", "H.TXT 22", "R.TXT 21"}));
    EXPECT_EQ(list("C:\\WORK\\?.TXT", 0x10),
              (std::vector<std::string>{"A.TXT 20", "B.TXT 20", "R.TXT 21"}));
    EXPECT_EQ(list("C:\\WORK\\SUB\\*.*", 0x10), (std::vector<std::string>{". 10", ".. 10"}));
    // The root: the label only with bit 3, alone with exactly 08h; no "." or "..".
    EXPECT_EQ(list("C:\\*.*", 0x08), (std::vector<std::string>{"ORVALE 08"}));
    EXPECT_EQ(list("C:\\*.*", 0x3F), (std::vector<std::string>{"ORVALE 08", "TOP.TXT 20", "WORK 10"}));
    EXPECT_EQ(list("C:\\*.*", 0x10), (std::vector<std::string>{"TOP.TXT 20", "WORK 10"}));
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x08), std::vector<std::string>{});

    int rc;
    list("C:\\WORK\\*.BAK", 0x16, &rc);
    EXPECT_EQ(rc, dos::E_NO_MORE_FILES);
    list("C:\\NOWHERE\\*.*", 0x16, &rc);
    EXPECT_EQ(rc, dos::E_PATH_NOT_FOUND);
    list("C:\\TOP.TXT\\*.*", 0x16, &rc);
    EXPECT_EQ(rc, dos::E_PATH_NOT_FOUND);
    list("Q:\\*.*", 0x16, &rc);
    EXPECT_EQ(rc, dos::E_PATH_NOT_FOUND);
}

TEST_F(Dos, SearchKeepsItsSnapshot) {
    for (const char* n : {"C:\\D\\A.TXT", "C:\\D\\B.TXT", "C:\\D\\C.TXT"}) m.write_file(n, "x");
    attach();
    dos::Search outer;
    dos::DirEntry e;
    ASSERT_EQ(dos::find_first("C:\\D\\*.TXT", 0, outer, e), 0);
    EXPECT_EQ(e.name, "A.TXT");
    // Deleting entries and running another search in between changes nothing.
    ASSERT_EQ(dos::remove_file("C:\\D\\B.TXT"), 0);
    EXPECT_EQ(list("C:\\D\\*.TXT", 0), (std::vector<std::string>{"A.TXT 20", "C.TXT 20"}));
    ASSERT_EQ(dos::find_next(outer, e), 0);
    EXPECT_EQ(e.name, "B.TXT");
    ASSERT_EQ(dos::find_next(outer, e), 0);
    EXPECT_EQ(e.name, "C.TXT");
    EXPECT_EQ(dos::find_next(outer, e), dos::E_NO_MORE_FILES);
    dos::Search never_started;
    EXPECT_EQ(dos::find_next(never_started, e), dos::E_NO_MORE_FILES);
}

// A search reuses what an earlier search of the same directory learnt of its entries;
// every change made through DOS, and every change of the directory on the host, is
// seen by the next search.
TEST_F(Dos, LaterSearchesSeeEveryChange) {
    m.write_file("C:\\D\\A.TXT", "a");
    m.write_file("C:\\D\\B.TXT", "b");
    m.set_date("C:\\D\\A.TXT", 1993, 1, 1);
    m.set_date("C:\\D\\B.TXT", 1993, 1, 1);
    attach();
    auto sizes = [](const char* pattern, uint8_t mask) {
        std::vector<std::string> out;
        dos::Search s;
        dos::DirEntry e;
        for (int rc = dos::find_first(pattern, mask, s, e); rc == 0; rc = dos::find_next(s, e)) {
            char b[40];
            std::snprintf(b, sizeof b, " %02X %u %04X", e.attr, e.size, e.date);
            out.push_back(e.name + b);
        }
        return out;
    };
    EXPECT_EQ(sizes("C:\\D\\*.TXT", 0), (std::vector<std::string>{"A.TXT 20 1 1A21", "B.TXT 20 1 1A21"}));
    ASSERT_EQ(dos::set_attributes("C:\\D\\A.TXT", dos::A_HIDDEN), 0);
    EXPECT_EQ(sizes("C:\\D\\*.TXT", 0), (std::vector<std::string>{"B.TXT 20 1 1A21"}));
    EXPECT_EQ(sizes("C:\\D\\*.TXT", dos::A_HIDDEN), (std::vector<std::string>{"A.TXT 02 1 1A21", "B.TXT 20 1 1A21"}));
    int h;
    ASSERT_EQ(dos::open("C:\\D\\B.TXT", dos::O_READWRITE, h), 0);
    uint32_t done = 0, pos = 0;
    ASSERT_EQ(dos::seek(h, 0, dos::SEEK_FROM_END, pos), 0);
    ASSERT_EQ(dos::write(h, "12345", 5, done), 0);
    EXPECT_EQ(sizes("C:\\D\\B.TXT", 0).at(0).substr(0, 11), "B.TXT 20 6 ");
    ASSERT_EQ(dos::set_file_time(h, 0, (15 << 9) | (1 << 5) | 2), 0);
    EXPECT_EQ(sizes("C:\\D\\B.TXT", 0), (std::vector<std::string>{"B.TXT 20 6 1E22"}));
    dos::close(h);
    // Made on the host: the directory has changed, so it is listed again.
    std::ofstream(m.drive_dir('C') + "/D/C.TXT") << "ccc";
    m.set_date("C:\\D\\C.TXT", 1994, 6, 15);
    EXPECT_EQ(sizes("C:\\D\\*.TXT", dos::A_HIDDEN),
              (std::vector<std::string>{"A.TXT 02 1 1A21", "B.TXT 20 6 1E22", "C.TXT 00 3 1CCF"}));
    ASSERT_EQ(dos::remove_file("C:\\D\\B.TXT"), 0);
    EXPECT_EQ(sizes("C:\\D\\*.TXT", 0), (std::vector<std::string>{"C.TXT 00 3 1CCF"}));
}

// A directory of many entries is read by several threads at once: each search still
// gives every entry once, in DOS order, with its own attributes, size and date, sees
// the changes made through DOS, and the free space counts every file.
TEST_F(Dos, ALargeDirectoryIsReadWhole) {
    struct Made {
        std::string name;
        uint32_t size;
        uint8_t attr;
        uint16_t date;
    };
    std::vector<Made> made;
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.DAT", i);
        uint8_t attr = 0x20;
        if (i % 7 == 0) attr |= dos::A_HIDDEN;
        if (i % 11 == 0) attr |= dos::A_SYSTEM;
        if (i % 13 == 0) attr |= dos::A_READONLY;
        const int year = 1985 + i % 20, month = 1 + i % 12, day = 1 + i % 28;
        made.push_back({name, static_cast<uint32_t>(i * 977), attr,
                        static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day)});
        const std::string path = std::string("C:\\BIG\\") + name;
        m.write_file_sized(path, made.back().size, attr);
        m.set_date(path, year, month, day, 12);
    }
    for (int i = 0; i < 12; ++i) m.make_dir("C:\\BIG\\SUB" + std::to_string(i), i == 5 ? 0x02 : 0);
    m.set("drive C", "total_clusters", "60000");
    m.set("drive C", "sectors_per_cluster", "8");
    attach();

    auto search = [](uint8_t mask) {
        std::vector<std::string> out;
        dos::Search s;
        dos::DirEntry e;
        for (int rc = dos::find_first("C:\\BIG\\*.*", mask, s, e); rc == 0; rc = dos::find_next(s, e)) {
            char b[40];
            std::snprintf(b, sizeof b, " %02X %u %04X", e.attr, e.size, e.date);
            out.push_back(e.name + b);
        }
        return out;
    };
    auto expected = [&](uint8_t mask) {
        std::vector<std::string> out;
        for (const Made& f : made) {
            if ((f.attr & (dos::A_HIDDEN | dos::A_SYSTEM)) & ~mask) continue;
            char b[40];
            std::snprintf(b, sizeof b, " %02X %u %04X", f.attr, f.size, f.date);
            out.push_back(f.name + b);
        }
        return out;
    };
    std::vector<std::string> normal = search(0);
    EXPECT_EQ(normal.size(), 233u);
    EXPECT_EQ(normal, expected(0));
    std::vector<std::string> all = search(0x16);
    ASSERT_EQ(all.size(), 2u + 300u + 12u);
    EXPECT_EQ(all[0].substr(0, 2), ". ");
    EXPECT_EQ(all[1].substr(0, 3), ".. ");
    EXPECT_EQ(std::vector<std::string>(all.begin() + 2, all.begin() + 302), expected(0x16));
    for (size_t i = 302; i < all.size(); ++i) EXPECT_EQ(all[i].substr(0, 3), "SUB") << all[i];
    EXPECT_EQ(all[302 + 7].substr(0, 8), "SUB5 12 ");   // hidden; SUB10 and SUB11 sort first

    // Changes through DOS are seen by the next search of the directory.
    ASSERT_EQ(dos::set_attributes("C:\\BIG\\F001.DAT", dos::A_HIDDEN), 0);
    made[1].attr = dos::A_HIDDEN;
    int h;
    uint32_t done = 0;
    ASSERT_EQ(dos::open("C:\\BIG\\F002.DAT", dos::O_READWRITE, h), 0);
    ASSERT_EQ(dos::write(h, "abc", 3, done), 0);
    ASSERT_EQ(dos::write(h, "", 0, done), 0);   // the file ends here
    ASSERT_EQ(dos::set_file_time(h, 0, made[2].date), 0);
    ASSERT_EQ(dos::close(h), 0);
    made[2].size = 3;
    EXPECT_EQ(search(0), expected(0));
    all = search(0x16);
    ASSERT_EQ(all.size(), 2u + 300u + 12u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 2, all.begin() + 302), expected(0x16));

    // Free space: each file its clusters of 4096 bytes, BIG's 314 entries three, each
    // empty subdirectory one.
    uint64_t used = 3 + 12;
    for (const Made& f : made) used += (f.size + 4095) / 4096;
    dos::DiskSpace sp;
    ASSERT_EQ(dos::get_free_space(3, sp), 0);
    EXPECT_EQ(sp.free_clusters, 60000 - used);
}

TEST_F(Dos, EntryDetailsSizeDateTime) {
    m.write_file("C:\\F.DAT", std::string(1234, 'x'));
    m.set_date("C:\\F.DAT", 1993, 2, 28, 17, 45, 31);
    attach();
    dos::Search s;
    dos::DirEntry e;
    ASSERT_EQ(dos::find_first("C:\\F.DAT", 0, s, e), 0);
    EXPECT_EQ(e.size, 1234u);
    EXPECT_EQ(e.date, ((1993 - 1980) << 9) | (2 << 5) | 28);
    EXPECT_EQ(e.time, (17 << 11) | (45 << 5) | 15);
    int h;
    ASSERT_EQ(dos::open("C:\\F.DAT", dos::O_READ, h), 0);
    uint16_t t, d;
    ASSERT_EQ(dos::get_file_time(h, t, d), 0);
    EXPECT_EQ(t, e.time);
    EXPECT_EQ(d, e.date);
    EXPECT_EQ(dos::set_file_time(h, (8 << 11) | (1 << 5) | 2, (14 << 9) | (6 << 5) | 15), 0);
    EXPECT_EQ(dos::set_file_time(h, 0, (14 << 9) | (13 << 5) | 1), dos::E_INVALID_FUNCTION);
    ASSERT_EQ(dos::get_file_time(h, t, d), 0);
    EXPECT_EQ(t, (8 << 11) | (1 << 5) | 2);
    EXPECT_EQ(d, (14 << 9) | (6 << 5) | 15);
    dos::close(h);
}

TEST_F(Dos, WhatDosMakesOrWritesTakesTheMachinesClock) {
    // The harness's machine has the fixed clock 1994-06-15 10:30:00; the host's is now.
    const uint16_t kDate = ((1994 - 1980) << 9) | (6 << 5) | 15, kTime = (10 << 11) | (30 << 5);
    const uint16_t kOldDate = ((1990 - 1980) << 9) | (1 << 5) | 2;
    m.make_dir("C:\\OLD");
    m.write_file("C:\\OLD\\KEEP.TXT", "keep");
    m.write_file("C:\\OLD\\READ.TXT", "read");
    m.write_file("C:\\OLD\\GONE.TXT", "gone");
    for (const char* p : {"C:\\OLD\\KEEP.TXT", "C:\\OLD\\READ.TXT", "C:\\OLD\\GONE.TXT", "C:\\OLD"})
        m.set_date(p, 1990, 1, 2, 3, 4, 6);
    attach();
    auto entry = [](const char* path) {
        dos::Search s;
        dos::DirEntry e;
        EXPECT_EQ(dos::find_first(path, 0x16, s, e), 0) << path;
        return std::pair<uint16_t, uint16_t>{e.date, e.time};
    };
    int h;
    uint32_t n;
    ASSERT_EQ(dos::create("C:\\OLD\\NEW.TXT", 0, h), 0);
    ASSERT_EQ(dos::write(h, "new", 3, n), 0);
    uint16_t t, d;
    ASSERT_EQ(dos::get_file_time(h, t, d), 0);
    EXPECT_EQ(d, kDate);
    EXPECT_EQ(t, kTime);
    ASSERT_EQ(dos::close(h), 0);
    EXPECT_EQ(entry("C:\\OLD\\NEW.TXT"), std::make_pair(kDate, kTime));
    ASSERT_EQ(dos::make_directory("C:\\OLD\\SUB"), 0);
    EXPECT_EQ(entry("C:\\OLD\\SUB"), std::make_pair(kDate, kTime));
    // Written through DOS: the machine's time; only read: as it was.
    ASSERT_EQ(dos::open("C:\\OLD\\KEEP.TXT", dos::O_READWRITE, h), 0);
    ASSERT_EQ(dos::write(h, "more", 4, n), 0);
    ASSERT_EQ(dos::close(h), 0);
    EXPECT_EQ(entry("C:\\OLD\\KEEP.TXT"), std::make_pair(kDate, kTime));
    ASSERT_EQ(dos::open("C:\\OLD\\READ.TXT", dos::O_READ, h), 0);
    ASSERT_EQ(dos::read(h, nullptr, 0, n), 0);
    ASSERT_EQ(dos::close(h), 0);
    EXPECT_EQ(entry("C:\\OLD\\READ.TXT").first, kOldDate);
    // A time set after the last write stays.
    ASSERT_EQ(dos::open("C:\\OLD\\KEEP.TXT", dos::O_WRITE, h), 0);
    ASSERT_EQ(dos::write(h, "x", 1, n), 0);
    ASSERT_EQ(dos::set_file_time(h, 0, kOldDate), 0);
    ASSERT_EQ(dos::close(h), 0);
    EXPECT_EQ(entry("C:\\OLD\\KEEP.TXT"), std::make_pair(kOldDate, uint16_t{0}));
    // A directory keeps the date it was made, whatever changes inside it.
    ASSERT_EQ(dos::remove_file("C:\\OLD\\GONE.TXT"), 0);
    ASSERT_EQ(dos::rename("C:\\OLD\\NEW.TXT", "C:\\OLD\\SUB\\MOVED.TXT"), 0);
    ASSERT_EQ(dos::create_new("C:\\OLD\\SUB\\MORE.TXT", 0, h), 0);
    dos::close(h);
    EXPECT_EQ(entry("C:\\OLD").first, kOldDate);
    EXPECT_EQ(entry("C:\\OLD\\SUB"), std::make_pair(kDate, kTime));
    EXPECT_EQ(entry("C:\\OLD\\SUB\\MOVED.TXT"), std::make_pair(kDate, kTime));
    // A handle left open at exit is closed as DOS closes it, with the machine's time.
    ASSERT_EQ(dos::open("C:\\OLD\\READ.TXT", dos::O_WRITE, h), 0);
    ASSERT_EQ(dos::write(h, "y", 1, n), 0);
    dos::detail::flush_all();
    EXPECT_EQ(entry("C:\\OLD\\READ.TXT"), std::make_pair(kDate, kTime));
}

TEST_F(Dos, HostNamesShowAs83AndOpenByThem) {
    std::string c = m.drive_dir('C');
    std::ofstream(c + "/longfilename.txt") << "long";
    std::ofstream(c + "/Mixed.Txt") << "mixed";
    std::ofstream(c + "/MIXED.TXT") << "upper";
    std::ofstream(c + "/two words.doc") << "blank";
    attach();
    EXPECT_EQ(list("C:\\*.*", 0x16),
              (std::vector<std::string>{"LO5716~1.TXT 00", "MI0E93~1.TXT 00", "MIXED.TXT 00", "TWF409~1.DOC 00"}));
    // Lookups are case-blind and by the DOS name.
    for (auto [dos_name, want] : {std::pair{"c:\\lo5716~1.txt", "long"}, {"C:\\MI0E93~1.TXT", "mixed"},
                                  {"c:\\mixed.txt", "upper"}, {"C:\\TWF409~1.DOC", "blank"}}) {
        int h;
        ASSERT_EQ(dos::open(dos_name, dos::O_READ, h), 0) << dos_name;
        char b[16] = {};
        uint32_t n;
        dos::read(h, b, sizeof b, n);
        EXPECT_EQ(std::string(b, n), want) << dos_name;
        dos::close(h);
    }
    int h;
    EXPECT_EQ(dos::open("C:\\LONGFILENAME.TXT", dos::O_READ, h), dos::E_FILE_NOT_FOUND);
    // New files get their upper-case DOS name on the host.
    ASSERT_EQ(dos::create("c:\\new.txt", 0, h), 0);
    dos::close(h);
    EXPECT_TRUE(fs::exists(c + "/NEW.TXT"));
}

TEST_F(Dos, AGivenNameIsKeptWithItsFile) {
    // The name given to a long host name is kept in user.DOSNAME with the inode it went
    // to; a host rename keeps it, and a copy that took the attribute along does not.
    const std::string k = m.drive_dir('C') + "/K/";
    fs::create_directories(k);
    std::ofstream(k + "keep file 3397.txt") << "3397";
    attach();
    EXPECT_EQ(list("C:\\K\\*.*", 0), (std::vector<std::string>{"KE8F8B~1.TXT 00"}));
    struct stat st;
    ASSERT_EQ(::stat((k + "keep file 3397.txt").c_str(), &st), 0);
    char b[64] = {};
    ssize_t n = lgetxattr((k + "keep file 3397.txt").c_str(), "user.DOSNAME", b, sizeof b);
    EXPECT_EQ(std::string(b, static_cast<size_t>(std::max<ssize_t>(n, 0))), "KE8F8B~1.TXT " + std::to_string(st.st_ino));

    fs::rename(k + "keep file 3397.txt", k + "renamed on the host.txt");
    std::ofstream(k + "keep file 4205.txt") << "4205";   // hashes alike and sorts first
    std::ofstream(k + "a copy.txt") << "3397";
    ASSERT_EQ(lsetxattr((k + "a copy.txt").c_str(), "user.DOSNAME", b, static_cast<size_t>(n), 0), 0);
    const std::string copy = dos::detail::assign_dos_names(std::vector<std::string>{"a copy.txt"})[0];
    EXPECT_EQ(list("C:\\K\\*.*", 0),
              (std::vector<std::string>{copy + " 00", "KE8F8B~1.TXT 00", "KE8F8B~2.TXT 00"}));
    int h;
    ASSERT_EQ(dos::open("C:\\K\\KE8F8B~1.TXT", dos::O_READ, h), 0);
    uint32_t got;
    dos::read(h, b, sizeof b, got);
    EXPECT_EQ(std::string(b, got), "3397");
    dos::close(h);
}

TEST_F(Dos, ANameThatMeantAnotherFileIsNotFound) {
    // FILESCAN asks about AB.TXT; the host moves it away, or puts another file where a
    // given name's file was: the names a program saw never reach another file.
    std::string c = m.drive_dir('C');
    fs::create_directories(c + "/K");
    std::ofstream(c + "/K/AB.TXT") << "upper";
    std::ofstream(c + "/K/ab.txt") << "lower";
    std::ofstream(c + "/K/keep file 3397.txt") << "3397";
    attach();
    const std::string lower = dos::detail::assign_dos_names(std::vector<std::string>{"AB.TXT", "ab.txt"})[1];
    EXPECT_EQ(list("C:\\K\\*.*", 0), (std::vector<std::string>{"AB.TXT 00", lower + " 00", "KE8F8B~1.TXT 00"}));
    fs::rename(c + "/K/AB.TXT", c + "/moved.txt");
    EXPECT_EQ(dos::remove_file("C:\\K\\AB.TXT"), dos::E_FILE_NOT_FOUND);
    // The host makes a file whose name hashes alike and deletes the first: the new one
    // gets the name the first had, and it is not found by it.
    std::ofstream(c + "/K/keep file 4205.txt") << "4205";
    fs::remove(c + "/K/keep file 3397.txt");
    int h;
    EXPECT_EQ(dos::open("C:\\K\\KE8F8B~1.TXT", dos::O_READWRITE, h), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\K\\KE8F8B~1.TXT"), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\K\\KE8F8B~1.TXT", "C:\\K\\X.TXT"), dos::E_FILE_NOT_FOUND);
    EXPECT_TRUE(fs::exists(c + "/K/ab.txt"));
    EXPECT_TRUE(fs::exists(c + "/K/keep file 4205.txt"));
    // What DOS itself deletes and makes again is found again.
    ASSERT_EQ(dos::create("C:\\K\\NEW.TXT", 0, h), 0);
    dos::close(h);
    EXPECT_EQ(dos::remove_file("C:\\K\\NEW.TXT"), 0);
    ASSERT_EQ(dos::create("C:\\K\\NEW.TXT", 0, h), 0);
    dos::close(h);
    EXPECT_EQ(dos::remove_file("C:\\K\\NEW.TXT"), 0);
}

class Confinement : public Dos {
protected:
    void SetUp() override {
        std::string c = m.drive_dir('C');
        m.write_file("C:\\WORK\\A.TXT", "inside");
        std::ofstream(m.dir() + "/secret.txt") << "outside";
        fs::create_symlink("/etc", c + "/ESCAPE");
        fs::create_symlink("../..", c + "/UP");
        fs::create_symlink("../secret.txt", c + "/SECRET.TXT");
        fs::create_symlink("LOOP", c + "/LOOP");
        fs::create_symlink("WORK", c + "/INSIDE");
        fs::create_symlink("../WORK/A.TXT", c + "/WORK/ALIAS.TXT");
        fs::create_symlink(c + "/WORK", c + "/ABSIN");
        fs::create_symlink("NOWHERE", c + "/DANGLING");
        mkfifo((c + "/PIPE").c_str(), 0644);
        attach();
    }
};

TEST_F(Confinement, NoHostLinkIsShownOrFollowed) {
    // DOS has no links: a host link is not listed, wherever it points, and no service
    // goes through one.
    EXPECT_EQ(list("C:\\*.*", 0x16), (std::vector<std::string>{"WORK 10"}));
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x16), (std::vector<std::string>{". 10", ".. 10", "A.TXT 20"}));
    int error = 0;
    EXPECT_EQ(list("C:\\INSIDE\\*.*", 0x16, &error), std::vector<std::string>{});
    EXPECT_EQ(error, dos::E_PATH_NOT_FOUND);
    int h;
    EXPECT_EQ(dos::open("C:\\INSIDE\\A.TXT", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::open("C:\\WORK\\ALIAS.TXT", dos::O_READ, h), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::open("C:\\ABSIN\\A.TXT", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::change_directory("C:\\INSIDE"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\INSIDE\\A.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\ALIAS.TXT"), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::remove_directory("C:\\INSIDE"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\INSIDE\\A.TXT", "C:\\B.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\INSIDE", "C:\\OTHER"), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\WORK\\A.TXT", "C:\\INSIDE"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::set_attributes("C:\\WORK\\ALIAS.TXT", dos::A_HIDDEN), dos::E_FILE_NOT_FOUND);
    uint8_t attr;
    EXPECT_EQ(dos::get_attributes("C:\\INSIDE\\A.TXT", attr), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::make_directory("C:\\INSIDE\\NEW"), dos::E_PATH_NOT_FOUND);
    // Writing through a link by creating its name replaces nothing and writes nothing.
    EXPECT_EQ(dos::create("C:\\WORK\\ALIAS.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::create_new("C:\\WORK\\ALIAS.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::make_directory("C:\\INSIDE"), dos::E_ACCESS_DENIED);
    std::string truename;
    EXPECT_EQ(dos::truename("C:\\INSIDE\\A.TXT", truename), dos::OK);   // names only, as DOS
    std::ifstream a(m.drive_dir('C') + "/WORK/A.TXT");
    std::string content;
    std::getline(a, content);
    EXPECT_EQ(content, "inside");
    EXPECT_TRUE(fs::is_symlink(m.drive_dir('C') + "/INSIDE"));
    EXPECT_TRUE(fs::is_symlink(m.drive_dir('C') + "/WORK/ALIAS.TXT"));
}

TEST_F(Confinement, ALinkToItsOwnParentIsNotWalked) {
    // A tree walk (as TREEDEL and DIRSUM make) sees each file once and never the parent
    // again through a link.
    fs::create_symlink("..", m.drive_dir('C') + "/WORK/PARENT");
    fs::create_symlink(".", m.drive_dir('C') + "/WORK/SELF");
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x16), (std::vector<std::string>{". 10", ".. 10", "A.TXT 20"}));
    EXPECT_EQ(dos::change_directory("C:\\WORK\\PARENT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\PARENT\\WORK\\A.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\SELF\\A.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_TRUE(fs::exists(m.drive_dir('C') + "/WORK/A.TXT"));
}

TEST_F(Confinement, NoDosPathReachesOutside) {
    std::string up_chain = "C:\\WORK";
    for (int i = 0; i < 30; ++i) up_chain += "\\..";
    const char* paths[] = {"C:\\SECRET.TXT", "C:\\UP\\secret.txt", "C:\\ESCAPE\\PASSWD", "C:\\..\\secret.txt",
                           "..\\..\\secret.txt", "C:/../secret.txt", "C:\\WORK\\..\\..\\SECRET.TXT",
                           "C:\\LOOP\\X", "C:\\ABSIN\\A.TXT", "C:\\DANGLING", "C:\\PIPE", "C:\\SE|RET.TXT"};
    for (const char* p : paths) {
        int h = -1;
        EXPECT_NE(dos::open(p, dos::O_READ, h), 0) << p;
        EXPECT_NE(dos::create(std::string(p) + "\\X", 0, h), 0) << p;
        EXPECT_NE(dos::change_directory(p), 0) << p;
        EXPECT_NE(dos::make_directory(std::string(p) + "\\D"), 0) << p;
    }
    int h;
    EXPECT_EQ(dos::open(up_chain + "\\SECRET.TXT", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    std::string t;
    EXPECT_EQ(dos::truename(up_chain, t), dos::E_PATH_NOT_FOUND);
    // Creating over an invisible host object replaces nothing.
    EXPECT_EQ(dos::create("C:\\SECRET.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::create("C:\\PIPE", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::rename("C:\\WORK\\A.TXT", "C:\\ESCAPE"), dos::E_ACCESS_DENIED);
    std::ifstream secret(m.dir() + "/secret.txt");
    std::string content;
    std::getline(secret, content);
    EXPECT_EQ(content, "outside");
    EXPECT_TRUE(fs::is_symlink(m.drive_dir('C') + "/ESCAPE"));
    // Nothing new appeared next to the drive.
    for (const auto& e : fs::directory_iterator(m.dir()))
        EXPECT_TRUE(e.path().filename() == "secret.txt" || e.path().filename() == "machine.ini" ||
                    e.path().filename() == "state" || e.path().filename() == "run" ||
                    e.path().filename().string().rfind("drive_", 0) == 0)
            << e.path();
}

TEST_F(Confinement, HostAccessRefusesEscapesDirectly) {
    using dos::detail::open_beneath;
    for (const char* rel : {"../secret.txt", "UP/secret.txt", "SECRET.TXT", "ESCAPE/passwd", "/etc/passwd",
                            "LOOP", "WORK/../../secret.txt"}) {
        int fd = open_beneath(2, rel, O_RDONLY);
        EXPECT_LT(fd, 0) << rel;
        if (fd >= 0) ::close(fd);
    }
    // No link is followed, not even one that stays inside the drive.
    for (const char* rel : {"INSIDE/A.TXT", "INSIDE", "WORK/ALIAS.TXT", "ABSIN/A.TXT"}) {
        int fd = open_beneath(2, rel, O_RDONLY);
        EXPECT_LT(fd, 0) << rel;
        EXPECT_EQ(errno, ELOOP) << rel;
        if (fd >= 0) ::close(fd);
    }
    int fd = open_beneath(2, "WORK/A.TXT", O_RDONLY);
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
}

TEST_F(Dos, AttributesLiveInModeAndXattr) {
    m.write_file("C:\\F.TXT", "f", 0x00);
    m.make_dir("C:\\DIR");
    attach();
    std::string f = host("C:\\F.TXT");
    ASSERT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_HIDDEN | dos::A_ARCHIVE), 0);
    EXPECT_EQ(xattr_text(f), "0x22");
    uint8_t a;
    ASSERT_EQ(dos::get_attributes("C:\\F.TXT", a), 0);
    EXPECT_EQ(a, 0x22);
    ASSERT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_READONLY | dos::A_SYSTEM), 0);
    struct stat st;
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_FALSE(st.st_mode & S_IWUSR);
    ASSERT_EQ(dos::get_attributes("C:\\F.TXT", a), 0);
    EXPECT_EQ(a, 0x05);
    ASSERT_EQ(dos::get_attributes("C:\\DIR", a), 0);
    EXPECT_EQ(a, 0x10);
    ASSERT_EQ(dos::set_attributes("C:\\DIR", dos::A_HIDDEN), 0);
    ASSERT_EQ(dos::get_attributes("C:\\DIR", a), 0);
    EXPECT_EQ(a, 0x12);
    EXPECT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_DIRECTORY), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_LABEL), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::get_attributes("C:\\NONE.TXT", a), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::get_attributes("C:\\NODIR\\F.TXT", a), dos::E_PATH_NOT_FOUND);
    // Other writers' forms of the extended attribute are read tolerantly.
    struct Form {
        std::string_view text;
        uint8_t want;
    };
    for (Form form : {Form{"0x2", 0x03}, Form{"34", 0x23}, Form{std::string_view("0x22\0", 5), 0x23},
                   Form{"junk", 0x01}, Form{"0xff", 0x27}}) {
        setxattr(f.c_str(), "user.DOSATTRIB", form.text.data(), form.text.size(), 0);
        ASSERT_EQ(dos::get_attributes("C:\\F.TXT", a), 0);
        EXPECT_EQ(a, form.want) << form.text;
    }
}

TEST_F(Dos, CreatingAndWritingSetArchive) {
    m.write_file("C:\\OLD.TXT", "old", 0x00);
    attach();
    int h;
    ASSERT_EQ(dos::create("C:\\NEW.TXT", dos::A_HIDDEN, h), 0);
    dos::close(h);
    EXPECT_EQ(xattr_text(host("C:\\NEW.TXT")), "0x22");
    ASSERT_EQ(dos::open("C:\\OLD.TXT", dos::O_READWRITE, h), 0);
    uint8_t a;
    dos::get_attributes("C:\\OLD.TXT", a);
    EXPECT_EQ(a, 0x00);   // opening alone changes nothing
    uint32_t n;
    ASSERT_EQ(dos::write(h, "new", 3, n), 0);
    dos::close(h);
    dos::get_attributes("C:\\OLD.TXT", a);
    EXPECT_EQ(a, 0x20);
    EXPECT_EQ(dos::create_new("C:\\OLD.TXT", 0, h), dos::E_FILE_EXISTS);
}

TEST_F(Dos, ReadOnlyFilesAreRefused) {
    m.write_file("C:\\RO.TXT", "keep", 0x21);
    ::chmod(host("C:\\RO.TXT").c_str(), 0444);
    attach();
    int h;
    EXPECT_EQ(dos::open("C:\\RO.TXT", dos::O_WRITE, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::open("C:\\RO.TXT", dos::O_READWRITE, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::create("C:\\RO.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_file("C:\\RO.TXT"), dos::E_ACCESS_DENIED);
    ASSERT_EQ(dos::open("C:\\RO.TXT", dos::O_READ, h), 0);
    uint32_t n;
    EXPECT_EQ(dos::write(h, "x", 1, n), dos::E_ACCESS_DENIED);
    dos::close(h);
    EXPECT_EQ(*m.read_file("C:\\RO.TXT"), "keep");
    // Renaming is allowed, as in DOS.
    EXPECT_EQ(dos::rename("C:\\RO.TXT", "C:\\RO2.TXT"), 0);
    ASSERT_EQ(dos::set_attributes("C:\\RO2.TXT", 0), 0);
    EXPECT_EQ(dos::remove_file("C:\\RO2.TXT"), 0);
    EXPECT_FALSE(m.exists("C:\\RO2.TXT"));
}

TEST_F(Dos, FileReadWriteSeek) {
    attach();
    int h;
    ASSERT_EQ(dos::create("C:\\F.BIN", 0, h), 0);
    uint32_t n, pos;
    ASSERT_EQ(dos::write(h, "hello world", 11, n), 0);
    EXPECT_EQ(n, 11u);
    ASSERT_EQ(dos::seek(h, -5, dos::SEEK_FROM_END, pos), 0);
    EXPECT_EQ(pos, 6u);
    char b[16] = {};
    ASSERT_EQ(dos::read(h, b, sizeof b, n), 0);
    EXPECT_EQ(std::string(b, n), "world");
    EXPECT_EQ(dos::seek(h, -20, dos::SEEK_FROM_CURRENT, pos), dos::E_INVALID_FUNCTION);
    // A write of no bytes cuts the file at the position.
    ASSERT_EQ(dos::seek(h, 5, dos::SEEK_FROM_START, pos), 0);
    ASSERT_EQ(dos::write(h, "", 0, n), 0);
    dos::close(h);
    EXPECT_EQ(*m.read_file("C:\\F.BIN"), "hello");
    EXPECT_EQ(dos::close(h), dos::E_INVALID_HANDLE);
    EXPECT_EQ(dos::read(99, b, 1, n), dos::E_INVALID_HANDLE);
    EXPECT_EQ(dos::open("C:\\F.BIN", 3, h), dos::E_INVALID_ACCESS);
    EXPECT_EQ(dos::open("C:\\", dos::O_READ, h), dos::E_ACCESS_DENIED);
    m.make_dir("C:\\D");
    EXPECT_EQ(dos::open("C:\\D", dos::O_READ, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::open("C:\\*.BIN", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
}

TEST_F(Dos, HandlesRunOut) {
    m.write_file("C:\\F.TXT", "f");
    attach();
    std::vector<int> open_handles;
    int h, rc;
    while ((rc = dos::open("C:\\F.TXT", dos::O_READ, h)) == 0) open_handles.push_back(h);
    EXPECT_EQ(rc, dos::E_TOO_MANY_FILES);
    EXPECT_EQ(open_handles.size(), 15u);   // 20 less the five standard handles
    EXPECT_EQ(open_handles.front(), 5);
    for (int x : open_handles) dos::close(x);
}

TEST_F(Dos, DirectoriesMakeChangeRemove) {
    m.write_file("C:\\FULL\\F.TXT", "f");
    attach();
    EXPECT_EQ(dos::make_directory("C:\\NEW"), 0);
    EXPECT_TRUE(fs::is_directory(m.drive_dir('C') + "/NEW"));
    EXPECT_EQ(dos::make_directory("C:\\NEW"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::make_directory("C:\\NO\\NEW"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::make_directory("C:\\"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::change_directory("C:\\new"), 0);
    std::string d;
    ASSERT_EQ(dos::get_current_directory(0, d), 0);
    EXPECT_EQ(d, "NEW");
    ASSERT_EQ(dos::get_current_directory(3, d), 0);
    EXPECT_EQ(d, "NEW");
    EXPECT_EQ(dos::get_current_directory(4, d), dos::E_INVALID_DRIVE);
    // Relative paths go from the current directory.
    EXPECT_EQ(dos::make_directory("SUB"), 0);
    EXPECT_EQ(dos::change_directory("SUB"), 0);
    dos::get_current_directory(0, d);
    EXPECT_EQ(d, "NEW\\SUB");
    std::string t;
    EXPECT_EQ(dos::truename("..\\X.TXT", t), 0);
    EXPECT_EQ(t, "C:\\NEW\\X.TXT");
    EXPECT_EQ(dos::truename("*.*", t), 0);
    EXPECT_EQ(t, "C:\\NEW\\SUB\\????????.???");
    EXPECT_EQ(dos::truename("C:", t), 0);
    EXPECT_EQ(t, "C:\\NEW\\SUB");
    EXPECT_EQ(dos::truename("Q:\\X", t), dos::E_INVALID_DRIVE);
    // Refusals: the current directory, a non-empty one, the root, a file, a missing one.
    EXPECT_EQ(dos::remove_directory("C:\\NEW\\SUB"), dos::E_CURRENT_DIRECTORY);
    EXPECT_EQ(dos::remove_directory("C:\\NEW"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_directory("C:\\FULL"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_directory("C:\\"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_directory("C:\\FULL\\F.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_directory("C:\\GONE"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::change_directory("C:\\FULL\\F.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::change_directory("\\"), 0);
    EXPECT_EQ(dos::remove_directory("C:\\NEW\\SUB"), 0);
    EXPECT_EQ(dos::remove_directory("NEW"), 0);
    EXPECT_FALSE(fs::exists(m.drive_dir('C') + "/NEW"));
    // A directory holding only what DOS does not show is not empty for the host: kept.
    m.make_dir("C:\\ODD");
    mkfifo((m.drive_dir('C') + "/ODD/pipe").c_str(), 0644);
    EXPECT_EQ(list("C:\\ODD\\*.*", 0x16), (std::vector<std::string>{". 10", ".. 10"}));
    EXPECT_EQ(dos::remove_directory("C:\\ODD"), dos::E_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(m.drive_dir('C') + "/ODD/pipe"));
}

TEST_F(Dos, PathLengthLimits) {
    attach();
    // 8-character names: "C:\" + 7 x "DDDDDDDD\" is 3 + 62 = 65 characters.
    std::string p = "C:";
    for (int i = 0; i < 7; ++i) {
        p += "\\DDDDDDD" + std::to_string(i);
        ASSERT_EQ(dos::make_directory(p), 0) << p;
    }
    EXPECT_EQ(dos::change_directory(p), 0);   // 62 characters after "C:\"
    p += "\\EEE";                              // 66 after "C:\"
    ASSERT_EQ(dos::make_directory(p), 0);
    EXPECT_EQ(dos::change_directory(p), dos::E_PATH_NOT_FOUND);
    std::string t;
    EXPECT_EQ(dos::truename(p + "\\X", t), 0);
    std::string long79 = "C:\\" + std::string(8, 'A');
    while (long79.size() + 9 <= 79) long79 += "\\" + std::string(8, 'B');
    long79 += "\\" + std::string(79 - long79.size() - 1, 'C');
    ASSERT_EQ(long79.size(), 79u);
    EXPECT_EQ(dos::truename(long79, t), 0);
    EXPECT_EQ(dos::truename(long79 + "C", t), dos::E_PATH_NOT_FOUND);
    int h;
    EXPECT_EQ(dos::open(long79 + "C", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    dos::change_directory("C:\\");
}

TEST_F(Dos, RenameFilesAndDirectories) {
    m.write_file("C:\\A\\F.TXT", "f");
    m.write_file("C:\\A\\G.TXT", "g");
    m.make_dir("C:\\B");
    m.add_drive('D');
    attach();
    EXPECT_EQ(dos::rename("C:\\A\\F.TXT", "C:\\B\\H.TXT"), 0);
    EXPECT_EQ(*m.read_file("C:\\B\\H.TXT"), "f");
    EXPECT_EQ(dos::rename("C:\\A\\G.TXT", "C:\\B\\H.TXT"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::rename("C:\\A\\G.TXT", "D:\\G.TXT"), dos::E_NOT_SAME_DEVICE);
    EXPECT_EQ(dos::rename("C:\\A\\NONE.TXT", "C:\\A\\X.TXT"), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\A\\G.TXT", "C:\\NODIR\\X.TXT"), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::rename("C:\\A", "C:\\A2"), 0);
    EXPECT_EQ(*m.read_file("C:\\A2\\G.TXT"), "g");
    EXPECT_EQ(dos::rename("C:\\A2", "C:\\A2\\INNER"), dos::E_ACCESS_DENIED);
    ASSERT_EQ(dos::change_directory("C:\\A2"), 0);
    EXPECT_EQ(dos::rename("C:\\A2", "C:\\A3"), dos::E_ACCESS_DENIED);
    dos::change_directory("C:\\");
    EXPECT_EQ(dos::rename("C:\\", "C:\\X"), dos::E_ACCESS_DENIED);
}

TEST_F(Dos, DevicesInEveryDirectory) {
    m.make_dir("C:\\WORK");
    attach();
    int h;
    ASSERT_EQ(dos::open("C:\\WORK\\NUL", dos::O_READWRITE, h), 0);
    EXPECT_TRUE(dos::is_device(h));
    uint32_t n;
    EXPECT_EQ(dos::write(h, "gone", 4, n), 0);
    EXPECT_EQ(n, 4u);
    char b[4];
    EXPECT_EQ(dos::read(h, b, 4, n), 0);
    EXPECT_EQ(n, 0u);
    dos::close(h);
    EXPECT_EQ(dos::open("C:\\NOSUCH\\NUL", dos::O_READ, h), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\NUL.TXT"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(list("C:\\WORK\\NUL", 0), (std::vector<std::string>{"NUL 00"}));
    // CON goes to the screen; PRN and LPT1 to the printer file.
    ASSERT_EQ(dos::create("con.txt", 0, h), 0);
    EXPECT_TRUE(dos::is_device(h));
    dos::write(h, "on screen\r\n", 11, n);
    dos::close(h);
    EXPECT_EQ(screen_row(0), "on screen");
    dos::write_string("a\tb\r\n");
    EXPECT_EQ(screen_row(1), "a       b");
    ASSERT_EQ(dos::open("C:\\WORK\\LPT1", dos::O_WRITE, h), 0);
    dos::write(h, "page 1\r\n", 8, n);
    dos::close(h);
    dos::write(dos::STDPRN, "page 2\r\n", 8, n);
    EXPECT_EQ(m.printer_output(), "page 1\r\npage 2\r\n");
    EXPECT_FALSE(dos::is_device(99));
}

TEST_F(Dos, OfflinePrinterRaisesACriticalError) {
    m.set("machine", "printer", "offline");
    attach();
    handler({dos::CRIT_RETRY, dos::CRIT_FAIL});
    uint32_t n;
    EXPECT_EQ(dos::write(dos::STDPRN, "x", 1, n), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(critical_codes, (std::vector<int>{2, 2}));
    EXPECT_EQ(critical_drives, (std::vector<int>{-1, -1}));
    handler({dos::CRIT_IGNORE});
    EXPECT_EQ(dos::write(dos::STDPRN, "x", 1, n), 0);
    EXPECT_EQ(n, 1u);
}

TEST_F(Dos, PrinterCommandGetsTheBytes) {
    m.set("machine", "printer", "command:cat > printed.txt");
    attach();
    uint32_t n;
    EXPECT_EQ(dos::write(dos::STDPRN, "via pipe\r\n", 10, n), 0);
    dos::detail::flush_all();   // what exit does: the command ends and has everything
    std::ifstream in(m.dir() + "/printed.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "via pipe\r");
}

TEST_F(Dos, DisketteWithoutMediaAsksTheHandler) {
    m.add_drive('A', "diskette", "absent");
    attach();
    handler({dos::CRIT_FAIL});
    int rc;
    list("A:\\*.*", 0x16, &rc);
    EXPECT_EQ(rc, dos::E_FAIL_ON_INT24);
    std::string t;
    EXPECT_EQ(dos::truename("A:", t), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::get_current_directory(1, t), dos::E_FAIL_ON_INT24);
    dos::DiskSpace sp;
    EXPECT_EQ(dos::get_free_space(1, sp), dos::E_FAIL_ON_INT24);
    int h;
    EXPECT_EQ(dos::open("A:\\F.TXT", dos::O_READ, h), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::change_directory("A:\\X"), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(critical_codes, std::vector<int>(6, 2));
    EXPECT_EQ(critical_drives, std::vector<int>(6, 0));
    // Ignore: what must produce something fails with "not ready"; a delete pretends.
    handler({dos::CRIT_IGNORE});
    EXPECT_EQ(dos::truename("A:\\X", t), dos::E_NOT_READY);
    EXPECT_EQ(dos::remove_file("A:\\X"), 0);
    // Retry asks again (the drive stays empty), then Fail.
    handler({dos::CRIT_RETRY, dos::CRIT_RETRY, dos::CRIT_FAIL});
    EXPECT_EQ(dos::open("A:\\F.TXT", dos::O_READ, h), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(critical_codes.size(), 3u);
    critical_codes.clear();
    // Selecting the drive does not touch it.
    EXPECT_EQ(dos::select_drive(0), 5);
    EXPECT_EQ(dos::get_current_drive(), 0);
    EXPECT_TRUE(critical_codes.empty());
}

TEST_F(Dos, UnformattedAndWriteProtected) {
    m.add_drive('A', "diskette", "unformatted");
    m.add_drive('B', "diskette", "present");
    m.set("drive B", "write_protect", "yes");
    m.write_file("B:\\F.TXT", "f");
    attach();
    handler({dos::CRIT_FAIL});
    int rc;
    list("A:\\*.*", 0x16, &rc);
    EXPECT_EQ(critical_codes, std::vector<int>{12});
    critical_codes.clear();
    EXPECT_EQ(list("B:\\*.*", 0), std::vector<std::string>{"F.TXT 20"});
    int h;
    EXPECT_EQ(dos::open("B:\\F.TXT", dos::O_READ, h), 0);
    dos::close(h);
    EXPECT_TRUE(critical_codes.empty());
    EXPECT_EQ(dos::create("B:\\G.TXT", 0, h), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::remove_file("B:\\F.TXT"), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::make_directory("B:\\D"), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::set_attributes("B:\\F.TXT", dos::A_HIDDEN), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::rename("B:\\F.TXT", "B:\\G.TXT"), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(critical_codes, std::vector<int>(5, 0));
    EXPECT_TRUE(m.exists("B:\\F.TXT"));
    EXPECT_FALSE(m.exists("B:\\G.TXT"));
}

TEST_F(Dos, DosPromptWithoutHandler) {
    m.add_drive('A', "diskette", "absent");
    attach();
    bios::push_key(0x1372);   // "r": retry
    bios::push_key(0x2146);   // "F": fail
    int rc;
    list("A:\\*.*", 0x16, &rc);
    EXPECT_EQ(rc, dos::E_FAIL_ON_INT24);
    EXPECT_EQ(screen_row(0), "Not ready reading drive A");
    EXPECT_EQ(screen_row(1), "Abort, Retry, Fail?r");
    EXPECT_EQ(screen_row(2), "Not ready reading drive A");
    EXPECT_EQ(screen_row(3), "Abort, Retry, Fail?F");
    // Where DOS can ignore, it offers it.
    bios::push_key(0x1769);   // "i"
    EXPECT_EQ(dos::remove_file("A:\\X.TXT"), 0);
    EXPECT_EQ(screen_row(4), "Not ready writing drive A");
    EXPECT_EQ(screen_row(5), "Abort, Retry, Ignore, Fail?i");
}

// The question's first line as DOS builds it, for its own prompt and for a handler's.
TEST(CriticalErrorLine, NamesTheErrorTheDirectionAndTheDriveOrDevice) {
    struct Case {
        dos::CriticalError error;
        std::string_view device;
        std::string_view line;
    };
    const Case cases[] = {
        {{0, 1, true, true}, "", "Write protect error writing drive B"},
        {{2, 0, true, false}, "", "Not ready reading drive A"},
        {{9, -1, false, true}, "PRN", "Printer out of paper error writing device PRN"},
        {{10, -1, false, true}, "", "Write fault error writing device"},
        {{15, 2, true, false}, "", "Invalid disk change reading drive C"},
        {{16, 0, true, false}, "", "General failure reading drive A"},
        {{-1, 0, true, true}, "", "General failure writing drive A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::critical_error_line(c.error, c.device), c.line) << c.error.code;
    EXPECT_EQ(dos::critical_error_text(5), "Invalid device request parameters");
    EXPECT_EQ(dos::critical_error_text(12), "General failure");
}

TEST_F(Dos, AbortEndsTheProgram) {
    m.add_drive('A', "diskette", "absent");
    attach();
    handler({dos::CRIT_ABORT});
    EXPECT_EXIT(
        {
            std::string t;
            dos::truename("A:\\X", t);
            std::exit(9);
        },
        ::testing::ExitedWithCode(0), "");
}

// A kill fault ends the process at the matching call, before the call has done anything.
TEST_F(Dos, AKillFaultEndsTheProgramAtTheNthCall) {
    m.write_file("C:\\WORK\\KEEP.TXT", "k");
    m.fault("any C:\\WORK\\*", "kill after:2");
    attach();
    EXPECT_EXIT(
        {
            int h = -1;
            dos::create("C:\\WORK\\A.TXT", 0, h);
            dos::close(h);
            dos::rename("C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT");
            dos::remove_file("C:\\WORK\\B.TXT");   // the third call: never done
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(m.exists("C:\\WORK\\B.TXT"));
    EXPECT_FALSE(m.exists("C:\\WORK\\A.TXT"));
}

TEST_F(Dos, InjectedFaultsWithCounts) {
    m.write_file("C:\\WORK\\LOCKED.TXT", "l");
    m.write_file("C:\\WORK\\FLAKY.TXT", "f");
    m.write_file("C:\\WORK\\LATE.TXT", "x");
    m.fault("delete C:\\WORK\\LOCKED.TXT", "access_denied");
    m.fault("open c:\\work\\fl*", "critical:2 x2");
    m.fault("read C:\\WORK\\LATE.TXT", "sharing_violation x1 after:2");
    attach();
    EXPECT_EQ(dos::remove_file("C:\\WORK\\LOCKED.TXT"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_file("c:\\work\\locked.txt"), dos::E_ACCESS_DENIED);
    EXPECT_TRUE(m.exists("C:\\WORK\\LOCKED.TXT"));
    handler({dos::CRIT_RETRY});
    int h;
    ASSERT_EQ(dos::open("C:\\WORK\\FLAKY.TXT", dos::O_READ, h), 0);   // fires twice, retried
    dos::close(h);
    EXPECT_EQ(critical_codes, (std::vector<int>{2, 2}));
    ASSERT_EQ(dos::open("C:\\WORK\\FLAKY.TXT", dos::O_READ, h), 0);   // used up
    dos::close(h);
    EXPECT_EQ(critical_codes.size(), 2u);
    EXPECT_EQ(machine::process().state->fault_hits[1], 4u);
    ASSERT_EQ(dos::open("C:\\WORK\\LATE.TXT", dos::O_READ, h), 0);
    char b[2];
    uint32_t n;
    EXPECT_EQ(dos::read(h, b, 1, n), 0);
    EXPECT_EQ(dos::read(h, b, 1, n), 0);
    EXPECT_EQ(dos::read(h, b, 1, n), dos::E_SHARING_VIOLATION);
    EXPECT_EQ(dos::read(h, b, 1, n), 0);
    dos::close(h);
}

TEST_F(Dos, FreeSpaceFromSettingsOrHost) {
    m.set("drive C", "total_clusters", "1000");
    m.set("drive C", "free_clusters", "250");
    m.set("drive C", "sectors_per_cluster", "8");
    m.add_drive('D');
    attach();
    dos::DiskSpace sp;
    ASSERT_EQ(dos::get_free_space(3, sp), 0);
    EXPECT_EQ(sp.total_clusters, 1000);
    EXPECT_EQ(sp.free_clusters, 250);
    EXPECT_EQ(sp.sectors_per_cluster, 8);
    EXPECT_EQ(sp.bytes_per_sector, 512);
    ASSERT_EQ(dos::get_free_space(0, sp), 0);
    EXPECT_EQ(sp.free_clusters, 250);
    ASSERT_EQ(dos::get_free_space(4, sp), 0);   // auto: from the host, clamped
    EXPECT_GT(sp.total_clusters, 0);
    EXPECT_LE(sp.free_clusters, sp.total_clusters);
    EXPECT_EQ(dos::get_free_space(7, sp), dos::E_INVALID_DRIVE);
}

TEST_F(Dos, ADisketteOfAGivenSizeHasWhatItsFilesLeaveFree) {
    // A: has 2847 clusters of 512 bytes and automatic free space.
    attach();
    dos::DiskSpace sp;
    ASSERT_EQ(dos::get_free_space(1, sp), 0);
    EXPECT_EQ(sp.total_clusters, 2847);
    EXPECT_EQ(sp.free_clusters, 2847);
    m.write_file_sized("A:\\BIG.DAT", 10 * 512 + 1);          // 11 clusters
    m.write_file("A:\\EMPTY.TXT", "");                          // none
    m.write_file_sized("A:\\SUB\\INNER.DAT", 512);              // 1, and SUB's entries 1
    ASSERT_EQ(dos::get_free_space(1, sp), 0);
    EXPECT_EQ(sp.free_clusters, 2847 - 11 - 1 - 1);
    m.write_file_sized("A:\\HUGE.DAT", 3000 * 512);
    ASSERT_EQ(dos::get_free_space(1, sp), 0);
    EXPECT_EQ(sp.free_clusters, 0);
    EXPECT_EQ(sp.total_clusters, 2847);
}

TEST_F(Dos, FullDriveTakesNoNewBytes) {
    m.set("drive C", "free_clusters", "0");
    m.write_file("C:\\F.TXT", "12345");
    attach();
    int h;
    ASSERT_EQ(dos::open("C:\\F.TXT", dos::O_READWRITE, h), 0);
    uint32_t n;
    ASSERT_EQ(dos::write(h, "abcdefgh", 8, n), 0);
    EXPECT_EQ(n, 5u);
    dos::close(h);
    EXPECT_EQ(*m.read_file("C:\\F.TXT"), "abcde");
    EXPECT_EQ(dos::make_directory("C:\\D"), dos::E_ACCESS_DENIED);
}

TEST_F(Dos, SelectDriveReportsLastDrive) {
    m.add_drive('G');
    attach();
    EXPECT_EQ(dos::get_current_drive(), 2);
    EXPECT_EQ(dos::select_drive(3), 7);   // no [drive D]: stays on C:
    EXPECT_EQ(dos::get_current_drive(), 2);
    EXPECT_EQ(dos::select_drive(6), 7);
    EXPECT_EQ(dos::get_current_drive(), 6);
    EXPECT_EQ(dos::select_drive(30), 7);
    EXPECT_EQ(dos::get_current_drive(), 6);
}

TEST_F(Dos, EnvironmentDateVersionProgram) {
    attach();
    EXPECT_EQ(dos::get_env("comspec"), "C:\\COMMAND.COM");
    EXPECT_TRUE(dos::has_env("PATH"));
    dos::set_env("new", "value");
    EXPECT_EQ(dos::get_env("NEW"), "value");
    EXPECT_EQ(dos::environment().back(), "NEW=value");
    dos::set_env("NEW", "");
    EXPECT_FALSE(dos::has_env("NEW"));
    dos::set_env("BAD", std::string_view("a\x1f" "b", 3));
    EXPECT_FALSE(dos::has_env("BAD"));
    dos::Date d = dos::get_date();
    EXPECT_EQ(d.year, 1994);
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.weekday, 3);   // a Wednesday
    EXPECT_EQ(dos::get_time().hour, 10);
    int major, minor;
    dos::get_version(major, minor);
    EXPECT_EQ(major, 5);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(dos::program_path(), "C:\\TEST.EXE");
    EXPECT_EQ(dos::command_tail(), " ARGS");
    EXPECT_EQ(dos::load_segment(), 0x1A2B);
}

TEST_F(Dos, KeysExtendedAndLineInput) {
    attach();
    bios::push_key(0x4800);            // Up: 0, then its scan code
    bios::push_key(0x1E61);            // "a"
    EXPECT_EQ(dos::read_char_noecho(), 0);
    EXPECT_EQ(dos::read_char_noecho(), 0x48);
    EXPECT_EQ(dos::read_char_noecho(), 'a');
    for (uint16_t k : {0x2368, 0x1769, 0x0E08, 0x1F73, 0x1C0D}) bios::push_key(k);   // h i BS s Enter
    EXPECT_EQ(dos::read_line(10), "hs");
    EXPECT_FALSE(dos::char_ready());
    bios::push_key(0x1E61);
    EXPECT_TRUE(dos::char_ready());
    dos::read_char_noecho();
}

namespace {
int breaks_seen = 0;
bool go_on() {
    ++breaks_seen;
    return true;
}
}  // namespace

// DOS's editing keys on the template, the line typed before: what the line becomes and
// what the row shows.
TEST_F(Dos, LineInputEditsWithTheTemplate) {
    attach();
    constexpr uint16_t F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00, F6 = 0x4000,
                       Left = 0x4B00, Right = 0x4D00, Ins = 0x5200, Del = 0x5300, BS = 0x0E08,
                       Esc = 0x011B, Tab = 0x0F09;
    auto ch = [](char c) { return bios::char_key(static_cast<uint8_t>(c)); };
    struct Case {
        std::vector<uint16_t> keys;   // Enter follows
        std::string line;
        std::vector<std::string> rows;
        int max = 20;
    };
    const std::vector<Case> cases = {
        {{F3}, "dir c:\\work", {"dir c:\\work"}},
        {{F1, F1, F1}, "dir", {"dir"}},
        {{Right, Right, Left, F3}, "dir c:\\work", {"dir c:\\work"}},
        {{ch('x'), F3}, "xir c:\\work", {"xir c:\\work"}},                 // typing takes a place
        {{Ins, ch('x'), F3}, "xdir c:\\work", {"xdir c:\\work"}},          // unless inserting
        {{Del, Del, F3}, "r c:\\work", {"r c:\\work"}},
        {{F2, ch('\\')}, "dir c:", {"dir c:"}},
        {{F2, ch('d'), F3}, "dir c:\\work", {"dir c:\\work"}},             // no later d: nothing
        {{F4, ch('c'), F3}, "c:\\work", {"c:\\work"}},
        {{ch('a'), ch('b'), BS, F3}, "air c:\\work", {"air c:\\work"}},
        {{ch('x'), ch('y'), Esc, F3}, "dir c:\\work", {"xy\\", "dir c:\\work"}},
        {{ch('c'), ch('d'), F5, F3}, "cd", {"cd@", "cd"}},
        {{F6, ch('x')}, "\x1Ax", {"^Zx"}},
        {{F6, BS, ch('a'), Tab, BS, ch('b')}, "ab", {"ab"}},                // taken back whole
        {{F3}, "dir c", {"dir c"}, 5},                                    // only what fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        bios::scroll_up(0, 0, bios::kRows - 1, bios::kCols - 1, 0, 0x07);
        bios::set_cursor(0, 0);
        for (uint16_t k : c.keys) ASSERT_TRUE(bios::push_key(k));
        bios::push_key(0x1C0D);
        dos::LineBuffer b;
        b.max = c.max;
        b.text = "dir c:\\work";
        ASSERT_TRUE(dos::read_line(b));
        EXPECT_EQ(b.text, c.line);
        for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(screen_row(static_cast<int>(r)), c.rows[r]);
        EXPECT_EQ(screen_row(static_cast<int>(c.rows.size())), "");
    }
}

TEST_F(Dos, LineInputAtABreak) {
    attach();
    dos::set_break_handler(go_on);
    machine::State& s = *machine::process().state;
    // A caller that gives the line up: the input ends, "^C" shows, the template stays, and
    // the keys typed after the Ctrl-C go with the line.
    breaks_seen = 0;
    for (uint16_t k : {0x1E61, 0x2E03, 0x3062, 0x1C0D}) bios::push_key(k);   // a ^C b Enter
    dos::LineBuffer b;
    b.max = 10;
    b.text = "old";
    b.end_at_break = true;
    EXPECT_FALSE(dos::read_line(b));
    EXPECT_EQ(b.text, "old");
    EXPECT_EQ(breaks_seen, 1);
    EXPECT_EQ(screen_row(0), "a^C");
    EXPECT_FALSE(bios::key_available());
    // Otherwise the line starts again on the new row; the keys typed before the break
    // are given up with it.
    bios::scroll_up(0, 0, bios::kRows - 1, bios::kCols - 1, 0, 0x07);
    bios::set_cursor(0, 0);
    for (uint16_t k : {0x1E61, 0x0000, 0x3062, 0x1C0D}) bios::push_key(k);   // a Ctrl-Break b Enter
    s.break_pending = 1;
    EXPECT_EQ(dos::read_line(10), "b");
    EXPECT_EQ(breaks_seen, 2);
    EXPECT_EQ(screen_row(0), "^C");
    EXPECT_EQ(screen_row(1), "b");
    EXPECT_EQ(s.break_pending, 0);
}

TEST_F(Dos, CtrlBreakTypedDuringTheWork) {
    attach();
    dos::set_break_handler(go_on);
    breaks_seen = 0;
    machine::State& s = *machine::process().state;
    bios::push_key(0x1E61);
    s.timed[0] = machine::TimedKey{s.dos_calls + 2, machine::kKeyCtrlBreak, 0};
    s.timed_count = 1;
    dos::get_current_drive();
    EXPECT_EQ(breaks_seen, 0);
    dos::get_current_drive();   // the break arrives at this call and is noticed
    EXPECT_EQ(breaks_seen, 1);
    EXPECT_EQ(s.break_pending, 0);
    EXPECT_EQ(screen_row(0), "^C");
    // The key typed before it is still there; the break word is gone.
    uint16_t k = 0;
    EXPECT_TRUE(bios::key_available(&k));
    EXPECT_EQ(k, 0x1E61);
    EXPECT_EQ(dos::read_char_noecho(), 'a');
    EXPECT_FALSE(bios::key_available());
}

TEST_F(Dos, CtrlBreakWithoutHandlerEndsTheProgram) {
    attach();
    EXPECT_EXIT(
        {
            machine::process().state->break_pending = 1;
            bios::push_key(0x0000);
            dos::get_current_drive();
            std::exit(9);
        },
        ::testing::ExitedWithCode(0), "");
}

class Exec : public Dos {
protected:
    void SetUp() override {
        m.install_program("PROBE.EXE", "C:\\BIN\\PROBE.EXE");
        m.make_dir("C:\\WORK");
        m.write_file("C:\\BIN\\TEXT.EXE", "not a program");
        ::chmod(host("C:\\BIN\\TEXT.EXE").c_str(), 0755);
        attach();
    }
};

TEST_F(Exec, ChildExitCodeAndCurrentDirectory) {
    int code = -1;
    ASSERT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " EXIT 7", code), 0);
    EXPECT_EQ(code, 7);
    ASSERT_EQ(dos::exec("c:\\bin\\probe.exe", " CD C:\\WORK", code), 0);
    EXPECT_EQ(code, 0);
    std::string d;
    ASSERT_EQ(dos::get_current_directory(3, d), 0);
    EXPECT_EQ(d, "WORK");   // the child's change stays
    ASSERT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " MAKE C:\\WORK\\OUT.TXT hello", code), 0);
    EXPECT_EQ(*m.read_file("C:\\WORK\\OUT.TXT"), "HELLO");
    EXPECT_EQ(list("C:\\WORK\\*.TXT", 0), std::vector<std::string>{"OUT.TXT 20"});   // seen at once
    dos::change_directory("C:\\");
}

TEST_F(Exec, CrashedChildMarksTheRun) {
    int code = -1;
    EXPECT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " CRASH", code), dos::E_GENERAL_FAILURE);
    EXPECT_EQ(machine::process().state->outcome, machine::Outcome::crashed);
    machine::process().state->outcome = machine::Outcome::none;
}

TEST_F(Exec, Refusals) {
    int code = -1;
    EXPECT_EQ(dos::exec("C:\\BIN\\TEXT.EXE", "", code), dos::E_BAD_FORMAT);
    EXPECT_EQ(dos::exec("C:\\BIN\\NONE.EXE", "", code), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::exec("C:\\NODIR\\NONE.EXE", "", code), dos::E_PATH_NOT_FOUND);
    EXPECT_EQ(dos::exec("C:\\BIN", "", code), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " " + std::string(126, 'X'), code), dos::E_INVALID_FUNCTION);
    ASSERT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " EXIT " + std::string(116, '0') + "3", code), 0);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(dos::exec_replace("C:\\BIN\\TEXT.EXE", ""), dos::E_BAD_FORMAT);
}

TEST_F(Exec, NoHostDescriptorOutlivesItsService) {
    // Refusals after a host object was opened, opens and a create that find the handle
    // table full, a child's start: the process holds as many host descriptors after
    // them as before.
    auto open_fds = [] {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    int h = -1, code = -1;
    ASSERT_EQ(dos::create("C:\\WORK\\RO.TXT", dos::A_READONLY, h), 0);
    ASSERT_EQ(dos::close(h), 0);
    const size_t before = open_fds();
    EXPECT_EQ(dos::open("C:\\WORK\\RO.TXT", dos::O_WRITE, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::create("C:\\WORK\\RO.TXT", 0, h), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\RO.TXT"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::exec("C:\\BIN\\TEXT.EXE", "", code), dos::E_BAD_FORMAT);
    std::vector<int> held;
    while (dos::open("C:\\BIN\\TEXT.EXE", dos::O_READ, h) == 0) held.push_back(h);
    EXPECT_EQ(dos::open("C:\\WORK\\RO.TXT", dos::O_READ, h), dos::E_TOO_MANY_FILES);
    EXPECT_EQ(dos::create("C:\\WORK\\NEW.TXT", 0, h), dos::E_TOO_MANY_FILES);
    for (int x : held) EXPECT_EQ(dos::close(x), 0);
    ASSERT_EQ(dos::exec("C:\\BIN\\PROBE.EXE", " EXIT 0", code), 0);
    EXPECT_EQ(open_fds(), before);
}

TEST_F(Exec, AProgramWrittenThroughDosCanBeRun) {
    // What an installer or an extractor writes: a new .EXE (or .COM) file is runnable,
    // other new files are not host executables.
    const std::string program = *m.read_file("C:\\BIN\\PROBE.EXE");
    for (const char* name : {"C:\\WORK\\COPY.EXE", "C:\\WORK\\COPY.COM", "C:\\WORK\\COPY.DAT"}) {
        int handle = -1;
        ASSERT_EQ(dos::create(name, 0, handle), 0) << name;
        uint32_t done = 0;
        ASSERT_EQ(dos::write(handle, program.data(), static_cast<uint32_t>(program.size()), done), 0);
        dos::close(handle);
    }
    int code = -1;
    ASSERT_EQ(dos::exec("C:\\WORK\\COPY.EXE", " EXIT 5", code), 0);
    EXPECT_EQ(code, 5);
    ASSERT_EQ(dos::exec("C:\\WORK\\COPY.COM", " EXIT 6", code), 0);
    EXPECT_EQ(code, 6);
    struct stat st {};
    ASSERT_EQ(::stat(host("C:\\WORK\\COPY.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST_F(Exec, BatchFilesRunThroughComspec) {
    // COMSPEC is PROBE.EXE here: it is started with "/C path tail" and says so.
    m.install_program("PROBE.EXE", "C:\\COMMAND.COM");
    m.write_file("C:\\RUN.BAT", "@echo off\r\n");
    attach();
    int code = -1;
    ASSERT_EQ(dos::exec("C:\\RUN.BAT", " ONE", code), 0);
    EXPECT_EQ(code, 1);   // PROBE does not know "/C"
    EXPECT_EQ(screen_row(0), "UNKNOWN /C");
    dos::set_env("COMSPEC", "");
    EXPECT_EQ(dos::exec("C:\\RUN.BAT", "", code), dos::E_FILE_NOT_FOUND);
}

}  // namespace
