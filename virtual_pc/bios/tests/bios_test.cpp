// BIOS services on a throw-away machine: teletype, scrolling, the key buffer, the
// diskette probe, ports and the virtual clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>

#include "interface/bios/bios.h"
#include "virtual_pc/machine/config.h"
#include "virtual_pc/machine/process.h"
#include "virtual_pc/machine/state.h"

namespace fs = std::filesystem;

namespace {

class Bios : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/orvale-bios-XXXXXX";
        dir = ::mkdtemp(tmpl);
        std::string ini =
            machine::default_ini_text({{'C', "drive_c"},
                                       {'A', "drive_a", machine::DriveKind::diskette, machine::Media::absent},
                                       {'B', "drive_b", machine::DriveKind::diskette}});
        std::string error;
        machine::set_ini_value(ini, "machine", "delays", "virtual", error);
        machine::set_ini_value(ini, "machine", "clock", "fixed:1994-06-15 10:30:00", error);
        std::ofstream(dir + "/machine.ini") << ini;
        ASSERT_TRUE(machine::attach_tool(dir, error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string row(int r) {
        std::string out;
        for (int c = 0; c < 80; ++c) out += static_cast<char>(bios::video_memory()[(r * 80 + c) * 2]);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
};

TEST_F(Bios, TeletypeKeepsAttributesWrapsAndScrolls) {
    bios::set_cursor(0, 0);
    bios::video_memory()[1] = 0x1E;
    for (char c : std::string("AB\r\nC")) bios::teletype(static_cast<uint8_t>(c));
    EXPECT_EQ(row(0), "AB");
    EXPECT_EQ(row(1), "C");
    EXPECT_EQ(bios::video_memory()[1], 0x1E);  // the cell keeps its attribute
    int r, c;
    bios::get_cursor(r, c);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 1);
    bios::set_cursor(24, 79);
    bios::teletype_attr('Z', 0x4F);
    bios::get_cursor(r, c);
    EXPECT_EQ(r, 24);  // wrapped past the last column of the last row: scrolled
    EXPECT_EQ(c, 0);
    EXPECT_EQ(row(23).back(), 'Z');
    EXPECT_EQ(row(0), "C");
    bios::teletype(7);
    EXPECT_EQ(machine::process().state->beeps, 1u);
}

// A run of text: cells in the given attribute, a line feed at the last row scrolling
// in a row of the scroll attribute, a wrap at column 80, BS and CR, and one beep.
TEST_F(Bios, TeletypeRunWritesCellsScrollsAndWraps) {
    uint8_t* video = bios::video_memory();
    for (int i = 0; i < 2000; ++i) {
        video[i * 2] = ' ';
        video[i * 2 + 1] = 0x07;
    }
    bios::set_cursor(23, 0);
    bios::teletype_run("first\r\nsecond\nX\bY\a\r\n" + std::string(80, '=') + "end", 0x1F, 0x4E);
    // Three line feeds from row 23 (one moved down, two scrolled) and a wrap (scrolled).
    EXPECT_EQ(row(20), "first");
    EXPECT_EQ(row(21), "second");
    EXPECT_EQ(row(22), "      Y");
    EXPECT_EQ(row(23), std::string(80, '='));
    EXPECT_EQ(row(24), "end");
    EXPECT_EQ(video[(20 * 80) * 2 + 1], 0x1F);
    EXPECT_EQ(video[(20 * 80 + 5) * 2 + 1], 0x07);  // untouched cells keep theirs
    EXPECT_EQ(video[(24 * 80 + 3) * 2 + 1], 0x4E);  // the scrolled-in row
    int r, c;
    bios::get_cursor(r, c);
    EXPECT_EQ(r, 24);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(machine::process().state->beeps, 1u);
}

// A run that starts inside a row and goes on past two row ends: each row takes its
// part, the written cells keep their attributes (no attribute given), and a wrap at
// the last row scrolls in a row of the attribute at the cursor.
TEST_F(Bios, TeletypeRunWrapsInsideARunAndKeepsAttributes) {
    uint8_t* video = bios::video_memory();
    for (int i = 0; i < 2000; ++i) {
        video[i * 2] = ' ';
        video[i * 2 + 1] = static_cast<uint8_t>(i < 24 * 80 ? 0x07 : 0x2A);
    }
    bios::set_cursor(23, 75);
    std::string text;
    for (int i = 0; i < 170; ++i) text += static_cast<char>('a' + i % 26);
    bios::teletype_run(text);
    // 5 characters on row 23, 80 on row 24 (the wrap past it scrolled), 80 more after
    // a second scroll and 5 on the last row: rows 21 to 24 (0-based) now.
    EXPECT_EQ(row(21), std::string(75, ' ') + text.substr(0, 5));
    EXPECT_EQ(row(22), text.substr(5, 80));
    EXPECT_EQ(row(23), text.substr(85, 80));
    EXPECT_EQ(row(24), text.substr(165));
    EXPECT_EQ(video[(21 * 80 + 76) * 2 + 1], 0x07);
    EXPECT_EQ(video[(22 * 80 + 10) * 2 + 1], 0x2A);
    EXPECT_EQ(video[(24 * 80 + 79) * 2 + 1], 0x2A);  // scrolled in from the cell at the cursor
    int r, c;
    bios::get_cursor(r, c);
    EXPECT_EQ(r, 24);
    EXPECT_EQ(c, 5);
}

TEST_F(Bios, ScrollOfAWindowMovesOnlyTheWindow) {
    uint8_t* video = bios::video_memory();
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            video[(r * 80 + c) * 2] = static_cast<uint8_t>('A' + r);
            video[(r * 80 + c) * 2 + 1] = 0x07;
        }
    bios::scroll_up(2, 10, 5, 19, 2, 0x70);
    EXPECT_EQ(row(2), std::string(10, 'C') + std::string(10, 'E') + std::string(60, 'C'));
    EXPECT_EQ(row(3), std::string(10, 'D') + std::string(10, 'F') + std::string(60, 'D'));
    EXPECT_EQ(row(4), std::string(10, 'E') + std::string(10, ' ') + std::string(60, 'E'));
    EXPECT_EQ(video[(5 * 80 + 10) * 2 + 1], 0x70);
    EXPECT_EQ(row(6), std::string(80, 'G'));
    bios::scroll_down(0, 0, 24, 79, 1, 0x07);
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(row(1), std::string(80, 'A'));
    EXPECT_EQ(row(24), std::string(80, 'X'));
}

TEST_F(Bios, KeyBufferHoldsFifteenKeysInOrder) {
    bios::flush_keys();
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(bios::push_key(static_cast<uint16_t>(0x1E00 + 'a' + i)));
    EXPECT_FALSE(bios::push_key(0x1E61));
    uint16_t k = 0;
    EXPECT_TRUE(bios::key_available(&k));
    EXPECT_EQ(k, 0x1E61);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(bios::read_key(), 0x1E00 + 'a' + i);
    EXPECT_FALSE(bios::key_available());
}

// The front end types into the buffer while the program reads it. A Ctrl-Break is a
// 0000h word and the pending flag; a reader that saw one without the other would take
// the break twice. Every step on the buffer waits while another process is inside one,
// so none of them sees half a step: here the test holds the buffer as the typist would.
TEST_F(Bios, KeyboardStepsWaitWhileTheBufferIsHeld) {
    machine::State& s = *machine::process().state;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"push_break", [] { bios::push_break(); }},       {"push_key", [] { bios::push_key(0x1E61); }},
        {"key_available", [] { bios::key_available(); }}, {"take_break", [] { bios::take_break(); }},
        {"flush_keys", [] { bios::flush_keys(); }},
    };
    for (const auto& [name, step] : steps) {
        bios::flush_keys();
        s.break_pending = 0;
        s.keyboard_owner.store(static_cast<int32_t>(::getpid()));
        std::atomic<bool> done{false};
        std::thread other([&] {
            step();
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(done) << name;
        EXPECT_EQ(s.bda[machine::bda::kKeyHead], s.bda[machine::bda::kKeyTail]) << name;
        EXPECT_EQ(s.break_pending, 0) << name;
        s.keyboard_owner.store(0);
        other.join();
        EXPECT_EQ(s.keyboard_owner.load(), 0) << name;
    }
}

TEST_F(Bios, BreakIsTheWordAndTheFlagTakenTogether) {
    machine::State& s = *machine::process().state;
    bios::flush_keys();
    s.break_pending = 0;
    bios::push_key(0x1E61);
    bios::push_break();
    bios::push_key(0x3062);
    EXPECT_EQ(s.break_pending, 1);
    EXPECT_EQ(bios::read_key(), 0x1E61);
    EXPECT_EQ(bios::read_key(), 0x0000);
    EXPECT_TRUE(bios::take_break());  // the flag still stood for the word just read
    EXPECT_EQ(s.break_pending, 0);
    EXPECT_EQ(bios::read_key(), 0x3062);
    EXPECT_FALSE(bios::take_break());
    EXPECT_FALSE(bios::key_available());
}

// A program killed inside a keyboard step leaves its pid in the owner word; the next
// step takes the buffer over instead of waiting for ever.
TEST_F(Bios, BufferHeldByAProcessThatIsGoneIsTakenOver) {
    machine::State& s = *machine::process().state;
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    bios::flush_keys();
    s.keyboard_owner.store(static_cast<int32_t>(gone));
    EXPECT_TRUE(bios::push_key(0x1E61));
    EXPECT_EQ(s.keyboard_owner.load(), 0);
    EXPECT_EQ(bios::read_key(), 0x1E61);
}

TEST_F(Bios, DisketteProbeStatuses) {
    uint8_t buf[512];
    EXPECT_EQ(bios::disk_service(bios::DISK_READ, 0, 0, 0, 0, buf), 0x80);  // no diskette in A:
    EXPECT_EQ(bios::disk_service(bios::DISK_READ, 1, 0, 0, 0, buf), 0x04);  // sector 0 does not exist
    EXPECT_EQ(bios::disk_service(bios::DISK_READ, 1, 0, 0, 1, buf), 0x00);
    EXPECT_EQ(bios::disk_service(bios::DISK_RESET, 0, 0, 0, 0, buf), 0x00);
    EXPECT_EQ(bios::disk_service(bios::DISK_READ, 2, 0, 0, 1, buf), 0x01);  // not a diskette drive
}

TEST_F(Bios, CmosAndRetraceStatus) {
    bios::out_port(0x70, 0x10);
    EXPECT_EQ(bios::in_port(0x71), 0x40);
    bool saw_retrace = false, saw_clear = false;
    for (int i = 0; i < 8; ++i) {
        uint8_t v = bios::in_port(0x3DA);
        saw_retrace = saw_retrace || (v & 0x08);
        saw_clear = saw_clear || !(v & 0x01);
    }
    EXPECT_TRUE(saw_retrace);
    EXPECT_TRUE(saw_clear);
}

TEST_F(Bios, CmosDisketteTypesAreTheNibblesOfRegister10h) {
    machine::process().config.cmos_floppy = 0x24;  // A: 1.2 MB, B: 1.44 MB
    EXPECT_EQ(bios::cmos_diskette_type(0), 2);
    EXPECT_EQ(bios::cmos_diskette_type(1), 4);
    EXPECT_EQ(bios::cmos_diskette_type(2), 0);  // the CMOS records two drives only
    EXPECT_EQ(bios::cmos_diskette_type(-1), 0);
    // Read through the ports: the index port is left at the register.
    EXPECT_EQ(bios::in_port(0x71), 0x24);
}

TEST_F(Bios, VirtualDelaysMoveOnlyTheMachineClock) {
    int64_t before = bios::now_ms();
    uint32_t ticks = bios::ticks();
    bios::delay_ms(60000);
    EXPECT_EQ(bios::now_ms() - before, 60000);
    EXPECT_NEAR(static_cast<double>(bios::ticks() - ticks), 1092.0, 1.0);
}

TEST_F(Bios, CursorShapeHidesWithBitFive) {
    bios::set_cursor_shape(0x20, 0x20);
    EXPECT_FALSE(bios::cursor_visible());
    bios::set_cursor_shape(6, 7);
    EXPECT_TRUE(bios::cursor_visible());
    uint8_t s, e;
    bios::get_cursor_shape(s, e);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(e, 7);
}

}  // namespace
