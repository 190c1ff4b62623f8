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

}  // namespace
}  // namespace dos_test
