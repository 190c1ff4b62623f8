// Directory search and names (search.cpp, entry_reads.cpp, names.cpp): masks, order, the
// volume label, snapshots, later changes, large directories, the entry details, host
// names in their 8.3 form and the names kept with their files.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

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

    EXPECT_EQ(list("C:\\WORK\\*.*", 0x00), (std::vector<std::string>{"A.TXT 20", "B.TXT 20", "R.TXT 21"}));
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x16),
              (std::vector<std::string>{". 10", ".. 10", "A.TXT 20", "B.TXT 20", "H.TXT 22", "R.TXT 21",
                                        "S.SYS 24", "SUB 10"}));
    EXPECT_EQ(list("C:\\WORK\\*.*", 0x02),
              (std::vector<std::string>{"A.TXT 20", "B.TXT 20", "H.TXT 22", "R.TXT 21"}));
    EXPECT_EQ(list("C:\\WORK\\?.TXT", 0x10), (std::vector<std::string>{"A.TXT 20", "B.TXT 20", "R.TXT 21"}));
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
    EXPECT_EQ(sizes("C:\\D\\*.TXT", dos::A_HIDDEN),
              (std::vector<std::string>{"A.TXT 02 1 1A21", "B.TXT 20 1 1A21"}));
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
    EXPECT_EQ(all[302 + 7].substr(0, 8), "SUB5 12 ");  // hidden; SUB10 and SUB11 sort first

    // Changes through DOS are seen by the next search of the directory.
    ASSERT_EQ(dos::set_attributes("C:\\BIG\\F001.DAT", dos::A_HIDDEN), 0);
    made[1].attr = dos::A_HIDDEN;
    int h;
    uint32_t done = 0;
    ASSERT_EQ(dos::open("C:\\BIG\\F002.DAT", dos::O_READWRITE, h), 0);
    ASSERT_EQ(dos::write(h, "abc", 3, done), 0);
    ASSERT_EQ(dos::write(h, "", 0, done), 0);  // the file ends here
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

TEST_F(Dos, HostNamesShowAs83AndOpenByThem) {
    std::string c = m.drive_dir('C');
    std::ofstream(c + "/longfilename.txt") << "long";
    std::ofstream(c + "/Mixed.Txt") << "mixed";
    std::ofstream(c + "/MIXED.TXT") << "upper";
    std::ofstream(c + "/two words.doc") << "blank";
    attach();
    EXPECT_EQ(list("C:\\*.*", 0x16), (std::vector<std::string>{"LO5716~1.TXT 00", "MI0E93~1.TXT 00",
                                                               "MIXED.TXT 00", "TWF409~1.DOC 00"}));
    // Lookups are case-blind and by the DOS name.
    for (auto [dos_name, want] : {std::pair{"c:\\lo5716~1.txt", "long"},
                                  {"C:\\MI0E93~1.TXT", "mixed"},
                                  {"c:\\mixed.txt", "upper"},
                                  {"C:\\TWF409~1.DOC", "blank"}}) {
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
    EXPECT_EQ(std::string(b, static_cast<size_t>(std::max<ssize_t>(n, 0))),
              "KE8F8B~1.TXT " + std::to_string(st.st_ino));

    fs::rename(k + "keep file 3397.txt", k + "renamed on the host.txt");
    std::ofstream(k + "keep file 4205.txt") << "4205";  // hashes alike and sorts first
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
    EXPECT_EQ(list("C:\\K\\*.*", 0),
              (std::vector<std::string>{"AB.TXT 00", lower + " 00", "KE8F8B~1.TXT 00"}));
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

}  // namespace
}  // namespace dos_test
