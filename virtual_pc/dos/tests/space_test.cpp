// Free space (space.cpp): from the settings or the host, diskettes of a given size, a full
// drive.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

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
    ASSERT_EQ(dos::get_free_space(4, sp), 0);  // auto: from the host, clamped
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
    m.write_file_sized("A:\\BIG.DAT", 10 * 512 + 1);  // 11 clusters
    m.write_file("A:\\EMPTY.TXT", "");  // none
    m.write_file_sized("A:\\SUB\\INNER.DAT", 512);  // 1, and SUB's entries 1
    ASSERT_EQ(dos::get_free_space(1, sp), 0);
    EXPECT_EQ(sp.free_clusters, 2847 - 11 - 1 - 1);
    m.write_file_sized("A:\\HUGE.DAT", 3000 * 512);
    ASSERT_EQ(dos::get_free_space(1, sp), 0);
    EXPECT_EQ(sp.free_clusters, 0);
    EXPECT_EQ(sp.total_clusters, 2847);
}

TEST_F(Dos, FullDriveTakesNoNewClusters) {
    // C: has clusters of 2048 bytes: a file of 5 bytes may grow to the end of its
    // cluster, and no further.
    m.set("drive C", "free_clusters", "0");
    m.write_file("C:\\F.TXT", "12345");
    attach();
    int h;
    ASSERT_EQ(dos::open("C:\\F.TXT", dos::O_READWRITE, h), 0);
    const std::string bytes(5000, 'x');
    uint32_t n;
    ASSERT_EQ(dos::write(h, bytes.data(), 5000, n), 0);
    EXPECT_EQ(n, 2048u);
    dos::close(h);
    EXPECT_EQ(*m.read_file("C:\\F.TXT"), bytes.substr(0, 2048));
    EXPECT_EQ(dos::make_directory("C:\\D"), dos::E_ACCESS_DENIED);
}

TEST_F(Dos, WritesTakeNoMoreClustersThanTheDriveHasFree) {
    // A: has 2847 clusters of 512 bytes: FILL.DAT takes 2830, SUB (14 entries, its own
    // two besides: one cluster full) 1, so 16 are free.
    m.write_file_sized("A:\\FILL.DAT", 2830 * 512);
    for (int i = 1; i <= 14; ++i) m.write_file("A:\\SUB\\F" + std::to_string(i) + ".TXT", "");
    attach();
    dos::DiskSpace sp;
    ASSERT_EQ(dos::get_free_space(1, sp), 0);
    ASSERT_EQ(sp.free_clusters, 16);
    int h;
    ASSERT_EQ(dos::create("A:\\NEW.DAT", 0, h), 0);
    const std::string bytes(10000, 'n');
    uint32_t n;
    ASSERT_EQ(dos::write(h, bytes.data(), 10000, n), 0);
    EXPECT_EQ(n, 16u * 512);  // what fits: a short count
    ASSERT_EQ(dos::write(h, bytes.data(), 1, n), 0);
    EXPECT_EQ(n, 0u);
    ASSERT_EQ(dos::get_free_space(1, sp), 0);
    EXPECT_EQ(sp.free_clusters, 0);
    // No cluster for a new directory, nor for a 15th entry of SUB; the root has room.
    EXPECT_EQ(dos::make_directory("A:\\D"), dos::E_ACCESS_DENIED);
    int other;
    EXPECT_EQ(dos::create("A:\\SUB\\F15.TXT", 0, other), dos::E_ACCESS_DENIED);
    ASSERT_EQ(dos::create("A:\\ROOT.TXT", 0, other), 0);
    dos::close(other);
    dos::close(h);
    EXPECT_EQ(m.read_file("A:\\NEW.DAT")->size(), 16u * 512);
    // Deleting gives the clusters back.
    ASSERT_EQ(dos::remove_file("A:\\NEW.DAT"), 0);
    ASSERT_EQ(dos::create("A:\\SUB\\F15.TXT", 0, other), 0);
    dos::close(other);
    ASSERT_EQ(dos::get_free_space(1, sp), 0);
    EXPECT_EQ(sp.free_clusters, 15);
}

TEST_F(Dos, FreeSpaceCountsFilesAtEveryDepth) {
    // Clusters of 8 KB. A 50 MB file (6,400 clusters) below 51 directories, and a file of
    // 3 clusters below 25 directories of 200-character names, deeper than a host path
    // reaches: every directory takes a cluster of its own.
    m.set("drive C", "total_clusters", "64512");
    m.set("drive C", "sectors_per_cluster", "16");
    attach();
    dos::DiskSpace sp;
    ASSERT_EQ(dos::get_free_space(3, sp), 0);
    const int before = sp.free_clusters;
    std::string deep = m.drive_dir('C');
    for (int i = 0; i < 51; ++i) deep += "/D";
    fs::create_directories(deep);
    std::ofstream(deep + "/BIG.DAT").close();
    ASSERT_EQ(::truncate((deep + "/BIG.DAT").c_str(), 50 * 1024 * 1024), 0);
    dos::detail::HostFd dir(::open(m.drive_dir('C').c_str(), O_PATH | O_DIRECTORY));
    const std::string long_name(200, 'L');
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(::mkdirat(dir.get(), long_name.c_str(), 0755), 0);
        dir.reset(::openat(dir.get(), long_name.c_str(), O_PATH | O_DIRECTORY));
        ASSERT_TRUE(dir.valid());
    }
    dos::detail::HostFd file(::openat(dir.get(), "F.DAT", O_WRONLY | O_CREAT, 0644));
    ASSERT_EQ(::ftruncate(file.get(), 3 * 8192), 0);
    ASSERT_EQ(dos::get_free_space(3, sp), 0);
    EXPECT_EQ(before - sp.free_clusters, 6400 + 51 + 3 + 25);
}

}  // namespace
}  // namespace dos_test
