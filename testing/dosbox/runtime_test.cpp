// The runtime of the real DOS build in DOSBox: RTCHECK.EXE (heap, std::map and std::set,
// 64-bit division and shifts, snprintf, static constructors, video memory, a program's
// exit code and output through DOS), SVCCHECK.EXE and LINECHK.EXE (DOS services), and the
// XMS block given back however a program ends.
#include <gtest/gtest.h>

#include "interface/bios/bios.h"

#include "testing/dosbox/dosbox.h"

namespace {

// Runs a check program of the DOS build (D:\\NAME.EXE) on the machine's drive C: and
// expects exit code 42 and a row "NAME     ok" for each of `checks`, in order.
dosbox::Outcome run_checks(const harness::Machine& m, const std::string& program,
                           const std::vector<std::string>& checks, const dosbox::Drives& drives = {}) {
    std::string log;
    const auto outcomes =
        dosbox::run(m.drive_dir('C'), {{program, "", {}}}, "1994-06-15 10:30:00", &log, drives);
    if (outcomes.size() != 1 || !outcomes[0].ran) {
        ADD_FAILURE() << program << " left no result\n" << log;
        return {};
    }
    EXPECT_EQ(outcomes[0].exit_code, 42);
    for (size_t i = 0; i < checks.size(); ++i) {
        std::string row = checks[i];
        row.resize(9, ' ');
        EXPECT_EQ(outcomes[0].frame.row(static_cast<int>(i) + 1), row + "ok");
    }
    return outcomes[0];
}

TEST(DosboxRuntime, ChecksPassAndExitCodeComesBack) {
    if (!dosbox::available()) GTEST_SKIP() << "DOSBox is not installed";
    harness::Machine m;
    m.make_dir("C:\\TESTS");
    const dosbox::Outcome o = run_checks(
        m, "D:\\RTCHECK.EXE", {"static", "heap", "trees", "divide", "shift", "bswap", "format", "video"});
    EXPECT_EQ(o.frame.cursor.row, 9);
    // Its heap's XMS block went back when it ended.
    EXPECT_GT(o.xms_free_before, 0);
    EXPECT_EQ(o.xms_free_after, o.xms_free_before);
}

// The same on an i386, where BSWAP is an invalid opcode that the runtime does itself.
TEST(DosboxRuntime, ChecksPassOnAn386) {
    if (!dosbox::available()) GTEST_SKIP() << "DOSBox is not installed";
    harness::Machine m;
    dosbox::Drives drives;
    drives.cpu_type = "386";
    run_checks(m, "D:\\RTCHECK.EXE",
               {"static", "heap", "trees", "divide", "shift", "bswap", "format", "video"}, drives);
}

// The DOS services that no program of the DOS build uses yet (SVCCHECK.EXE): handles
// duplicated as a redirection does, the date and the time set or refused.
TEST(DosboxRuntime, ServicesOfRedirectionAndClock) {
    if (!dosbox::available()) GTEST_SKIP() << "DOSBox is not installed";
    harness::Machine m;
    m.make_dir("C:\\TESTS");
    const dosbox::Outcome o = run_checks(m, "D:\\SVCCHECK.EXE", {"dup", "date", "time"});
    EXPECT_EQ(o.files, std::vector<std::string>{"TESTS\\"}) << "the check's file is gone";
}

// A break during DOS's line input ends the line at once, as on the virtual PC: "^C"
// where the line stood, then the program's handler; the line starts again on the new
// row, or the input ends there for a caller that asks for it (LINECHK.EXE). Ctrl-Break
// comes as the BIOS's 0000h word, Ctrl-C as its key.
TEST(DosboxRuntime, BreakEndsLineInputAtOnce) {
    if (!dosbox::available()) GTEST_SKIP() << "DOSBox is not installed";
    harness::Machine m;
    std::string log;
    // The keys of "ab", the break, "cd" and Enter, then "x" and the break.
    auto keys = [](uint16_t brk) {
        std::vector<uint16_t> k;
        for (char c : std::string_view("ab")) k.push_back(bios::char_key(static_cast<uint8_t>(c)));
        k.push_back(brk);
        for (char c : std::string_view("cd\rx")) k.push_back(bios::char_key(static_cast<uint8_t>(c)));
        k.push_back(brk);
        return k;
    };
    const std::vector<dosbox::Case> cases = {{"D:\\LINECHK.EXE", "", keys(0x0000)},
                                             {"D:\\LINECHK.EXE", "", keys(bios::ctrl_letter_key('c'))}};
    const auto outcomes = dosbox::run(m.drive_dir('C'), cases, "1994-06-15 10:30:00", &log);
    ASSERT_EQ(outcomes.size(), 2u);
    for (const auto& o : outcomes) {
        ASSERT_TRUE(o.ran) << log;
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(o.frame.row(1), "ab^C");
        EXPECT_EQ(o.frame.row(2), "cd");
        EXPECT_EQ(o.frame.row(3), "LINE [cd] BREAKS 1");
        EXPECT_EQ(o.frame.row(4), "x^C");
        EXPECT_EQ(o.frame.row(5), "");
        EXPECT_EQ(o.frame.row(6), "ENDED BREAKS 2");
    }
}

// A program that DOS itself ends, inside one of its calls, gives its heap's XMS block
// back too: RUNCASE ends a program that waits for a key after its last one with
// INT 21h/4Ch from its keyboard hook, as DOS ends one on Abort or a Ctrl-Break it acts
// on. The second case shows that the memory stays free for the next program.
TEST(DosboxRuntime, XmsGivenBackWhenDosEndsTheProgram) {
    if (!dosbox::available()) GTEST_SKIP() << "DOSBox is not installed";
    harness::Machine m;
    std::string log;
    const dosbox::Case waits{"C:\\ORVALDOS\\CMDLINE.EXE", "", {}};
    const auto outcomes = dosbox::run(m.drive_dir('C'), {waits, waits}, "1994-06-15 10:30:00", &log);
    ASSERT_EQ(outcomes.size(), 2u);
    for (const auto& o : outcomes) {
        ASSERT_TRUE(o.ran) << log;
        EXPECT_TRUE(o.waiting);
        EXPECT_GT(o.xms_free_before, 0);
        EXPECT_EQ(o.xms_free_after, o.xms_free_before);
    }
    EXPECT_EQ(outcomes[1].xms_free_before, outcomes[0].xms_free_before);
}

}  // namespace
