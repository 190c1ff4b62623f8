// Reformatting a diskette from the host side: the drive's directory is emptied, links in
// it go as links, nothing outside it changes, and machine.ini gets the new geometry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/diskette.h"
#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace {

class Reformat : public ::testing::Test {
protected:
    Reformat() {
        char tmpl[] = "/tmp/orvale-diskette-XXXXXX";
        dir = ::mkdtemp(tmpl);
        fs::create_directories(dir + "/drive_a");
        fs::create_directories(dir + "/outside/deep");
        std::ofstream(dir + "/outside/KEEP.TXT") << "keep";
        std::ofstream(dir + "/outside/deep/KEEP.TXT") << "keep";
        machine::write_host_file(
            dir + "/machine.ini",
            machine::default_ini_text({{'C', "drive_c"}, {'A', "drive_a", machine::DriveKind::diskette}}));
        std::string error;
        config = *machine::load_config(dir, error);
    }
    ~Reformat() override {
        for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
            if (!it->is_symlink()) ::chmod(it->path().c_str(), 0755);
        fs::remove_all(dir);
    }
    std::string dir;
    machine::Config config;
};

TEST_F(Reformat, EmptiesTheDriveWithoutFollowingLinks) {
    const std::string a = dir + "/drive_a";
    fs::create_directories(a + "/WORK/DEEP");
    std::ofstream(a + "/OLD.TXT") << "old";
    std::ofstream(a + "/WORK/DEEP/NOTE.TXT") << "note";
    ::chmod((a + "/OLD.TXT").c_str(), 0444);
    ::chmod((a + "/WORK/DEEP").c_str(), 0555);
    ::chmod((a + "/WORK").c_str(), 0555);
    ::chmod((dir + "/outside/deep").c_str(), 0700);
    fs::create_directory_symlink(dir + "/outside", a + "/LINKDIR");
    fs::create_symlink(dir + "/outside/KEEP.TXT", a + "/LINK.TXT");
    fs::create_directory_symlink(dir + "/outside", a + "/WORK/DEEP/UP");

    std::string error;
    ASSERT_TRUE(machine::reformat_diskette(config, 0, {2, 713}, error)) << error;

    EXPECT_TRUE(fs::is_empty(a));
    EXPECT_EQ(machine::read_host_file(dir + "/outside/KEEP.TXT"), "keep");
    EXPECT_EQ(machine::read_host_file(dir + "/outside/deep/KEEP.TXT"), "keep");
    EXPECT_EQ(fs::status(dir + "/outside/deep").permissions(), fs::perms::owner_all);

    // The geometry in machine.ini and in the configuration at hand.
    const auto reread = machine::load_config(dir, error);
    ASSERT_TRUE(reread) << error;
    for (const machine::DriveConfig* d :
         {&reread->drives[0], static_cast<const machine::DriveConfig*>(&config.drives[0])}) {
        EXPECT_EQ(d->media, machine::Media::present);
        EXPECT_EQ(d->sectors_per_cluster, 2);
        EXPECT_EQ(d->total_clusters, 713u);
        EXPECT_FALSE(d->free_clusters.has_value());
        EXPECT_EQ(d->label, "");
    }
}

TEST_F(Reformat, AnUnformattedDisketteBecomesPresent) {
    std::string error, text = machine::read_host_file(dir + "/machine.ini");
    ASSERT_TRUE(machine::set_ini_value(text, "drive A", "media", "unformatted", error));
    machine::write_host_file(dir + "/machine.ini", text);
    config = *machine::load_config(dir, error);
    ASSERT_TRUE(machine::reformat_diskette(config, 0, {1, 2847}, error)) << error;
    EXPECT_EQ(machine::load_config(dir, error)->drives[0].media, machine::Media::present);
}

TEST_F(Reformat, OnlyDisketteDrivesAndTheirFilesStayWhenRefused) {
    fs::create_directories(dir + "/drive_c");
    std::ofstream(dir + "/drive_c/KEEP.TXT") << "keep";
    const std::string before = machine::read_host_file(dir + "/machine.ini");
    std::string error;
    for (int drive : {2, 1, 26, -1}) {
        SCOPED_TRACE(::testing::Message() << "drive " << drive);
        EXPECT_FALSE(machine::reformat_diskette(config, drive, {1, 2847}, error)) << drive;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(fs::exists(dir + "/drive_c/KEEP.TXT"));
    EXPECT_EQ(machine::read_host_file(dir + "/machine.ini"), before);
}

// The edits the harness makes: any value as given, whole sections taken out.
TEST(MachineIni, UncheckedValuesAndRemovedSections) {
    std::string text = machine::default_ini_text(
        {{'C', "drive_c"}, {'A', "drive_a", machine::DriveKind::diskette}, {'D', "drive_d"}});
    machine::put_ini_value(text, "machine", "video", "purple");
    machine::put_ini_value(text, "faults", "delete C:\\A.TXT", "access_denied");
    machine::put_ini_value(text, "faults", "delete C:\\A.TXT", "critical:2 x1");
    machine::remove_ini_section(text, "drive d");
    machine::remove_ini_section(text, "drive Q");
    EXPECT_NE(text.find("video = purple\n"), std::string::npos);
    EXPECT_NE(text.find("[faults]\ndelete C:\\A.TXT = access_denied\ndelete C:\\A.TXT = critical:2 x1\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("drive_d"), std::string::npos) << text;
    EXPECT_NE(text.find("[drive A]"), std::string::npos);
    std::string error;
    EXPECT_FALSE(machine::parse_config("/m", text, error));
    EXPECT_EQ(error, "machine.ini line 8: video must be colour or mono, not 'purple'");
}

}  // namespace
