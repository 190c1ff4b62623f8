// The support routines as a user sees them: screen rows, colour attributes, cursor,
// exit codes, through the test program SUPPROBE.EXE in throw-away machines.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_pieces;
using harness::Piece;

const char* const kProbe = "C:\\ORVALDOS\\SUPPROBE.EXE";

// Every cell of the row is a blank in `attr`.
void expect_blank_row(const harness::Frame& frame, int row, int attr) {
    EXPECT_EQ(frame.raw_row(row), std::string(80, ' ')) << "row " << row;
    harness::expect_attrs(frame, row, 1, 80, attr);
}

// Runs the probe in `m` with the commands in a script file (a command tail is too
// short for most scripts).
harness::Result run_probe(harness::Machine& m, const std::vector<std::string>& commands,
                          std::string_view keys = "", const harness::RunOptions& options = {}) {
    m.install_program("SUPPROBE.EXE", kProbe);
    std::string script;
    for (const std::string& c : commands) script += c + "\r\n";
    m.write_file("C:\\SCRIPT.TXT", script);
    return m.run_args(kProbe, {"@C:\\SCRIPT.TXT"}, keys, options);
}

class Support : public ::testing::Test {
protected:
    harness::Result run(const std::vector<std::string>& commands, std::string_view keys = "",
                        const harness::RunOptions& options = {}) {
        return run_probe(m, commands, keys, options);
    }
    harness::Machine m;
};

// --- Colour roles ---------------------------------------------------------------------

const char* const kExecutors[] = {"filescan", "treedel",  "renamer",  "gotodir", "dirsum", "kipmar",
                                  "fmtdisk",  "diskfree", "datecalc", "sysinfo", "reboot"};

// Role attributes in order error, key, name, item, number, status, heading, text; -1 for
// a role the executor lacks.
const int kColour[11][8] = {
    {12, 11, 2, 14, 13, 1, 15, 9}, {12, 11, 2, 14, 13, 1, 15, 9},  {14, 11, 2, -1, 13, 1, 15, 9},
    {12, 11, 2, 14, 13, 1, 15, 9}, {14, 11, 2, 14, 13, 1, 15, 9},  {14, 11, 2, 14, 13, 1, 15, 9},
    {14, 11, 2, -1, 13, 1, 15, 9}, {12, 11, -1, 14, 13, 3, 15, 9}, {12, 11, 2, 14, 13, 1, 15, 9},
    {14, 11, 2, -1, 13, 1, 15, 9}, {12, 11, -1, 14, 13, 1, 15, 9},
};
const int kMono[11][8] = {
    {15, 15, 7, 15, 7, 7, 7, 7},   {15, 15, 15, 14, 15, 7, 7, 7}, {15, 15, 15, -1, 7, 7, 7, 7},
    {15, 15, 15, 14, 7, 7, 7, 7},  {15, 15, 7, 7, 15, 7, 7, 7},   {15, 15, 15, 15, 7, 7, 7, 7},
    {15, 7, 9, -1, 15, 7, 7, 7},   {7, 7, -1, 7, 15, 7, 7, 7},    {15, 15, 15, 15, 15, 7, 7, 7},
    {15, 7, 15, -1, 15, 15, 7, 7}, {15, 15, -1, 15, 15, 7, 7, 7},
};

void expect_roles(const harness::Result& r, const int (&table)[11][8]) {
    ASSERT_EQ(r.exit_code, 0) << r.report_json;
    for (int e = 0; e < 11; ++e) {
        std::string expected;
        for (int role = 0; role < 8; ++role) expected += table[e][role] < 0 ? '-' : '#';
        EXPECT_EQ(r.row(e + 1), expected) << kExecutors[e];
        for (int role = 0; role < 8; ++role)
            EXPECT_EQ(r.attr(e + 1, role + 1), table[e][role] < 0 ? 7 : table[e][role])
                << kExecutors[e] << " role " << role;
    }
}

std::vector<std::string> roles_of_every_executor() {
    std::vector<std::string> commands;
    for (const char* e : kExecutors) {
        commands.push_back(std::string("x=") + e);
        commands.push_back("roles");
    }
    return commands;
}

TEST_F(Support, ColourRolesOnAColourScreen) { expect_roles(run(roles_of_every_executor()), kColour); }

TEST_F(Support, MonochromeSubstitutesKeepTheRolesMarkedSame) {
    m.mono();
    expect_roles(run(roles_of_every_executor()), kMono);
}

// --- Console ----------------------------------------------------------------------------

TEST_F(Support, WritingPastColumn80WrapsAndRow25Scrolls) {
    auto r = run({"a=31", "at=1,24", "t=top", "at=79,25", "t=abc"});
    ASSERT_EQ(r.exit_code, 0) << r.report_json;
    EXPECT_EQ(r.row(23), "top");  // scrolled up one row
    EXPECT_EQ(r.raw_row(24).substr(78), "ab");
    EXPECT_EQ(r.row(25), "c");
    EXPECT_EQ(r.attr(25, 2), 0x1F);  // the new row is blank in the current attribute
    EXPECT_EQ(r.cursor.row, 25);
    EXPECT_EQ(r.cursor.column, 2);
}

TEST_F(Support, LineFeedAndCarriageReturnAreSeparateMoves) {
    auto r = run({"t=one~ntwo~rX~n~rthree"});
    EXPECT_EQ(r.row(1), "one");
    EXPECT_EQ(r.row(2), "X  two");
    EXPECT_EQ(r.row(3), "three");
}

TEST_F(Support, ForegroundKeepsTheBackgroundAndTakesTheBlinkBit) {
    auto r = run({"a=23", "c=12", "t=A", "c=140", "t=B", "a=7", "t=C"});
    EXPECT_EQ(r.attr(1, 1), 0x1C);
    EXPECT_EQ(r.attr(1, 2), 0x9C);
    EXPECT_EQ(r.attr(1, 3), 0x07);
}

TEST_F(Support, DeleteLineMovesTheRowsBelowUpAndKeepsTheCursor) {
    auto r = run({"t=AAA~n~rBBB~n~rCCC", "a=31", "at=3,2", "del"});
    EXPECT_EQ(r.row(1), "AAA");
    EXPECT_EQ(r.row(2), "CCC");
    expect_blank_row(r, 25, 0x1F);
    EXPECT_EQ(r.cursor.row, 2);
    EXPECT_EQ(r.cursor.column, 3);
}

// --- Status line --------------------------------------------------------------------------

TEST_F(Support, ClearStatusLineDeletesTheRowInColour) {
    auto r = run({"x=filescan", "t=AAA~n~rBBB~n~rCCC", "at=3,2", "clear", "t=X"});
    EXPECT_EQ(r.row(1), "AAA");
    EXPECT_EQ(r.row(2), "XCC");
    EXPECT_EQ(r.row(3), "");
}

TEST_F(Support, ClearStatusLineBlanksTheRowInMonochrome) {
    m.mono();
    auto r = run({"x=filescan", "t=AAA~n~r", "a=112",
                  "t=BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
                  "at=1,3", "t=CCC", "a=7", "at=3,2", "clear", "t=X"});
    EXPECT_EQ(r.row(2), "X" + std::string(75, ' ') + "BBBB");  // 76 blanks, then column 1 again
    EXPECT_EQ(r.attr(2, 2), 0x07);
    EXPECT_EQ(r.attr(2, 77), 0x70);
    EXPECT_EQ(r.row(3), "CCC");
}

TEST_F(Support, ClearStatusLineDoesNothingInTreedelsSilentMode) {
    auto r = run({"x=treedel", "silent", "t=AAA~n~rBBB~n~rCCC", "at=3,2", "clear", "t=X"});
    EXPECT_EQ(r.row(2), "BBX");
    EXPECT_EQ(r.row(3), "CCC");
}

// --- Prompts ------------------------------------------------------------------------------

struct PromptCase {
    const char* executor;
    const char* command;
    std::vector<Piece> pieces;  // attributes with the background 1 (blue) of attribute 0x17
    std::string accepted;
    bool cursor_shown;  // visible while waiting (the cursor was hidden before)
};

const int F = 0x1D;  // light magenta on blue: frame pieces / retry letters
const int K = 0x1B;  // light cyan on blue: key letters / retry words
const int P = 0x17;  // the attribute before the prompt

const PromptCase kPrompts[] = {
    {"filescan", "yn", {{"(", F}, {"Y", K}, {"es/", F}, {"N", K}, {"o)", F}, {"? ", P}}, "YN", true},
    {"renamer", "yn", {{"(", F}, {"Y", K}, {"es/", F}, {"N", K}, {"o)", F}, {"? ", P}}, "YN", false},
    {"kipmar", "yn", {{"(", F}, {"Y", K}, {"es or ", F}, {"N", K}, {"o)", F}, {"? ", P}}, "YN", false},
    {"fmtdisk", "yn", {{"(", K}, {"Y", F}, {"es/", K}, {"N", F}, {"o)", K}, {"? ", P}}, "YN", false},
    {"reboot", "yn", {{"(", F}, {"Y", K}, {"es/", F}, {"N", K}, {"o)", F}, {"? ", K}}, "YN", false},
    {"filescan",
     "ynq",
     {{"(", F}, {"Y", K}, {"es/", F}, {"N", K}, {"o/", F}, {"Q", K}, {"uit)", F}, {"? ", P}},
     "YNQ",
     true},
    {"treedel",
     "ynaq",
     {{"(", F},
      {"Y", K},
      {"es/", F},
      {"N", K},
      {"o/", F},
      {"A", K},
      {"ll/", F},
      {"Q", K},
      {"uit)", F},
      {"? ", P}},
     "YNAQ",
     true},
    {"renamer", "rq", {{"R", F}, {"etry or ", K}, {"Q", F}, {"uit", K}, {"? ", P}}, "RQ", false},
    {"kipmar", "rq", {{"R", F}, {"etry or ", K}, {"Q", F}, {"uit", K}, {"? ", P}}, "RQ", false},
    {"treedel", "rq", {{"R", F}, {"etry or ", K}, {"Q", F}, {"uit ?", K}}, "RQ", false},
    {"filescan", "rq", {{"R", F}, {"etry or ", K}, {"S", F}, {"kip", K}, {"? ", P}}, "RS", true},
};

std::string text_of(const std::vector<Piece>& pieces) {
    std::string text;
    for (const Piece& p : pieces) text += p.text;
    return text;
}

TEST_F(Support, PromptsShowTheirPiecesAndTakeOnlyTheirLettersInEitherCase) {
    // Keys that never answer: Enter, Escape, a letter of no prompt, and extended keys
    // whose second code is a prompt letter (F7 = 41h 'A', Ins 'R', Del 'S', PgDn 'Q').
    const std::string ignored = "<Enter> <Esc> x <F7> <Ins> <Del> <PgDn> ";
    for (const PromptCase& c : kPrompts) {
        for (char letter : c.accepted) {
            for (bool lower : {true, false}) {
                SCOPED_TRACE(std::string(c.executor) + " " + c.command + " " + letter +
                             (lower ? " lower" : ""));
                const char key = lower ? static_cast<char>(std::tolower(letter)) : letter;
                harness::Machine fresh;
                auto r = run_probe(
                    fresh, {std::string("x=") + c.executor, "save", "hide", "a=23", "at=5,3", c.command},
                    ignored + key);
                ASSERT_EQ(r.outcome, "exited") << r.report_json;
                EXPECT_EQ(r.exit_code, letter);
                ASSERT_EQ(r.frames.size(), 8u);
                for (const harness::Frame& frame : r.frames) {
                    expect_pieces(frame, 3, 5, c.pieces);
                    EXPECT_EQ(frame.row(3), "    " + text_of(c.pieces).substr(
                                                         0, text_of(c.pieces).find_last_not_of(' ') + 1));
                    EXPECT_EQ(frame.cursor.visible, c.cursor_shown);
                    EXPECT_EQ(frame.cursor.column, 5 + static_cast<int>(text_of(c.pieces).size()));
                }
                // Nothing is printed after the answer: the probe's "=X" follows at once.
                EXPECT_EQ(r.row(3), "    " + text_of(c.pieces) + "=" + letter);
                EXPECT_FALSE(r.cursor.visible);
                if (lower) break;  // the upper-case run only for the first letter
            }
        }
    }
}

TEST_F(Support, PromptInMonochromeUsesTheSubstitutes) {
    m.mono();
    auto r = run({"x=filescan", "a=7", "yn"}, "n");
    EXPECT_EQ(r.exit_code, 'N');
    ASSERT_EQ(r.frames.size(), 1u);
    expect_pieces(r.frames[0], 1, 1, {{"(", 7}, {"Y", 15}, {"es/", 7}, {"N", 15}, {"o)", 7}, {"? ", 7}});
}

TEST_F(Support, PromptsInMonochromeTakeEachExecutorsSubstitutes) {
    struct MonoCase {
        const char* executor;
        const char* command;
        std::vector<Piece> pieces;
    };
    const MonoCase cases[] = {
        // fmtdisk: the frame in colour_key (7), the letters in colour_number (15).
        {"fmtdisk", "yn", {{"(", 7}, {"Y", 15}, {"es/", 7}, {"N", 15}, {"o)", 7}, {"? ", 7}}},
        // $REBOOT$: the final "? " in colour_key (15).
        {"reboot", "yn", {{"(", 15}, {"Y", 15}, {"es/", 15}, {"N", 15}, {"o)", 15}, {"? ", 15}}},
        {"kipmar", "yn", {{"(", 7}, {"Y", 15}, {"es or ", 7}, {"N", 15}, {"o)", 7}, {"? ", 7}}},
        {"treedel", "rq", {{"R", 15}, {"etry or ", 15}, {"Q", 15}, {"uit ?", 15}}},
        {"renamer", "rq", {{"R", 7}, {"etry or ", 15}, {"Q", 7}, {"uit", 15}, {"? ", 7}}},
    };
    for (const MonoCase& c : cases) {
        SCOPED_TRACE(std::string(c.executor) + " " + c.command);
        harness::Machine fresh;
        fresh.mono();
        auto r = run_probe(fresh, {std::string("x=") + c.executor, "a=7", c.command}, "x n q");
        ASSERT_EQ(r.outcome, "exited") << r.report_json;
        ASSERT_GE(r.frames.size(), 1u);
        expect_pieces(r.frames[0], 1, 1, c.pieces);
    }
}

TEST_F(Support, KeysTypedAheadAreDiscardedBeforeAPrompt) {
    const harness::RunOptions typed = harness::typed_during(3, "y");
    // Without a prompt the typed key is there to be read ...
    auto control = run({"calls=20", "key"}, "", typed);
    EXPECT_EQ(control.row(1), "<121>");
    // ... a prompt throws it away and waits for a new one.
    auto r = run({"calls=20", "x=filescan", "yn"}, "n", typed);
    EXPECT_EQ(r.exit_code, 'N');
    EXPECT_EQ(r.frames.size(), 1u);
}

// --- Abort offer and Ctrl-Break ---------------------------------------------------------------

// The rows 1..n hold "step 1".."step n".
int leading_steps(const harness::Frame& frame) {
    int n = 0;
    while (n < 25 && frame.row(n + 1) == "step " + std::to_string(n + 1)) ++n;
    return n;
}

bool shows(const harness::Frame& frame, const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (frame.row(row).find(text) != std::string::npos) return true;
    return false;
}

harness::RunOptions break_during_walk() { return harness::typed_during(8, "<Ctrl-Break>"); }

TEST_F(Support, CtrlBreakInFilescanRemovesTheEchoAndAsksAtOnce) {
    auto r = run({"x=filescan", "save", "hide", "break", "walk=20"}, "n", break_during_walk());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.frames.size(), 1u);
    const harness::Frame& asked = r.frames[0];
    const int done = leading_steps(asked);
    ASSERT_GT(done, 0);
    ASSERT_LT(done, 20);
    expect_pieces(asked, done + 1, 1,
                  {{"Abort operation ", 0x09},
                   {"(", 0x0D},
                   {"Y", 0x0B},
                   {"es/", 0x0D},
                   {"N", 0x0B},
                   {"o)", 0x0D},
                   {"? ", 0x09}});
    EXPECT_EQ(asked.row(done + 2), "");
    EXPECT_FALSE(shows(asked, "^C"));
    EXPECT_TRUE(asked.cursor.visible);
    // N: the question is gone and the walk goes on where it was.
    EXPECT_EQ(leading_steps(r), 20);
    EXPECT_EQ(r.row(21), "");
}

TEST_F(Support, CtrlBreakInFilescanAnsweredYesPrintsTheTotals) {
    auto r = run({"x=filescan", "break", "walk=20"}, "y", break_during_walk());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);
    const int done = leading_steps(r);
    expect_pieces(r, done + 1, 1, {{"Process aborted at your request.", 0x0C}});
    EXPECT_EQ(r.row(done + 2), "TOTALS");
    EXPECT_EQ(r.row(done + 3), "");
}

TEST_F(Support, CtrlBreakInTreedelAndDirsumOffersToAbort) {
    for (const char* executor : {"treedel", "dirsum"}) {
        SCOPED_TRACE(executor);
        const bool treedel = std::string(executor) == "treedel";
        harness::Machine fresh;
        auto r = run_probe(fresh, {std::string("x=") + executor, "save", "hide", "break", "walk=20"}, "x y",
                           break_during_walk());
        ASSERT_EQ(r.outcome, "exited") << r.report_json;
        EXPECT_EQ(r.exit_code, 1);
        ASSERT_EQ(r.frames.size(), 2u);
        const int done = leading_steps(r.frames[0]);
        expect_pieces(r.frames[0], done + 1, 1,
                      {{"Would you like to abort ", treedel ? 0x01 : 0x09}, {"(", 0x0D}, {"Y", 0x0B}});
        EXPECT_FALSE(shows(r.frames[0], "^C"));
        EXPECT_TRUE(r.frames[0].cursor.visible);
        expect_pieces(r, done + 1, 1, {{"Process aborted at your request.", treedel ? 0x0C : 0x0E}});
        EXPECT_EQ(r.row(done + 2), "");
        EXPECT_TRUE(r.cursor.visible);  // finish gives the cursor back
    }
}

// A break while a prompt waits: the prompt's row (with the echo) is erased and the
// abort question takes its place; after No the first question is shown again in full
// where it stood, with the cursor visible after it, before its answer is read.
TEST_F(Support, CtrlBreakWhileAPromptWaitsShowsTheQuestionAgainAfterNo) {
    for (const char* executor : {"filescan", "treedel"}) {
        SCOPED_TRACE(executor);
        const bool filescan = std::string(executor) == "filescan";
        harness::Machine fresh;
        auto r = run_probe(
            fresh,
            {std::string("x=") + executor, "save", "hide", "break", "t=head~n~r", "t=Delete~sX~s", "ynaq"},
            "<Ctrl-Break> n a");
        ASSERT_EQ(r.outcome, "exited") << r.report_json;
        EXPECT_EQ(r.exit_code, 'A');
        ASSERT_EQ(r.frames.size(), 3u);
        EXPECT_EQ(r.frames[0].row(2), "Delete X (Yes/No/All/Quit)?");
        expect_pieces(r.frames[1], 2, 1,
                      {{filescan ? "Abort operation " : "Would you like to abort ", filescan ? 0x09 : 0x01},
                       {"(", 0x0D},
                       {"Y", 0x0B},
                       {"es/", 0x0D},
                       {"N", 0x0B},
                       {"o)", 0x0D},
                       {"? ", filescan ? 0x09 : 0x01}});
        EXPECT_EQ(r.frames[1].row(1), "head");
        EXPECT_EQ(r.frames[1].row(3), "");
        EXPECT_FALSE(shows(r.frames[1], "^C"));
        EXPECT_TRUE(r.frames[1].cursor.visible);
        EXPECT_EQ(r.frames[2].screen, r.frames[0].screen);
        EXPECT_EQ(r.frames[2].attributes, r.frames[0].attributes);
        EXPECT_EQ(r.frames[2].row(2), "Delete X (Yes/No/All/Quit)?");
        EXPECT_EQ(r.frames[2].row(3), "");
        EXPECT_EQ(r.frames[2].cursor.row, 2);
        EXPECT_EQ(r.frames[2].cursor.column, 29);
        EXPECT_TRUE(r.frames[2].cursor.visible);
        EXPECT_EQ(r.row(2), "Delete X (Yes/No/All/Quit)? =A");
    }
}

TEST_F(Support, CtrlBreakInDiskfreeIsIgnored) {
    auto r = run({"x=diskfree", "break", "walk=20"}, "", break_during_walk());
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.frames.empty());
    EXPECT_TRUE(shows(r, "step 20"));
}

TEST_F(Support, FilescanSwallowsALetterDuringTheWalkAndAsksAfterASpace) {
    const harness::RunOptions letter = harness::typed_during(8, "x");
    auto quiet = run({"x=filescan", "walk=20"}, "", letter);
    ASSERT_EQ(quiet.outcome, "exited") << quiet.report_json;
    EXPECT_TRUE(quiet.frames.empty());
    EXPECT_EQ(leading_steps(quiet), 20);

    const harness::RunOptions space = harness::typed_during(8, "<Space>");
    harness::Machine fresh;
    auto asked = run_probe(fresh, {"x=filescan", "walk=20"}, "n", space);
    ASSERT_EQ(asked.outcome, "exited") << asked.report_json;
    ASSERT_EQ(asked.frames.size(), 1u);
    const int done = leading_steps(asked.frames[0]);
    EXPECT_EQ(asked.frames[0].row(done + 1), "Abort operation (Yes/No)?");
    EXPECT_EQ(leading_steps(asked), 20);
}

// --- finish ---------------------------------------------------------------------------------

std::vector<std::string> fill_screen() {
    std::string text = "t=";
    for (int row = 1; row <= 25; ++row) text += "line" + std::to_string(row) + (row < 25 ? "~n~r" : "");
    return {"a=31", text};
}

TEST_F(Support, FinishOnRow25BlanksOnlyRow25) {
    auto commands = fill_screen();
    commands.insert(commands.end(), {"at=10,25", "finish=3"});
    auto r = run(commands);
    EXPECT_EQ(r.exit_code, 3);
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(r.row(row), "line" + std::to_string(row));
    expect_blank_row(r, 25, 0x07);
    EXPECT_EQ(r.cursor.row, 25);
    EXPECT_EQ(r.cursor.column, 10);
}

TEST_F(Support, FinishBlanksEverythingFromTheCursorRowDown) {
    auto commands = fill_screen();
    commands.insert(commands.end(), {"x=filescan", "save", "hide", "at=4,5", "finish=0"});
    auto r = run(commands);
    EXPECT_EQ(r.exit_code, 0);
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(r.row(row), "line" + std::to_string(row));
    for (int row = 5; row <= 25; ++row) expect_blank_row(r, row, 0x07);
    EXPECT_EQ(r.cursor.row, 5);
    EXPECT_TRUE(r.cursor.visible);
}

TEST_F(Support, PlainFinishLeavesTheCursorAlone) {
    auto r = run({"x=gotodir", "hide", "finish=1"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(r.cursor.visible);
}

TEST_F(Support, RenamersFinishRunsItsHookFirst) {
    auto r = run({"x=renamer", "hook", "finish=1"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.row(1), "HOOK");
}

TEST_F(Support, ResetScreenBlanksBelowTheCursorAndReturns) {
    auto commands = fill_screen();
    commands.insert(commands.end(), {"x=fmtdisk", "at=1,20", "reset"});
    auto r = run(commands);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(19), "line19");
    EXPECT_EQ(r.row(20), "returned");
    EXPECT_EQ(r.attr(20, 1), 0x07);
    expect_blank_row(r, 21, 0x07);
}

// --- Numbers --------------------------------------------------------------------------------

TEST_F(Support, FormatNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"12", "12"},
        {"999", "999"},
        {"1000", "1,000"},
        {"100000", "100,000"},
        {"1234567", "1,234,567"},
        {"-1", "-1"},
        {"-1000", "-1,000"},
        {"-100", "-100"},
        {"-123456", "-123,456"},
        {"2147483647", "2,147,483,647"},
        {"-2147483648", "-2,147,483,648"},
    };
    std::vector<std::string> commands;
    for (const auto& c : cases) commands.push_back(std::string("num=") + c.first);
    auto r = run(commands);
    int row = 1;
    for (const auto& c : cases) EXPECT_EQ(r.row(row++), c.second) << c.first;
}

// --- Path strings and drive lists ---------------------------------------------------------

TEST_F(Support, TrailingBackslashes) {
    auto r = run(
        {"add=C:\\WORK", "add=C:\\", "add=C:\\WORK\\", "strip=C:\\WORK\\", "strip=C:\\WORK", "strip=C:\\"});
    EXPECT_EQ(r.row(1), "<C:\\WORK\\>");
    EXPECT_EQ(r.row(2), "<C:\\>");
    EXPECT_EQ(r.row(3), "<C:\\WORK\\>");
    EXPECT_EQ(r.row(4), "<C:\\WORK>");
    EXPECT_EQ(r.row(5), "<C:\\WORK>");
    EXPECT_EQ(r.row(6), "<C:>");
}

TEST_F(Support, OwnDirectoryEndsInABackslash) {
    EXPECT_EQ(run({"own"}).row(1), "C:\\ORVALDOS\\");
    harness::Machine root;
    root.install_program("SUPPROBE.EXE", "C:\\SUPPROBE.EXE");
    EXPECT_EQ(root.run_args("C:\\SUPPROBE.EXE", {"own"}).row(1), "C:\\");
}

TEST_F(Support, DriveLists) {
    auto r = run({"drives=[ACD", "drives=[", "drives=[A#C#", "drives=[ABCDEFGHIJKLMNOPQ"});
    EXPECT_EQ(r.row(1), "[0 2 3]");
    EXPECT_EQ(r.row(2), "[]");
    EXPECT_EQ(r.row(3), "[0 2]");
    EXPECT_EQ(r.row(4), "[0 1 2 3 4 5 6 7 8 9 10 11 12 13 14]");
}

// --- check_path -----------------------------------------------------------------------------

class CheckPath : public Support {
protected:
    CheckPath() {
        m.make_dir("C:\\DOS");
        m.make_dir("C:\\WORK\\SUB");
        m.write_file("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
        m.set_current("C:\\WORK");
    }
};

TEST_F(CheckPath, ClassifiesPathsAndKeepsTheCurrentDrive) {
    std::string too_long = "C:";
    for (int level = 0; level < 9; ++level) too_long += "\\ABCDEFGH";  // 83 characters
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\", "C:\\|1|C"},
        {"c:\\dos", "C:\\DOS|0|C"},  // upper-cased in place
        {"C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.BAT|4|C"},
        {"C:\\NOPE", "C:\\NOPE|4|C"},
        {"C:\\NOPE\\SUB", "C:\\NOPE\\SUB|4|C"},
        {"SUB", "SUB|0|C"},  // relative to C:\WORK
        {"C:SUB", "C:SUB|0|C"},
        {"..\\DOS", "..\\DOS|0|C"},
        {"..", "..|1|C"},
        {"Q:\\WORK", "Q:\\WORK|2|C"},
        {"1:\\", "1:\\|2|C"},
    };
    std::vector<std::string> commands{"x=renamer"};
    for (const auto& c : cases) commands.push_back("check=" + c.first);
    commands.push_back("check=" + too_long);  // its line wraps onto a second row
    auto r = run(commands);
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    int row = 1;
    for (const auto& c : cases) EXPECT_EQ(r.row(row++), c.second) << c.first;
    EXPECT_EQ(r.raw_row(row) + r.row(row + 1), too_long + "|5|C");
    EXPECT_EQ(r.current_drive, 'C');
    EXPECT_EQ(r.current_directories['C'], "C:\\WORK");
}

TEST_F(CheckPath, DisketteWithoutMediaInFilescanIsNotReadyWithoutAPrompt) {
    m.add_drive('A', "diskette", "absent");
    m.add_drive('B', "diskette", "unformatted");
    auto r = run({"x=filescan", "crit", "check=A:\\", "check=a:\\work", "check=B:\\", "mode"});
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.row(1), "A:\\|3|C");
    EXPECT_EQ(r.row(2), "A:\\WORK|3|C");
    EXPECT_EQ(r.row(3), "B:\\|3|C");
    EXPECT_EQ(r.row(4), "mode=2");  // left probing for the walk
    EXPECT_TRUE(r.frames.empty());
    EXPECT_EQ(r.current_drive, 'C');
}

TEST_F(CheckPath, DisketteWithMediaIsAnOrdinaryDrive) {
    m.make_dir("A:\\DATA");
    auto r = run({"x=filescan", "check=A:\\", "check=A:\\DATA", "check=A:\\NONE"});
    EXPECT_EQ(r.row(1), "A:\\|1|C");
    EXPECT_EQ(r.row(2), "A:\\DATA|0|C");
    EXPECT_EQ(r.row(3), "A:\\NONE|4|C");
}

TEST_F(CheckPath, DisketteWithoutMediaWithTheFailingHandlerIsNotReady) {
    m.add_drive('A', "diskette", "absent");
    auto r = run({"x=gotodir", "critfail", "check=A:\\"});
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.row(1), "A:\\|3|C");
    EXPECT_TRUE(r.frames.empty());
}

// --- report_path_status -----------------------------------------------------------------------

struct ReportCase {
    const char* executor;
    int status;
    const char* text;  // "" for none
};

TEST_F(Support, ReportPathStatusTextsFinishWithOne) {
    const ReportCase cases[] = {
        {"treedel", 2, "Drive Q: is not present."},
        {"renamer", 3, "Drive A: is not ready.  Please check it."},
        {"dirsum", 5, "Unexpected error!"},
        {"kipmar", 0, "Q:\\WORK already exists!"},
        {"treedel", 1, "The root directory may not be deleted."},
        {"renamer", 1, "Sorry.  You may not RENAME the root directory."},
        {"kipmar", 1, "You may not specify the root directory!"},
        {"treedel", 4, "Q:\\WORK does not exist."},
        {"renamer", 4, "Q:\\WORK does not exist."},
        {"dirsum", 4, "Q:\\WORK does not exist!"},
        {"gotodir", 4, ""},
        {"treedel", 0, ""},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(std::string(c.executor) + " " + std::to_string(c.status));
        const std::string path = c.status == 3 ? "A:\\WORK" : "Q:\\WORK";
        harness::Machine fresh;
        auto r = run_probe(fresh, {std::string("x=") + c.executor, "t=head~n~r",
                                   "report=" + std::to_string(c.status) + "," + path, "t=not~sreached"});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.row(2), c.text);
        const int error =
            std::string(c.executor) == "treedel" || std::string(c.executor) == "gotodir" ? 0x0C : 0x0E;
        if (*c.text) {
            EXPECT_EQ(r.attr(2, 1), error);
        }
        EXPECT_EQ(r.cursor.row, *c.text ? 3 : 2);
        EXPECT_FALSE(shows(r, "not reached"));
    }
}

TEST_F(Support, PrintPathStatusGoesOn) {
    auto r = run({"x=filescan", "print=2,Q:\\", "print=3,A:\\", "print=4,C:\\NOPE", "print=5,C:\\",
                  "print=0,C:\\", "print=1,C:\\", "t=end"});
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Drive Q: is not present.");
    EXPECT_EQ(r.row(2), "Drive A: is not ready.  Please check it.");
    EXPECT_EQ(r.row(3), "C:\\NOPE does not exist.");
    EXPECT_EQ(r.row(4), "Unexpected error!");
    EXPECT_EQ(r.row(5), "end");
    EXPECT_EQ(r.attr(3, 1), 0x0C);
}

// --- Critical errors ------------------------------------------------------------------------

class DiskErrors : public Support {
protected:
    DiskErrors() { m.add_drive('A', "diskette", "absent"); }
};

TEST_F(DiskErrors, RetryAsksAgainAndQuitMakesLaterErrorsQuiet) {
    auto r =
        run({"x=renamer", "crit", "t=Renaming~n~r", "open=A:\\X.TXT", "open=A:\\Y.TXT", "mode"}, "x r q");
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    ASSERT_EQ(r.frames.size(), 3u);  // x ignored, r asks again, q
    for (const harness::Frame& frame : r.frames) {
        EXPECT_EQ(frame.row(1), "Renaming");
        expect_pieces(frame, 2, 1,
                      {{"PROBLEM ON DRIVE A: (", 0x0B},
                       {"DRIVE NOT READY", 0x0E},
                       {").  Do you wish to ", 0x0B},
                       {"R", 0x0D},
                       {"etry or ", 0x0B},
                       {"Q", 0x0D},
                       {"uit", 0x0B},
                       {"? ", 0x0B}});
    }
    // The question row is gone; the second error passed without a question.
    EXPECT_EQ(r.row(1), "Renaming");
    EXPECT_EQ(r.row(2).rfind("open=", 0), 0u);
    EXPECT_EQ(r.row(3).rfind("open=", 0), 0u);
    EXPECT_EQ(r.row(4), "mode=1");
    EXPECT_FALSE(shows(r, "PROBLEM"));
}

TEST_F(DiskErrors, RetrySucceedsOnceTheDiskIsThere) {
    // A fault that fires once: Retry repeats the call, which then succeeds.
    m.fault("open C:\\DATA.TXT", "critical:2 x1");
    m.write_file("C:\\DATA.TXT", "data");
    auto r = run({"x=kipmar", "crit", "open=C:\\DATA.TXT", "mode"}, "r");
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].row(1), "PROBLEM ON DRIVE C: (DRIVE NOT READY).  Do you wish to Retry or Quit?");
    EXPECT_EQ(r.row(1), "open=0");
    EXPECT_EQ(r.row(2), "mode=0");
}

TEST_F(DiskErrors, FilescanOffersSkipAndTreedelItsOwnWording) {
    auto f = run({"x=filescan", "crit", "open=A:\\X", "mode"}, "s");
    ASSERT_EQ(f.frames.size(), 1u);
    EXPECT_EQ(f.frames[0].row(1), "PROBLEM ON DRIVE A: (DRIVE NOT READY).  Do you wish to Retry or Skip?");
    EXPECT_TRUE(f.frames[0].cursor.visible);
    EXPECT_EQ(f.row(2), "mode=1");

    harness::Machine fresh;
    fresh.add_drive('A', "diskette", "absent");
    auto t = run_probe(fresh, {"x=treedel", "save", "hide", "crit", "open=A:\\X", "mode"}, "q");
    ASSERT_EQ(t.frames.size(), 1u);
    EXPECT_EQ(t.frames[0].row(1), "PROBLEM ON DRIVE A: (DRIVE NOT READY).  Do you wish to Retry or Quit ?");
    EXPECT_FALSE(t.frames[0].cursor.visible);  // treedel's Retry prompt leaves the cursor alone
    EXPECT_EQ(t.row(2), "mode=1");
}

TEST_F(DiskErrors, ErrorTextsAreUpperCased) {
    m.write_file("C:\\A.TXT", "a");
    m.write_file("C:\\B.TXT", "b");
    m.fault("open C:\\A.TXT", "critical:4 x1");
    m.fault("open C:\\B.TXT", "critical:0 x1");
    auto r = run({"x=renamer", "crit", "open=C:\\A.TXT", "open=C:\\B.TXT"}, "r r");
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].row(1), "PROBLEM ON DRIVE C: (DATA ERROR (CRC)).  Do you wish to Retry or Quit?");
    EXPECT_EQ(r.frames[1].row(2), "PROBLEM ON DRIVE C: (WRITE PROTECT).  Do you wish to Retry or Quit?");
}

TEST_F(DiskErrors, ProbingModeInFilescanIgnoresErrorsWithoutAWord) {
    auto r = run({"x=filescan", "crit", "check=C:\\", "open=A:\\X", "open=A:\\Y", "mode"});
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_TRUE(r.frames.empty());
    EXPECT_FALSE(shows(r, "PROBLEM"));
    EXPECT_EQ(r.row(4), "mode=1");
}

TEST_F(DiskErrors, FailingHandlerReturnsAnErrorToTheProgram) {
    auto r = run({"x=dirsum", "critfail", "open=A:\\X"});
    ASSERT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_TRUE(r.frames.empty());
    EXPECT_NE(r.row(1), "open=0");
    EXPECT_EQ(r.row(1).rfind("open=", 0), 0u);
}

}  // namespace
