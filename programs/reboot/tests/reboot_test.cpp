// $REBOOT$ as a user sees it: the questions in their colours, the outcome of the run and
// the reset flag the BIOS finds at the restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

const char* const kReboot = "C:\\ORVALDOS\\$REBOOT$.EXE";

using harness::Piece;

// The Yes/No prompt of $REBOOT$: letters in light cyan, frame in light magenta, the
// final "? " in light cyan.
std::vector<Piece> with_prompt(std::vector<Piece> pieces, int key = 0x0B, int frame = 0x0D) {
    pieces.insert(pieces.end(),
                  {{"(", frame}, {"Y", key}, {"es/", frame}, {"N", key}, {"o)", frame}, {"? ", key}});
    return pieces;
}

const std::vector<Piece> kFirstQuestion = {
    {"Do you really want to REBOOT now -", 0x0E}, {" all work NOT saved will be ", 0x0B}, {"LOST ", 0x8B}};

class Reboot : public ::testing::Test {
protected:
    Reboot() { m.install(); }
    harness::Machine m;
};

TEST_F(Reboot, FirstQuestionAnsweredNo) {
    const harness::Result r = m.run_args(kReboot, {"?"}, "n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    ASSERT_EQ(r.frames.size(), 1u);
    harness::expect_row(r.frames[0], 1, with_prompt(kFirstQuestion));
    harness::expect_row(r, 1, {{"Nothing done.", 0x09}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.cursor.row, 2);
}

TEST_F(Reboot, SecondQuestionAnsweredNo) {
    // Keys other than Y and N leave a question waiting.
    const harness::Result r = m.run_args(kReboot, {"?xyz"}, "<Enter> y x <Esc> N");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    ASSERT_EQ(r.frames.size(), 5u);
    harness::expect_row(r.frames[1], 1, with_prompt(kFirstQuestion));
    harness::expect_row(r.frames[2], 1, with_prompt({{"ARE YOU SURE ", 0x8B}}));
    EXPECT_EQ(r.frames[2].row(2), "");
    harness::expect_row(r, 1, {{"Nothing done.", 0x09}});
    EXPECT_EQ(r.row(2), "");
}

TEST_F(Reboot, TwoYesAnswersRebootWarm) {
    const harness::Result r = m.run_args(kReboot, {"?"}, "Y y");
    EXPECT_EQ(r.outcome, "rebooted-warm");
    EXPECT_EQ(r.reset_flag, 0x1234);
    ASSERT_EQ(r.frames.size(), 2u);
    harness::expect_row(r.frames[1], 1, with_prompt({{"ARE YOU SURE ", 0x8B}}));
}

TEST_F(Reboot, AsteriskRebootsAtOnce) {
    const struct {
        const char* argument;
        const char* outcome;
        uint16_t flag;
    } cases[] = {{"*W", "rebooted-warm", 0x1234},
                 {"*w", "rebooted-warm", 0x1234},
                 {"*Wxyz", "rebooted-warm", 0x1234},
                 {"*C", "rebooted-cold", 0x0000},
                 {"*c", "rebooted-cold", 0x0000}};
    for (const auto& c : cases) {
        harness::Machine fresh;
        fresh.install();
        const harness::Result r = fresh.run_args(kReboot, {c.argument});
        EXPECT_EQ(r.outcome, c.outcome) << c.argument;
        EXPECT_EQ(r.reset_flag, c.flag) << c.argument;
        EXPECT_TRUE(r.frames.empty()) << c.argument;
    }
}

TEST_F(Reboot, ArgumentErrors) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"*X"}, "Unrecognized argument specified."}, {{"*"}, "Unrecognized argument specified."},
        {{"W"}, "Unrecognized argument specified."},  {{"/W"}, "Unrecognized argument specified."},
        {{""}, "Unrecognized argument specified."},   {{"**W"}, "Unrecognized argument specified."},
        {{"W*"}, "Unrecognized argument specified."}, {{"*?"}, "Unrecognized argument specified."},
        {{}, "Illegal arguments specified."},         {{"*W", "$"}, "Illegal arguments specified."},
        {{"?", "$"}, "Illegal arguments specified."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        harness::Machine fresh;
        fresh.install();
        const harness::Result r = fresh.run_args(kReboot, c.args);
        EXPECT_EQ(r.exit_code, 1) << c.message;
        EXPECT_EQ(r.outcome, "exited");
        harness::expect_row(r, 1, {{c.message, 0x0C}});
        EXPECT_EQ(r.row(2), "");
    }
}

TEST_F(Reboot, MonochromeQuestion) {
    m.mono();
    const harness::Result r = m.run_args(kReboot, {"?"}, "N");
    harness::expect_row(r.frames[0], 1,
                        with_prompt({{"Do you really want to REBOOT now -", 0x0F},
                                     {" all work NOT saved will be ", 0x0F},
                                     {"LOST ", 0x8F}},
                                    0x0F, 0x0F));
    harness::expect_row(r, 1, {{"Nothing done.", 0x07}});
}

}  // namespace
