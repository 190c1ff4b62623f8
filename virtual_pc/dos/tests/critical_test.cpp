// Critical errors (critical.cpp): diskettes without media, unformatted and write-protected
// drives, the prompt without a handler, abort, and the injected faults.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

// Every service that needs the medium must ask the handler once and turn Fail into the same error.
// The fixture's handler records the code and drive of each question, and its last answer serves
// for all later ones.
TEST_F(Dos, DisketteWithoutMediaAsksTheHandler) {
    m.add_drive('A', "diskette", "absent");
    attach();
    handler({dos::CRIT_FAIL});
    int rc;
    list("A:\\*.*", 0x16, &rc);
    EXPECT_EQ(rc, dos::E_FAIL_ON_INT24);
    std::string t;
    EXPECT_EQ(dos::truename("A:", t), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::get_current_directory(1, t), dos::E_FAIL_ON_INT24);
    dos::DiskSpace sp;
    // The drive argument counts from 1 here, as in get_current_directory above, while the handler
    // is told drives from 0: A is 1 in the call and 0 in critical_drives.
    EXPECT_EQ(dos::get_free_space(1, sp), dos::E_FAIL_ON_INT24);
    int h;
    EXPECT_EQ(dos::open("A:\\F.TXT", dos::O_READ, h), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::change_directory("A:\\X"), dos::E_FAIL_ON_INT24);
    // Six calls were made, from the listing to change_directory, and each asked exactly once: code
    // 2 (not ready), drive 0.
    EXPECT_EQ(critical_codes, std::vector<int>(6, 2));
    EXPECT_EQ(critical_drives, std::vector<int>(6, 0));
    // Ignore: what must produce something fails with "not ready"; a delete pretends.
    handler({dos::CRIT_IGNORE});
    EXPECT_EQ(dos::truename("A:\\X", t), dos::E_NOT_READY);
    EXPECT_EQ(dos::remove_file("A:\\X"), 0);
    // Retry asks again (the drive stays empty), then Fail.
    handler({dos::CRIT_RETRY, dos::CRIT_RETRY, dos::CRIT_FAIL});
    EXPECT_EQ(dos::open("A:\\F.TXT", dos::O_READ, h), dos::E_FAIL_ON_INT24);
    // Setting a handler starts the record anew, so the three entries are this one open: two
    // retries and the final Fail.
    EXPECT_EQ(critical_codes.size(), 3u);
    critical_codes.clear();
    // Selecting the drive does not touch it.
    EXPECT_EQ(dos::select_drive(0), 5);
    EXPECT_EQ(dos::get_current_drive(), 0);
    EXPECT_TRUE(critical_codes.empty());
}

TEST_F(Dos, UnformattedAndWriteProtected) {
    m.add_drive('A', "diskette", "unformatted");
    m.add_drive('B', "diskette", "present");
    m.set("drive B", "write_protect", "yes");
    m.write_file("B:\\F.TXT", "f");
    attach();
    handler({dos::CRIT_FAIL});
    int rc;
    list("A:\\*.*", 0x16, &rc);
    // An unformatted disk reports code 12, a general failure, rather than the 2 of an empty drive.
    EXPECT_EQ(critical_codes, std::vector<int>{12});
    // Only the record is emptied; the handler and its Fail answer stay for the writes below.
    critical_codes.clear();
    // Searching, opening and reading a protected disk must raise nothing, so the list is still
    // empty before the first change is tried.
    EXPECT_EQ(list("B:\\*.*", 0), std::vector<std::string>{"F.TXT 20"});
    int h;
    EXPECT_EQ(dos::open("B:\\F.TXT", dos::O_READ, h), 0);
    dos::close(h);
    EXPECT_TRUE(critical_codes.empty());
    EXPECT_EQ(dos::create("B:\\G.TXT", 0, h), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::remove_file("B:\\F.TXT"), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::make_directory("B:\\D"), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::set_attributes("B:\\F.TXT", dos::A_HIDDEN), dos::E_FAIL_ON_INT24);
    EXPECT_EQ(dos::rename("B:\\F.TXT", "B:\\G.TXT"), dos::E_FAIL_ON_INT24);
    // One question with code 0 (write protect) for each of the five changes: create, delete, make
    // directory, set attributes and rename.
    EXPECT_EQ(critical_codes, std::vector<int>(5, 0));
    EXPECT_TRUE(m.exists("B:\\F.TXT"));
    EXPECT_FALSE(m.exists("B:\\G.TXT"));
}

TEST_F(Dos, DosPromptWithoutHandler) {
    m.add_drive('A', "diskette", "absent");
    attach();
    // The answers are queued before the call, since the prompt takes them from the BIOS key
    // buffer. The low byte is the character: 1372h holds 72h, "r". Either case is accepted, and
    // the key is echoed after the question.
    bios::push_key(0x1372);  // "r": retry
    bios::push_key(0x2146);  // "F": fail
    int rc;
    list("A:\\*.*", 0x16, &rc);
    EXPECT_EQ(rc, dos::E_FAIL_ON_INT24);
    EXPECT_EQ(screen_row(0), "Not ready reading drive A");
    EXPECT_EQ(screen_row(1), "Abort, Retry, Fail?r");
    EXPECT_EQ(screen_row(2), "Not ready reading drive A");
    EXPECT_EQ(screen_row(3), "Abort, Retry, Fail?F");
    // Where DOS can ignore, it offers it.
    bios::push_key(0x1769);  // "i"
    // A delete can be ignored and then reports success, so its prompt has the extra choice that
    // the search above lacked.
    EXPECT_EQ(dos::remove_file("A:\\X.TXT"), 0);
    EXPECT_EQ(screen_row(4), "Not ready writing drive A");
    EXPECT_EQ(screen_row(5), "Abort, Retry, Ignore, Fail?i");
}

// The question's first line as DOS builds it, for its own prompt and for a handler's.
TEST(CriticalErrorLine, NamesTheErrorTheDirectionAndTheDriveOrDevice) {
    // The last flag of the error selects "writing" or "reading". A drive of -1 goes with a device,
    // whose name ends the line; with an empty name the line stops at "device". A code of -1 still
    // gets a text, "General failure".
    struct Case {
        dos::CriticalError error;
        std::string_view device;
        std::string_view line;
    };
    const Case cases[] = {
        {{0, 1, true, true}, "", "Write protect error writing drive B"},
        {{2, 0, true, false}, "", "Not ready reading drive A"},
        {{9, -1, false, true}, "PRN", "Printer out of paper error writing device PRN"},
        {{10, -1, false, true}, "", "Write fault error writing device"},
        {{15, 2, true, false}, "", "Invalid disk change reading drive C"},
        {{16, 0, true, false}, "", "General failure reading drive A"},
        {{-1, 0, true, true}, "", "General failure writing drive A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::critical_error_line(c.error, c.device), c.line) << c.error.code;
    EXPECT_EQ(dos::critical_error_text(5), "Invalid device request parameters");
    EXPECT_EQ(dos::critical_error_text(12), "General failure");
}

TEST_F(Dos, AbortEndsTheProgram) {
    m.add_drive('A', "diskette", "absent");
    attach();
    handler({dos::CRIT_ABORT});
    // Abort must not return to the caller: coming back from truename would reach the exit with 9
    // and fail the expected code 0.
    EXPECT_EXIT(
        {
            std::string t;
            dos::truename("A:\\X", t);
            std::exit(9);
        },
        ::testing::ExitedWithCode(0), "");
}

// A kill fault ends the process at the matching call, before the call has done anything.
TEST_F(Dos, AKillFaultEndsTheProgramAtTheNthCall) {
    m.write_file("C:\\WORK\\KEEP.TXT", "k");
    // "after:2" lets two matching calls through, here the create and the rename; the close between
    // them doesn't count, so the delete is the third and is killed.
    m.fault("any C:\\WORK\\*", "kill after:2");
    attach();
    EXPECT_EXIT(
        {
            int h = -1;
            dos::create("C:\\WORK\\A.TXT", 0, h);
            dos::close(h);
            dos::rename("C:\\WORK\\A.TXT", "C:\\WORK\\B.TXT");
            dos::remove_file("C:\\WORK\\B.TXT");  // the third call: never done
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // B.TXT without A.TXT proves that the rename was done and the delete was not.
    EXPECT_TRUE(m.exists("C:\\WORK\\B.TXT"));
    EXPECT_FALSE(m.exists("C:\\WORK\\A.TXT"));
}

TEST_F(Dos, InjectedFaultsWithCounts) {
    m.write_file("C:\\WORK\\LOCKED.TXT", "l");
    m.write_file("C:\\WORK\\FLAKY.TXT", "f");
    m.write_file("C:\\WORK\\LATE.TXT", "x");
    // Without a count the fault fires at every match, "x2" limits it to two firings, and "after:2"
    // skips the first two matches. Paths match whatever their case.
    m.fault("delete C:\\WORK\\LOCKED.TXT", "access_denied");
    m.fault("open c:\\work\\fl*", "critical:2 x2");
    m.fault("read C:\\WORK\\LATE.TXT", "sharing_violation x1 after:2");
    attach();
    EXPECT_EQ(dos::remove_file("C:\\WORK\\LOCKED.TXT"), dos::E_ACCESS_DENIED);
    EXPECT_EQ(dos::remove_file("c:\\work\\locked.txt"), dos::E_ACCESS_DENIED);
    EXPECT_TRUE(m.exists("C:\\WORK\\LOCKED.TXT"));
    handler({dos::CRIT_RETRY});
    int h;
    ASSERT_EQ(dos::open("C:\\WORK\\FLAKY.TXT", dos::O_READ, h), 0);  // fires twice, retried
    dos::close(h);
    EXPECT_EQ(critical_codes, (std::vector<int>{2, 2}));
    ASSERT_EQ(dos::open("C:\\WORK\\FLAKY.TXT", dos::O_READ, h), 0);  // used up
    dos::close(h);
    EXPECT_EQ(critical_codes.size(), 2u);
    // Matches are counted even when nothing fires: the first open made three attempts (two faults,
    // then success) and the second made one, 3 + 1 = 4.
    EXPECT_EQ(machine::process().state->fault_hits[1], 4u);
    ASSERT_EQ(dos::open("C:\\WORK\\LATE.TXT", dos::O_READ, h), 0);
    char b[2];
    uint32_t n;
    // The file holds a single byte, so the second read is already at its end and still succeeds.
    // The third meets the fault, and the fourth passes because "x1" is used up.
    EXPECT_EQ(dos::read(h, b, 1, n), 0);
    EXPECT_EQ(dos::read(h, b, 1, n), 0);
    EXPECT_EQ(dos::read(h, b, 1, n), dos::E_SHARING_VIOLATION);
    EXPECT_EQ(dos::read(h, b, 1, n), 0);
    dos::close(h);
}

}  // namespace
}  // namespace dos_test
