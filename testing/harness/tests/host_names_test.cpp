// No data lost through host links, short names or a program ended halfway: TREEDEL,
// FILESCAN and DIRSUM run on drives that hold host symbolic links and host files with
// long names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "testing/harness/harness.h"

namespace fs = std::filesystem;

namespace {

class HostNames : public ::testing::Test {
protected:
    harness::Machine m;
    HostNames() {
        for (const char* name : {"TREEDEL.EXE", "FILESCAN.EXE", "DIRSUM.EXE"})
            m.install_program(name, std::string("C:\\ORVALDOS\\") + name);
        m.install_program("COMMAND.COM", "C:\\COMMAND.COM");
        m.set_current("C:\\");
    }
    std::string c(const std::string& rel) const { return m.drive_dir('C') + "/" + rel; }
    void host_file(const std::string& rel, size_t size) {
        fs::create_directories(fs::path(c(rel)).parent_path());
        std::ofstream(c(rel)) << std::string(size, 'x');
    }
    // The host files below a host directory of drive C, relative, sorted.
    std::vector<std::string> host_tree(const std::string& rel) const {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(c(rel), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            out.push_back(it->path().lexically_relative(c(rel)).string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(HostNames, TreedelOfADirectoryHoldingALinkToItsParentDeletesOnlyThatDirectory) {
    host_file("A/F.TXT", 10);
    host_file("KEEP/K.TXT", 20);
    host_file("README.TXT", 30);
    fs::create_symlink("..", c("A/UP"));
    harness::Result r = m.run("C:\\ORVALDOS\\TREEDEL.EXE C:\\A $", "Y");
    EXPECT_EQ(r.exit_code, 0) << r.text();
    EXPECT_TRUE(fs::exists(c("KEEP/K.TXT")));
    EXPECT_TRUE(fs::exists(c("README.TXT")));
    EXPECT_TRUE(fs::exists(c("ORVALDOS/TREEDEL.EXE")));
    EXPECT_FALSE(fs::exists(c("A/F.TXT")));
    // The link itself is no DOS object: it stays, and with it its directory.
    EXPECT_TRUE(fs::is_symlink(c("A/UP")));
    EXPECT_NE(r.text().find("C:\\A was NOT removed."), std::string::npos) << r.text();
}

TEST_F(HostNames, TreedelDoesNotReachASiblingThroughALink) {
    host_file("A/F.TXT", 10);
    host_file("B/ONE.TXT", 20);
    host_file("B/DEEP/TWO.TXT", 30);
    fs::create_symlink("../B", c("A/SIBLING"));
    fs::create_symlink("../B/ONE.TXT", c("A/ONE.TXT"));
    harness::Result r = m.run("C:\\ORVALDOS\\TREEDEL.EXE C:\\A $", "Y");
    EXPECT_EQ(r.exit_code, 0) << r.text();
    EXPECT_EQ(host_tree("B"), (std::vector<std::string>{"DEEP", "DEEP/TWO.TXT", "ONE.TXT"}));
    EXPECT_EQ(host_tree("A"), (std::vector<std::string>{"ONE.TXT", "SIBLING"}));
}

TEST_F(HostNames, DirsumCountsWhatALinkShowsNowhere) {
    host_file("T/F.TXT", 1000);
    host_file("T/SUB/G.TXT", 500);
    fs::create_symlink("SUB", c("T/LINK"));
    fs::create_symlink(".", c("T/SUB/SELF"));
    fs::create_symlink("F.TXT", c("T/ALIAS.TXT"));
    harness::Result r = m.run("C:\\ORVALDOS\\DIRSUM.EXE C:\\T $");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "C:\\T contains 2 files and has 1 subdirectory") << r.text();
    EXPECT_EQ(r.row(2).substr(0, 28), "for a total of 1,500 bytes, ") << r.text();
}

TEST_F(HostNames, TreedelEndedBetweenClearingAReadOnlyBitAndDeletingLeavesTheFileProtected) {
    // The first delete is refused (read-only); TREEDEL clears the bit and deletes again,
    // and is ended at that second delete, as by a power failure.
    m.write_file("C:\\RO\\LOCKED.TXT", "keep", 0x21);
    m.fault("delete C:\\RO\\LOCKED.TXT", "kill after:1");
    harness::Result r = m.run("C:\\ORVALDOS\\TREEDEL.EXE C:\\RO $", "Y");
    EXPECT_EQ(r.outcome, "crashed") << r.text();
    EXPECT_EQ(m.read_file("C:\\RO\\LOCKED.TXT").value_or(""), "keep");
    EXPECT_EQ(m.attributes("C:\\RO\\LOCKED.TXT"), 0x21);
}

// Four host files with long names in C:\LONG, of 10, 20, 30 and 40 bytes.
class LongNames : public HostNames {
protected:
    LongNames() {
        for (int i = 1; i <= 4; ++i) host_file("LONG/quarterly report " + std::to_string(i) + ".txt", 10 * i);
    }
    // The host file of each size still there.
    std::vector<size_t> sizes_left() const {
        std::vector<size_t> out;
        for (const auto& e : fs::directory_iterator(c("LONG"))) out.push_back(fs::file_size(e.path()));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Sizes of the files FILESCAN marked in its listing, by mark.
std::map<std::string, std::vector<size_t>> marked(const harness::Result& r) {
    std::map<std::string, std::vector<size_t>> out;
    for (int row = 1; row <= 25; ++row) {
        std::string text = r.row(row);
        for (const char* mark : {" DELETED", " SKIPPED"}) {
            if (text.size() < 46 || text.find(mark) == std::string::npos) continue;
            out[mark + 1].push_back(std::stoul(text.substr(36, 9)));
        }
    }
    for (auto& [mark, sizes] : out) std::sort(sizes.begin(), sizes.end());
    return out;
}

TEST_F(LongNames, FilescanDeletesExactlyTheFilesAnsweredYes) {
    harness::Result r = m.run("C:\\ORVALDOS\\FILESCAN.EXE #C:\\LONG +A*.TXT /D", "N Y N Y");
    EXPECT_EQ(r.exit_code, 0) << r.text();
    ASSERT_EQ(r.frames.size(), 4u) << r.text();
    auto marks = marked(r);
    ASSERT_EQ(marks["DELETED"].size(), 2u) << r.text();
    ASSERT_EQ(marks["SKIPPED"].size(), 2u) << r.text();
    EXPECT_EQ(sizes_left(), marks["SKIPPED"]) << r.text();
    EXPECT_NE(r.text().find("Of these, 2 were deleted"), std::string::npos) << r.text();
}

TEST_F(LongNames, TreedelAskingForEachFileDeletesExactlyTheFilesAnsweredYes) {
    // Yes to the whole tree, then a question for each file.
    harness::Result r = m.run("C:\\ORVALDOS\\TREEDEL.EXE C:\\LONG * $", "Y N Y N Y");
    EXPECT_EQ(r.exit_code, 0) << r.text();
    ASSERT_EQ(r.frames.size(), 5u) << r.text();
    std::vector<std::string> asked;
    for (size_t i = 1; i < r.frames.size(); ++i) {
        const harness::Frame& f = r.frames[i];
        std::string t = f.text();
        size_t at = t.rfind("C:\\LONG\\");
        ASSERT_NE(at, std::string::npos) << t;
        asked.push_back(t.substr(at + 8, 12));
    }
    // The files answered No keep the DOS names they were asked under.
    harness::Result dir = m.run("C:\\COMMAND.COM /C DIR C:\\LONG");
    EXPECT_NE(dir.text().find(asked[0].substr(0, 8)), std::string::npos) << dir.text();
    EXPECT_NE(dir.text().find(asked[2].substr(0, 8)), std::string::npos) << dir.text();
    EXPECT_EQ(dir.text().find(asked[1].substr(0, 8)), std::string::npos) << dir.text();
    EXPECT_EQ(dir.text().find(asked[3].substr(0, 8)), std::string::npos) << dir.text();
    EXPECT_EQ(sizes_left().size(), 2u);
}

TEST_F(LongNames, TreedelRemovesATreeOfLongNamedFiles) {
    for (int i = 1; i <= 4; ++i)
        host_file("LONG/sub directory/another long name " + std::to_string(i) + ".text", i);
    harness::Result r = m.run("C:\\ORVALDOS\\TREEDEL.EXE C:\\LONG $", "Y");
    EXPECT_EQ(r.exit_code, 0) << r.text();
    EXPECT_FALSE(fs::exists(c("LONG"))) << r.text();
    EXPECT_EQ(r.text().find("NOT removed"), std::string::npos) << r.text();
}

}  // namespace
