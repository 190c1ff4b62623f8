// Attributes (attributes.cpp): their host form, the archive bit and read-only files.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

// Read-only lives on the host as a missing owner write bit, the other settable bits as hex text in
// the extended attribute, so the test looks at both places as well as at what DOS reports.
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
    // A set replaces the whole attribute byte: hidden and archive (22h) give way to read-only and
    // system, 01h + 04h = 05h.
    ASSERT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_READONLY | dos::A_SYSTEM), 0);
    struct stat st;
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_FALSE(st.st_mode & S_IWUSR);
    ASSERT_EQ(dos::get_attributes("C:\\F.TXT", a), 0);
    EXPECT_EQ(a, 0x05);
    // The directory bit is never set by the caller but always reported, so hidden on a directory
    // reads back as 10h + 02h = 12h.
    ASSERT_EQ(dos::get_attributes("C:\\DIR", a), 0);
    EXPECT_EQ(a, 0x10);
    ASSERT_EQ(dos::set_attributes("C:\\DIR", dos::A_HIDDEN), 0);
    ASSERT_EQ(dos::get_attributes("C:\\DIR", a), 0);
    EXPECT_EQ(a, 0x12);
    // The directory and label bits can't be given to a file through this call; asking for either
    // is refused as a whole.
    EXPECT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_DIRECTORY), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_LABEL), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::get_attributes("C:\\NONE.TXT", a), dos::E_FILE_NOT_FOUND);
    EXPECT_EQ(dos::get_attributes("C:\\NODIR\\F.TXT", a), dos::E_PATH_NOT_FOUND);
    // Other writers' forms of the extended attribute are read tolerantly.
    struct Form {
        std::string_view text;
        uint8_t want;
    };
    // The file is still read-only in its mode from the set above, so each wanted value has 01h
    // added to what the text yields: "34" is decimal, 22h + 01h = 23h; "junk" yields nothing,
    // leaving 01h; "0xff" keeps only the bits a file may have, 27h. The third form needs an
    // explicit length, or the view would stop before its trailing NUL.
    for (Form form : {Form{"0x2", 0x03}, Form{"34", 0x23}, Form{std::string_view("0x22\0", 5), 0x23},
                      Form{"junk", 0x01}, Form{"0xff", 0x27}}) {
        setxattr(f.c_str(), "user.DOSATTRIB", form.text.data(), form.text.size(), 0);
        ASSERT_EQ(dos::get_attributes("C:\\F.TXT", a), 0);
        EXPECT_EQ(a, form.want) << form.text;
    }
}

// TREEDEL's way with a read-only file: clear the bit, then delete. Ended between the
// two, the file keeps its protection; a clear that no deletion takes is made.
TEST_F(Dos, AReadOnlyBitClearedForADeletionIsNotLeftCleared) {
    m.write_file("C:\\WORK\\R.TXT", "r", 0x21);
    m.write_file("C:\\WORK\\S.TXT", "s", 0x21);
    m.fault("delete C:\\WORK\\R.TXT", "kill");
    attach();
    // Asks the host directly, because a DOS call here could itself make a pending clear and change
    // the result. It is also false for a missing file, so the check after the kill needs the
    // separate test that the file exists.
    auto writable = [&](const char* dos_path) {
        struct stat st;
        return ::stat(host(dos_path).c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
    };
    ASSERT_FALSE(writable("C:\\WORK\\R.TXT"));
    // The block runs in a child process, so the kill ends only the child, and the parent can then
    // look at what it left on the host.
    EXPECT_EXIT(
        {
            dos::set_attributes("C:\\WORK\\R.TXT", dos::A_ARCHIVE);
            dos::remove_file("C:\\WORK\\R.TXT");  // ended here
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(m.exists("C:\\WORK\\R.TXT"));
    EXPECT_FALSE(writable("C:\\WORK\\R.TXT"));
    // Cleared and deleted by the next call: gone.
    ASSERT_EQ(dos::set_attributes("C:\\WORK\\S.TXT", dos::A_ARCHIVE), 0);
    EXPECT_EQ(dos::remove_file("C:\\WORK\\S.TXT"), 0);
    EXPECT_FALSE(m.exists("C:\\WORK\\S.TXT"));
    // Cleared and followed by any other call, or by the end of the program: made.
    uint8_t a = 0;
    // The clear is held back until the next service shows whether it is a deletion; get_attributes
    // is not, so the bit is cleared on the host before the value is read.
    ASSERT_EQ(dos::set_attributes("C:\\WORK\\R.TXT", dos::A_ARCHIVE), 0);
    ASSERT_EQ(dos::get_attributes("C:\\WORK\\R.TXT", a), 0);
    EXPECT_EQ(a, dos::A_ARCHIVE);
    EXPECT_TRUE(writable("C:\\WORK\\R.TXT"));
    m.write_file("C:\\WORK\\T.TXT", "t", 0x21);
    EXPECT_EXIT(
        {
            dos::set_attributes("C:\\WORK\\T.TXT", dos::A_ARCHIVE);
            dos::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(writable("C:\\WORK\\T.TXT"));
}

TEST_F(Dos, CreatingAndWritingSetArchive) {
    // Starts without the archive bit, so the 20h found at the end can only come from the write.
    m.write_file("C:\\OLD.TXT", "old", 0x00);
    attach();
    int h;
    ASSERT_EQ(dos::create("C:\\NEW.TXT", dos::A_HIDDEN, h), 0);
    dos::close(h);
    EXPECT_EQ(xattr_text(host("C:\\NEW.TXT")), "0x22");
    ASSERT_EQ(dos::open("C:\\OLD.TXT", dos::O_READWRITE, h), 0);
    uint8_t a;
    dos::get_attributes("C:\\OLD.TXT", a);
    EXPECT_EQ(a, 0x00);  // opening alone changes nothing
    uint32_t n;
    ASSERT_EQ(dos::write(h, "new", 3, n), 0);
    dos::close(h);
    dos::get_attributes("C:\\OLD.TXT", a);
    EXPECT_EQ(a, 0x20);
    // Unlike create, create_new doesn't take over a file that is already there.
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
    // The handle was opened for reading, so the write is refused by its access mode.
    EXPECT_EQ(dos::write(h, "x", 1, n), dos::E_ACCESS_DENIED);
    dos::close(h);
    // The content shows that the refused create didn't truncate the file on its way to the error.
    EXPECT_EQ(*m.read_file("C:\\RO.TXT"), "keep");
    // Renaming is allowed, as in DOS.
    EXPECT_EQ(dos::rename("C:\\RO.TXT", "C:\\RO2.TXT"), 0);
    ASSERT_EQ(dos::set_attributes("C:\\RO2.TXT", 0), 0);
    EXPECT_EQ(dos::remove_file("C:\\RO2.TXT"), 0);
    EXPECT_FALSE(m.exists("C:\\RO2.TXT"));
}

}  // namespace
}  // namespace dos_test
