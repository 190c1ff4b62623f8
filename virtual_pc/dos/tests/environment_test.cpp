// The environment and the machine's settings (environment.cpp): the drives, the date, the
// version and the program's own name.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

// Checks what a program can ask about its surroundings: the drives, the environment strings, the
// clock, the DOS version and how it was started. The expected values come from the machine the
// fixture sets up, so the date and hour are fixed and do not follow the host's clock.
TEST_F(Dos, SelectDriveReportsLastDrive) {
    m.add_drive('G');
    attach();
    EXPECT_EQ(dos::get_current_drive(), 2);
    // Drives count from 0 here, so 2 is C: and 6 is G:. The result is the number of the last drive
    // counted from 1, 7 for G:, and is the same when the selection fails; only get_current_drive
    // tells whether it took effect.
    EXPECT_EQ(dos::select_drive(3), 7);  // no [drive D]: stays on C:
    EXPECT_EQ(dos::get_current_drive(), 2);
    EXPECT_EQ(dos::select_drive(6), 7);
    EXPECT_EQ(dos::get_current_drive(), 6);
    EXPECT_EQ(dos::select_drive(30), 7);
    EXPECT_EQ(dos::get_current_drive(), 6);
}

TEST_F(Dos, EnvironmentDateVersionProgram) {
    attach();
    EXPECT_EQ(dos::get_env("comspec"), "C:\\COMMAND.COM");
    EXPECT_TRUE(dos::has_env("PATH"));
    // Names are matched without regard to case and stored in upper case; a new one goes to the end
    // of the list.
    dos::set_env("new", "value");
    EXPECT_EQ(dos::get_env("NEW"), "value");
    EXPECT_EQ(dos::environment().back(), "NEW=value");
    // Setting an empty value removes the variable.
    dos::set_env("NEW", "");
    EXPECT_FALSE(dos::has_env("NEW"));
    // The literal is split because "b" is a hex digit and would be read as part of the \x escape.
    // A value with a control character in it is not stored.
    dos::set_env("BAD", std::string_view("a\x1f"
                                         "b",
                                         3));
    EXPECT_FALSE(dos::has_env("BAD"));
    dos::Date d = dos::get_date();
    EXPECT_EQ(d.year, 1994);
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.weekday, 3);  // a Wednesday
    EXPECT_EQ(dos::get_time().hour, 10);
    int major, minor;
    dos::get_version(major, minor);
    EXPECT_EQ(major, 5);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(dos::program_path(), "C:\\TEST.EXE");
    EXPECT_EQ(dos::command_tail(), " ARGS");
    EXPECT_EQ(dos::load_segment(), 0x1A2B);
}

}  // namespace
}  // namespace dos_test
