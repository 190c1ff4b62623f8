// Devices (devices.cpp): the device names in every directory and the printer.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

// A device name is found in any directory that exists, with or without an extension, and a search
// shows it as an entry. A missing directory is still an error.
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
    // NUL accepts everything written and reads as an empty file: success with a count of 0.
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
    // The tab runs to the next multiple of eight columns, so "b" lands in column 8 after seven
    // blanks.
    dos::write_string("a\tb\r\n");
    EXPECT_EQ(screen_row(1), "a       b");
    ASSERT_EQ(dos::open("C:\\WORK\\LPT1", dos::O_WRITE, h), 0);
    dos::write(h, "page 1\r\n", 8, n);
    dos::close(h);
    dos::write(dos::STDPRN, "page 2\r\n", 8, n);
    // LPT1 and the standard printer handle feed the same output, in the order of the writes.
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
    // A printer has no drive, so the handler gets -1.
    EXPECT_EQ(critical_drives, (std::vector<int>{-1, -1}));
    handler({dos::CRIT_IGNORE});
    EXPECT_EQ(dos::write(dos::STDPRN, "x", 1, n), 0);
    // Ignore makes the write claim its full count although the printer is offline.
    EXPECT_EQ(n, 1u);
}

TEST_F(Dos, PrinterCommandGetsTheBytes) {
    m.set("machine", "printer", "command:cat > printed.txt");
    attach();
    uint32_t n;
    EXPECT_EQ(dos::write(dos::STDPRN, "via pipe\r\n", 10, n), 0);
    dos::detail::flush_all();  // what exit does: the command ends and has everything
    std::ifstream in(m.dir() + "/printed.txt");
    std::string line;
    std::getline(in, line);
    // getline removes only the line feed; the carriage return left over shows that the bytes reach
    // the command untranslated.
    EXPECT_EQ(line, "via pipe\r");
}

}  // namespace
}  // namespace dos_test
