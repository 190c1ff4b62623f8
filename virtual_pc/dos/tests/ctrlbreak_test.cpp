// Ctrl-Break (ctrlbreak.cpp): typed during the work, and without a handler.
#include "virtual_pc/dos/tests/services_fixture.h"

namespace dos_test {
namespace {

TEST_F(Dos, CtrlBreakTypedDuringTheWork) {
    attach();
    dos::set_break_handler(go_on);
    breaks_seen = 0;
    machine::State& s = *machine::process().state;
    bios::push_key(0x1E61);
    s.timed[0] = machine::TimedKey{s.dos_calls + 2, machine::kKeyCtrlBreak, 0};
    s.timed_count = 1;
    dos::get_current_drive();
    EXPECT_EQ(breaks_seen, 0);
    dos::get_current_drive();  // the break arrives at this call and is noticed
    EXPECT_EQ(breaks_seen, 1);
    EXPECT_EQ(s.break_pending, 0);
    EXPECT_EQ(screen_row(0), "^C");
    // The key typed before it is still there; the break word is gone.
    uint16_t k = 0;
    EXPECT_TRUE(bios::key_available(&k));
    EXPECT_EQ(k, 0x1E61);
    EXPECT_EQ(dos::read_char_noecho(), 'a');
    EXPECT_FALSE(bios::key_available());
}

TEST_F(Dos, CtrlBreakWithoutHandlerEndsTheProgram) {
    attach();
    EXPECT_EXIT(
        {
            machine::process().state->break_pending = 1;
            bios::push_key(0x0000);
            dos::get_current_drive();
            std::exit(9);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dos_test
