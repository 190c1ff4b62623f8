// Archives made by lzhpack, read by tools we did not write: Debian's lhasa and lha
// (jlha) list, test and extract every member byte for byte; members that do not
// shrink are stored; and the archives are no more than 3% larger than what `lha a`
// makes of the same files. The members' DOS times are the files' local times, kept to
// the years DOS holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "interface/text/text.h"
#include "libraries/lzh/member_header.h"
#include "libraries/lzh/tests/archiver.h"
#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace {

// Packs the files with the lzhpack tool, in the order given.
std::string lzhpack(const std::vector<archiver::File>& files) {
    const fs::path dir = fs::temp_directory_path() / ("lzhpack-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string cmd = std::string("'") + LZHPACK + "' '" + (dir / "OUT.LZH").string() + "'";
    for (const auto& f : files) {
        archiver::write_host_file((dir / f.name).string(), f.data);
        cmd += " '" + (dir / f.name).string() + "'";
    }
    const int status = std::system(cmd.c_str());
    std::string archive = status == 0 ? machine::read_host_file((dir / "OUT.LZH").string()) : "";
    fs::remove_all(dir);
    return archive;
}

// The method of each member, walking the level-1 headers.
std::map<std::string, std::string> methods(const std::string& archive) {
    std::map<std::string, std::string> out;
    const auto* b = reinterpret_cast<const uint8_t*>(archive.data());
    size_t at = 0;
    while (at < archive.size() && b[at] != 0) {
        extractor::MemberHeader m;
        if (!extractor::parse_member_header({b + at + 2, b[at]}, m)) break;
        out[m.name] = std::string(m.method.begin(), m.method.end());
        at += 2 + b[at] + m.compressed_size;
    }
    return out;
}

std::vector<archiver::File> with_program(std::vector<archiver::File> files) {
    files.push_back({"DATECALC.EXE", machine::read_host_file(DATECALC)});
    return files;
}

class Lzhpack : public ::testing::Test {
protected:
    void SetUp() override {
        if (!archiver::have_tool("lha") || !archiver::have_tool("lhasa"))
            GTEST_SKIP() << "lha and lhasa are needed (Debian packages jlha-utils and lhasa)";
    }
};

TEST_F(Lzhpack, LhasaTestsAndExtractsEveryMember) {
    const auto files = with_program(archiver::sample_files());
    const std::string archive = lzhpack(files);
    ASSERT_FALSE(archive.empty());
    const archiver::ToolRun test = archiver::run_tool(archive, "lhasa t ../ARCHIVE.LZH");
    EXPECT_EQ(test.status, 0) << test.output;
    const archiver::ToolRun list = archiver::run_tool(archive, "lhasa l ../ARCHIVE.LZH");
    EXPECT_EQ(list.status, 0) << list.output;
    const archiver::ToolRun x = archiver::run_tool(archive, "lhasa xf ../ARCHIVE.LZH");
    EXPECT_EQ(x.status, 0) << x.output;
    ASSERT_EQ(x.files.size(), files.size());
    for (const auto& f : files) {
        EXPECT_NE(list.output.find(" " + machine::ascii_lower(f.name) + "\n"), std::string::npos)
            << f.name << list.output;
        EXPECT_NE(test.output.find(machine::ascii_lower(f.name) + "\t- Tested"), std::string::npos) << f.name;
        EXPECT_TRUE(x.files.count(f.name) && x.files.at(f.name) == f.data) << f.name;
    }
    EXPECT_EQ(test.output.find("error"), std::string::npos) << test.output;
}

TEST_F(Lzhpack, LhaListsTestsAndExtractsEveryMember) {
    const auto files = with_program(archiver::sample_files());
    const std::string archive = lzhpack(files);
    ASSERT_FALSE(archive.empty());
    const archiver::ToolRun list = archiver::run_tool(archive, "lha l ../ARCHIVE.LZH");
    EXPECT_EQ(list.status, 0) << list.output;
    const archiver::ToolRun test = archiver::run_tool(archive, "lha t ../ARCHIVE.LZH");
    EXPECT_EQ(test.status, 0) << test.output;
    const archiver::ToolRun x = archiver::run_tool(archive, "lha x ../ARCHIVE.LZH");
    EXPECT_EQ(x.status, 0) << x.output;
    ASSERT_EQ(x.files.size(), files.size());
    // jlha's own extractor loses bytes of some files (RUN.DAT: a long run of one byte,
    // then another) from the archives it makes itself; such files are compared only
    // in what lha lists and tests.
    const std::optional<std::string> own = archiver::lha_add(files);
    ASSERT_TRUE(own);
    const archiver::ToolRun own_x = archiver::run_tool(*own, "lha x ../ARCHIVE.LZH");
    for (const auto& f : files) {
        EXPECT_NE(list.output.find(std::to_string(f.data.size()) + " "), std::string::npos) << f.name;
        EXPECT_NE(list.output.find(f.name), std::string::npos) << f.name;
        EXPECT_NE(test.output.find(f.name + "\t- Tested"), std::string::npos) << f.name << "\n"
                                                                              << test.output;
        const bool lha_reads_its_own = own_x.files.count(f.name) && own_x.files.at(f.name) == f.data;
        if (lha_reads_its_own) {
            EXPECT_TRUE(x.files.count(f.name) && x.files.at(f.name) == f.data) << f.name;
        }
    }
    EXPECT_NE(list.output.find(std::to_string(files.size()) + " files"), std::string::npos) << list.output;
}

TEST_F(Lzhpack, ManySmallMembers) {
    const auto files = archiver::many_files(150);
    const std::string archive = lzhpack(files);
    const archiver::ToolRun x = archiver::run_tool(archive, "lhasa xf ../ARCHIVE.LZH");
    ASSERT_EQ(x.files.size(), files.size());
    for (const auto& f : files) EXPECT_TRUE(x.files.at(f.name) == f.data) << f.name;
}

TEST_F(Lzhpack, MembersThatDoNotShrinkAreStored) {
    const std::string archive = lzhpack(archiver::sample_files());
    const auto m = methods(archive);
    EXPECT_EQ(m.at("RANDOM.DAT"), "-lh0-");
    EXPECT_EQ(m.at("EMPTY.DAT"), "-lh0-");
    EXPECT_EQ(m.at("ONEBYTE.DAT"), "-lh0-");
    EXPECT_EQ(m.at("TEXT.TXT"), "-lh5-");
    EXPECT_EQ(m.at("MIXED.DAT"), "-lh5-");
}

// The DOS time and date words lzhpack stores for a file stamped at that local time.
std::pair<uint16_t, uint16_t> stored_time(int y, int mo, int d, int h, int mi, int s) {
    const fs::path dir = fs::temp_directory_path() / ("lzhpack-time-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "STAMPED.TXT").string();
    archiver::write_host_file(file, "stamped\r\n");
    EXPECT_TRUE(machine::set_host_time(file, machine::local_time(y, mo, d, h, mi, s)));
    const std::string cmd = std::string("env -u SOURCE_DATE_EPOCH '") + LZHPACK + "' '" +
                            (dir / "OUT.LZH").string() + "' '" + file + "'";
    const int status = std::system(cmd.c_str());
    const std::string archive = status == 0 ? machine::read_host_file((dir / "OUT.LZH").string()) : "";
    fs::remove_all(dir);
    // The size byte and the checksum, then the header: the time at 13, the date at 15.
    if (archive.size() < 2 + 17) return {0xFFFF, 0xFFFF};
    const auto* b = reinterpret_cast<const uint8_t*>(archive.data()) + 2;
    return {static_cast<uint16_t>(b[13] | b[14] << 8), static_cast<uint16_t>(b[15] | b[16] << 8)};
}

// Needs no archiver of others: the time and date are read from the member header.
TEST(LzhpackTimes, MembersHaveTheFilesDosTimesWithinTheYearsDosHolds) {
    using Words = std::pair<uint16_t, uint16_t>;
    const Words last_dos_time{23 << 11 | 59 << 5 | 29, 127 << 9 | 12 << 5 | 31};  // 2107-12-31 23:59:58
    EXPECT_EQ(stored_time(1994, 6, 15, 10, 30, 17), Words(10 << 11 | 30 << 5 | 8, 14 << 9 | 6 << 5 | 15));
    EXPECT_EQ(stored_time(1975, 5, 1, 8, 0, 0), Words(0, 1 << 5 | 1));  // 1980-01-01 00:00:00
    EXPECT_EQ(stored_time(2107, 12, 31, 23, 59, 59), last_dos_time);
    EXPECT_EQ(stored_time(2110, 3, 1, 12, 0, 0), last_dos_time);
}

TEST_F(Lzhpack, WithinThreePercentOfLhaAdd) {
    const auto files = with_program(archiver::sample_files());
    const std::string ours = lzhpack(files);
    const std::optional<std::string> theirs = archiver::lha_add(files);
    ASSERT_TRUE(theirs);
    EXPECT_LE(static_cast<double>(ours.size()), 1.03 * static_cast<double>(theirs->size()))
        << "lzhpack " << ours.size() << " bytes, lha a " << theirs->size() << " bytes";
}

}  // namespace
