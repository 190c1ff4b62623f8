// A short name keeps meaning the same host file: FILESCAN /D, TREEDEL and COMMAND.COM's
// DEL then COPY on folders whose host names give short names that compete (names that
// hash alike, camera files, names differing only in case, a literal ~1 name beside a
// pair). Each run is a program of its own, so what one run named the next one finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace fs = std::filesystem;

namespace {

struct Fixture {
    const char* label;
    std::vector<std::string> hosts;  // the host files of C:\K
    // FILESCAN's pattern for the names that compete, and the host files it asks about,
    // in the order it asks (DOS order): Yes to all but the last.
    const char* pattern;
    std::vector<std::string> asked;
    // The DOS name that DEL and then COPY take, and the host file it names.
    const char* replaced;
    const char* replaced_host;
    bool each_file;  // TREEDEL asks for each file (`*`); otherwise the whole tree at once
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.label; }

std::vector<std::string> numbered(const char* format, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        char b[32];
        std::snprintf(b, sizeof b, format, i);
        out.push_back(b);
    }
    return out;
}

// The three host names hash alike (8F8Bh); so do three of the camera files (3383h) and two
// of the IMG files (0198h).
const Fixture kFixtures[] = {
    {"three names that hash alike",
     {"keep file 3397.txt", "keep file 4205.txt", "keep file 823.txt"},
     "KE8F8B~?.TXT",
     {"keep file 3397.txt", "keep file 4205.txt", "keep file 823.txt"},
     "KE8F8B~1.TXT",
     "keep file 3397.txt",
     true},
    {"1,400 camera files",
     numbered("DSC%05d.jpeg", 0, 1399),
     "DS3383~?.JPE",
     {"DSC00933.jpeg", "DSC01155.jpeg", "DSC01397.jpeg"},
     "DS3383~1.JPE",
     "DSC00933.jpeg",
     false},
    {"300 IMG files",
     numbered("IMG_%04d.jpeg", 1, 300),
     "IM0198~?.JPE",
     {"IMG_0051.jpeg", "IMG_0228.jpeg"},
     "IM0198~1.JPE",
     "IMG_0051.jpeg",
     false},
    {"names differing only in case",
     {"REPORT.TXT", "report.txt"},
     "RE*.TXT",
     {"report.txt", "REPORT.TXT"},
     "REPORT.TXT",
     "REPORT.TXT",
     true},
    {"a literal ~1 name beside a pair",
     {"KE8F8B~1.TXT", "keep file 3397.txt", "keep file 4205.txt"},
     "KE8F8B~?.TXT",
     {"KE8F8B~1.TXT", "keep file 3397.txt", "keep file 4205.txt"},
     "KE8F8B~2.TXT",
     "keep file 3397.txt",
     true},
};

class KeptNames : public ::testing::TestWithParam<Fixture> {
protected:
    harness::Machine m;
    // A walk of 1,400 files deleting each in turn takes a second, longer on a busy host.
    harness::RunOptions patient = [] {
        harness::RunOptions o;
        o.timeout_s = 300;
        return o;
    }();
    KeptNames() {
        for (const char* name : {"TREEDEL.EXE", "FILESCAN.EXE"})
            m.install_program(name, std::string("C:\\ORVALDOS\\") + name);
        m.install_program("COMMAND.COM", "C:\\COMMAND.COM");
        m.set_current("C:\\");
        fs::create_directories(k(""));
        // Each file holds its own host name, so that a file overwritten shows.
        for (const std::string& h : GetParam().hosts) std::ofstream(k(h)) << h;
    }
    std::string k(const std::string& host) const { return m.drive_dir('C') + "/K/" + host; }
    // The host files of C:\K with their contents, "name=content", sorted.
    std::vector<std::string> left() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(k(""), ec)) {
            std::ifstream in(e.path());
            out.push_back(e.path().filename().string() + "=" +
                          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The fixture's files less `gone`, each with its own name as its content.
    std::vector<std::string> all_but(const std::vector<std::string>& gone) const {
        std::vector<std::string> out;
        for (const std::string& h : GetParam().hosts)
            if (std::find(gone.begin(), gone.end(), h) == gone.end()) out.push_back(h + "=" + h);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(KeptNames, FilescanDeletesExactlyTheFilesAnsweredYes) {
    const Fixture& f = GetParam();
    std::string keys;
    for (size_t i = 0; i + 1 < f.asked.size(); ++i) keys += "Y ";
    keys += "N";
    harness::Result r =
        m.run(std::string("C:\\ORVALDOS\\FILESCAN.EXE #C:\\K +S") + f.pattern + " /D", keys, patient);
    EXPECT_EQ(r.exit_code, 0) << r.text();
    EXPECT_EQ(r.frames.size(), f.asked.size()) << r.text();
    std::vector<std::string> gone(f.asked.begin(), f.asked.end() - 1);
    EXPECT_EQ(left(), all_but(gone)) << r.text();
    const std::string deleted =
        gone.size() == 1 ? "1 was deleted" : std::to_string(gone.size()) + " were deleted";
    EXPECT_NE(r.text().find("Of these, " + deleted), std::string::npos) << r.text();
}

TEST_P(KeptNames, TreedelDeletesEveryFile) {
    const Fixture& f = GetParam();
    std::string keys = "Y";
    if (f.each_file)
        for (size_t i = 0; i < f.hosts.size(); ++i) keys += " Y";
    harness::Result r =
        m.run(std::string("C:\\ORVALDOS\\TREEDEL.EXE C:\\K ") + (f.each_file ? "* $" : "$"), keys, patient);
    EXPECT_EQ(r.exit_code, 0) << r.text();
    EXPECT_EQ(left(), std::vector<std::string>{}) << r.text();
    EXPECT_EQ(r.text().find("NOT removed"), std::string::npos) << r.text();
}

TEST_P(KeptNames, DelThenCopyMakesANewFileAndTouchesNoOther) {
    const Fixture& f = GetParam();
    m.write_file("C:\\NEW.TXT", "new");
    const std::string name = std::string("C:\\K\\") + f.replaced;
    harness::Result r = m.run("C:\\COMMAND.COM /C DEL " + name);
    EXPECT_EQ(r.exit_code, 0) << r.stdout_text;
    EXPECT_EQ(left(), all_but({f.replaced_host})) << r.stdout_text;
    r = m.run("C:\\COMMAND.COM /C COPY C:\\NEW.TXT " + name);
    EXPECT_EQ(r.stdout_text, "        1 file(s) copied\r\n");
    std::vector<std::string> want = all_but({f.replaced_host});
    want.push_back(std::string(f.replaced) + "=new");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left(), want);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KeptNames, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
