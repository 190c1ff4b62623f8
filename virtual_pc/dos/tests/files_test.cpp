// File handles (files.cpp): reading, writing, seeking, and the handles running out.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

// Follows one file through create, write, seek, read and close, then through the refusals, and
// separately fills the handle table. The position is shared by reads, writes and seeks on a
// handle, so the order of the calls decides each expected number.
TEST_F(Dos, FileReadWriteSeek) {
    attach();
    int h;
    ASSERT_EQ(dos::create("C:\\F.BIN", 0, h), 0);
    uint32_t n, pos;
    ASSERT_EQ(dos::write(h, "hello world", 11, n), 0);
    EXPECT_EQ(n, 11u);
    // Five back from the end of 11 bytes is position 6, where "world" starts.
    ASSERT_EQ(dos::seek(h, -5, dos::SEEK_FROM_END, pos), 0);
    EXPECT_EQ(pos, 6u);
    char b[16] = {};
    // Sixteen bytes are asked for but five are left: a short read at the end of the file is a
    // success, and n tells how much of b is valid.
    ASSERT_EQ(dos::read(h, b, sizeof b, n), 0);
    EXPECT_EQ(std::string(b, n), "world");
    // The read left the position at 11, so 20 back would land before the start of the file.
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

// Opening the same file again takes a new handle each time, so one file is enough to fill the
// table. The first free handle is 5 because 0 to 4 are the standard ones.
TEST_F(Dos, HandlesRunOut) {
    m.write_file("C:\\F.TXT", "f");
    attach();
    std::vector<int> open_handles;
    int h, rc;
    while ((rc = dos::open("C:\\F.TXT", dos::O_READ, h)) == 0) open_handles.push_back(h);
    EXPECT_EQ(rc, dos::E_TOO_MANY_FILES);
    EXPECT_EQ(open_handles.size(), 15u);  // 20 less the five standard handles
    EXPECT_EQ(open_handles.front(), 5);
    for (int x : open_handles) dos::close(x);
}

}  // namespace
}  // namespace dos_test
