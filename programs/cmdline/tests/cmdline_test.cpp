// CMDLINE as a user sees it: the window cell by cell, the history from HISTORY.DTA,
// PgUp and PgDn, the field's length rule, the keyboard flags, and what $.EXE is given
// (through the run report's list of started programs). The stand-in for $.EXE is the
// platform's test program, which takes each word of its tail as a step ("p:TEXT"
// prints TEXT) and ignores the words it does not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_piece_attrs;
using harness::glyphs;
using harness::Piece;
using harness::repeat;

const std::string kEditor = "C:\\ORVALDOS\\CMDLINE.EXE";
const std::string kInterpreter = "C:\\ORVALDOS\\$.EXE";
const int kFrame = 0x1B, kTitle = 0x1A, kKeys = 0x1E, kLabel = 0x1F;

// Screen rows (from 1) of the window's rows inside the border.
int row_of(int window_row) { return window_row + 6; }

// A row of the window as the harness shows it: the border, the interior text padded to
// its 69 columns, the border.
std::string window_row(const std::string& interior) {
    return "    ║" + interior + std::string(69 - glyphs(interior), ' ') + "║";
}

std::string centred(const std::string& text) { return std::string((69 - glyphs(text)) / 2, ' ') + text; }

// The 69 columns inside the border of a window row (ASCII inside).
std::string interior(const harness::Frame& f, int row) {
    std::string text = f.raw_row(row);
    const std::string left = "    ║";
    if (text.rfind(left, 0) != 0) return "";
    return text.substr(left.size(), 69);
}

class Cmdline : public harness::ProgramTest {
protected:
    Cmdline() : ProgramTest(kEditor) {
        m.install_program("CMDLINE.EXE", kEditor);
        m.install_program("TESTPROG.EXE", kInterpreter);
    }
    void history(const std::string& text) { m.write_file("C:\\ORVALDOS\\HISTORY.DTA", text); }
    harness::Result edit(std::string_view keys) { return run("", keys); }
    // The tail $.EXE was given, or "(not started)".
    static std::string handed_over(const harness::Result& r) {
        for (const auto& p : r.programs)
            if (p.path == kInterpreter) return p.tail;
        return "(not started)";
    }
    // The request shown in the field: its first line after "$ " and its second line.
    static std::string field_text(const harness::Frame& f) {
        std::string first = interior(f, row_of(3)).substr(3, 64);
        std::string second = interior(f, row_of(4)).substr(3, 65);
        std::string all = first + second;
        return all.substr(0, all.find_last_not_of(' ') + 1);
    }
    static std::string header(const harness::Frame& f) {
        std::string row = f.row(row_of(6));
        size_t a = row.find("**"), b = row.rfind("**");
        return a == std::string::npos ? row : row.substr(a, b + 2 - a);
    }
};

TEST_F(Cmdline, TheWindowForANewRequest) {
    history("list files\r\nshow the date\r\ngo to C:\\WORK\r\n");
    auto r = edit("");
    EXPECT_EQ(r.outcome, "waiting-for-key");
    ASSERT_EQ(r.frames.size(), 1u);
    const harness::Frame& f = r.frames[0];
    const std::vector<std::string> rows = {
        "",
        "",
        "",
        "",
        "    ╔═[ Orvale DOS Command Line Editor ]" + repeat("═", 34) + "╗",
        window_row(""),
        window_row(" Orvale DOS Command:"),
        window_row(""),
        window_row(" $"),
        window_row(""),
        window_row(""),
        window_row(centred("** Now Editing: New Command **")),
        window_row(""),
        window_row(centred(repeat("≡", 23) + " KEY COMMANDS " + repeat("≡", 23))),
        window_row("     PgUp / PgDown:        Cycle through last 3 commands"),
        window_row("     Left / Right Arrow:   Move cursor"),
        window_row("     Home / End:           Go to Start/End of Line"),
        window_row("     INS Key:              Toggle INSERT mode On/Off"),
        window_row("     DEL Key:              Delete character to RIGHT"),
        window_row(""),
        "    ╚══ [ENTER]=Execute " + repeat("═", 35) + " [Esc]=Abort ══╝",
        "",
        "",
        "",
        ""};
    for (int i = 0; i < 25; ++i) EXPECT_EQ(f.row(i + 1), rows[static_cast<size_t>(i)]) << "row " << i + 1;

    // The frame and every cell inside it in 1Bh but for the texts below; the shadow in
    // 07h right of and below the window.
    for (int c = 5; c <= 75; ++c) {
        EXPECT_EQ(f.attr(5, c), c >= 7 && c <= 40 ? kTitle : kFrame) << "top border, column " << c;
        int bottom = c >= 60 && c <= 72 ? kKeys : kFrame;
        EXPECT_EQ(f.attr(21, c), bottom) << "bottom border, column " << c;
    }
    expect_piece_attrs(f, 7, 6, {{" ", kFrame}, {"Orvale DOS Command:", kLabel}, {" ", kFrame}});
    expect_piece_attrs(f, 9, 6,
                       {{" ", kFrame}, {"$ ", kKeys}, {std::string(64, ' '), kKeys}, {"  ", kFrame}});
    expect_piece_attrs(f, 10, 6,
                       {{" ", kFrame}, {"  ", kKeys}, {std::string(65, ' '), kKeys}, {" ", kFrame}});
    expect_piece_attrs(f, 12, 6,
                       {{std::string(19, ' '), kFrame}, {"** Now Editing: New Command **", kFrame}});
    harness::expect_attrs(f, 14, 10, 69, kTitle);
    EXPECT_EQ(f.attr(14, 9), kFrame);
    EXPECT_EQ(f.attr(14, 70), kFrame);
    for (int row = 15; row <= 19; ++row) {
        EXPECT_EQ(f.attr(row, 11), kKeys);
        EXPECT_EQ(f.attr(row, 33), kFrame);
    }
    expect_piece_attrs(f, 15, 6,
                       {{"     ", kFrame},
                        {"PgUp / PgDown:", kKeys},
                        {"        ", kFrame},
                        {"Cycle through last 3 commands", kFrame}});
    expect_piece_attrs(f, 16, 11, {{"Left / Right Arrow:", kKeys}, {"   ", kFrame}});
    for (int row = 6; row <= 22; ++row)
        for (int c : {76, 77}) EXPECT_EQ(f.attr(row, c), 0x07) << row << "," << c;
    harness::expect_attrs(f, 22, 7, 77, 0x07);
    EXPECT_EQ(f.cursor.row, 9);
    EXPECT_EQ(f.cursor.column, 9);
    EXPECT_TRUE(f.cursor.visible);
    EXPECT_EQ(r.beeps, 0);
}

TEST_F(Cmdline, APriorCommandAndMonochrome) {
    history("list files\r\nshow the date\r\ngo to C:\\WORK\r\n");
    m.mono();
    auto r = edit("<PgUp>");
    ASSERT_EQ(r.frames.size(), 2u);
    const harness::Frame& f = r.frames[1];
    EXPECT_EQ(f.row(row_of(3)), window_row(" $ go to C:\\WORK"));
    EXPECT_EQ(f.row(row_of(6)), window_row(centred("** Now Editing: Prior Command #3 of 3 **")));
    // On a monochrome screen the blue window is bright text on black, the shadow 07h.
    for (auto [row, col] :
         std::vector<std::pair<int, int>>{{5, 5}, {5, 10}, {7, 7}, {9, 9}, {12, 30}, {15, 11}, {15, 33}})
        EXPECT_EQ(f.attr(row, col), 0x0F) << row << "," << col;
    EXPECT_EQ(f.attr(10, 76), 0x07);
}

TEST_F(Cmdline, HistoryFiles) {
    struct Case {
        std::string name, file;
        int count;
        std::vector<std::string> entries;  // entry 1, 2, ... as PgDn shows them
    };
    std::string fifteen;
    for (int i = 1; i <= 15; ++i) fifteen += "request " + std::to_string(i) + "\r\n";
    std::string long_line = std::string(254, 'a') + std::string(46, 'b');
    for (const Case& k : std::vector<Case>{
             {"15 lines", fifteen, 11, {"request 1", "request 2"}},
             {"a 300-character line",
              long_line + "\r\nnext\r\n",
              3,
              {std::string(129, 'a'), std::string(46, 'b'), "next"}},
             {"no final line end", "one\r\ntwo", 1, {"one"}},
             {"line feeds alone, trailing blanks", "one   \ntwo \n", 2, {"one", "two"}},
             {"an empty line", "one\r\n\r\nthree\r\n", 3, {"one", "", "three"}},
             {"a NUL character ends an entry",
              std::string("one  \0two\r\nthree\r\n", 18),
              2,
              {"one", "three"}},
             {"an empty file", "", 0, {}},
             {"a file converted twice (CR CR LF)", "one\r\r\ntwo \r\r\n", 2, {"one", "two"}},
         }) {
        history(k.file);
        std::string keys;
        for (size_t i = 0; i < k.entries.size(); ++i) keys += "<PgDn> ";
        auto r = edit(keys);
        ASSERT_EQ(r.frames.size(), k.entries.size() + 1) << k.name;
        EXPECT_EQ(r.frames[0].row(15), window_row("     PgUp / PgDown:        Cycle through last " +
                                                  std::to_string(k.count) + " commands"))
            << k.name;
        for (size_t i = 0; i < k.entries.size(); ++i) {
            const harness::Frame& f = r.frames[i + 1];
            EXPECT_EQ(field_text(f), k.entries[i]) << k.name << ", entry " << i + 1;
            EXPECT_EQ(header(f), "** Now Editing: Prior Command #" + std::to_string(i + 1) + " of " +
                                     std::to_string(k.count) + " **")
                << k.name;
        }
        EXPECT_EQ(r.beeps, 0) << k.name;
    }
    // With 15 lines, PgUp from the new request shows the eleventh.
    history(fifteen);
    auto r = edit("<PgUp>");
    EXPECT_EQ(field_text(r.frames[1]), "request 11");
    EXPECT_EQ(header(r.frames[1]), "** Now Editing: Prior Command #11 of 11 **");
}

TEST_F(Cmdline, ARecalledRequestOpensWithTheCursorAfterItsText) {
    history("list files\r\ngo to C:\\WORK\r\n");
    auto r = edit("<PgUp> <Space> \"now\" <Enter>");
    ASSERT_EQ(r.frames.size(), 6u);
    EXPECT_EQ(r.frames[1].cursor.row, row_of(3));
    EXPECT_EQ(r.frames[1].cursor.column, 6 + 3 + 13);  // after "go to C:\WORK"
    EXPECT_EQ(handed_over(r), " go to C:\\WORK now !");
}

TEST_F(Cmdline, AMissingHistoryBeepsTwice) {
    auto r = edit("<PgUp> <Esc>");
    EXPECT_EQ(r.beeps, 2);
    EXPECT_EQ(r.stdout_text, "\a\a");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].row(15), window_row("     PgUp / PgDown:        Cycle through last 0 commands"));
    EXPECT_EQ(header(r.frames[1]), "** Now Editing: New Command **");  // PgUp stays on the new request
}

// A history that is there but cannot be opened or read counts as missing: two beeps
// and no entries; a critical error on the way is failed without a prompt.
TEST(CmdlineHistory, AnUnreadableHistoryBeepsTwice) {
    for (const auto& [operation, result] :
         std::vector<std::pair<std::string, std::string>>{{"open", "access_denied"},
                                                          {"read", "access_denied"},
                                                          {"open", "critical:2"},
                                                          {"read", "critical:2"}}) {
        harness::Machine m;
        m.install_program("CMDLINE.EXE", kEditor);
        m.write_file("C:\\ORVALDOS\\HISTORY.DTA", "list files\r\nshow the date\r\n");
        m.fault(operation + " C:\\ORVALDOS\\HISTORY.DTA", result);
        auto r = m.run(kEditor, "<PgUp> <Esc>");
        const std::string what = operation + " " + result;
        EXPECT_EQ(r.exit_code, 0) << what;
        EXPECT_EQ(r.beeps, 2) << what;
        EXPECT_EQ(r.stdout_text, "\a\a") << what;
        ASSERT_EQ(r.frames.size(), 2u) << what;
        EXPECT_EQ(r.frames[0].row(15), window_row("     PgUp / PgDown:        Cycle through last 0 commands"))
            << what;
        EXPECT_EQ(r.frames[1].row(12), window_row(centred("** Now Editing: New Command **"))) << what;
        EXPECT_EQ(r.frames[1].row(9), window_row(" $")) << what;
        EXPECT_EQ(r.frames[1].row(1), "") << what;  // no critical-error prompt anywhere
    }
}

TEST_F(Cmdline, PgUpAndPgDnWrapBothWays) {
    history("one\r\ntwo\r\nthree\r\n");
    auto r = edit("<PgUp> <PgUp> <PgUp> <PgUp> <PgUp> <PgDn> <PgDn> <PgDn>");
    const std::vector<std::string> seen = {
        "New Command",           "Prior Command #3 of 3", "Prior Command #2 of 3",
        "Prior Command #1 of 3", "New Command",           "Prior Command #3 of 3",
        "New Command",           "Prior Command #1 of 3", "Prior Command #2 of 3"};
    ASSERT_EQ(r.frames.size(), seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(header(r.frames[i]), "** Now Editing: " + seen[i] + " **") << "frame " << i;
    EXPECT_EQ(field_text(r.frames[2]), "two");
}

TEST_F(Cmdline, EditsStayInTheirEntriesWhileCycling) {
    history("list files\r\nshow the date\r\n");
    // Typed into the new request, then into entry 2 (at its start, after Home: the
    // cursor starts after the text, in insert mode), then back to the new request.
    auto r = edit("\"dir\" <PgUp> <Home> \"p:x \" <PgUp> <PgDn> <PgDn> <Enter>");
    ASSERT_EQ(r.frames.size(), 13u);
    EXPECT_EQ(field_text(r.frames[11]), "p:x show the date");
    EXPECT_EQ(field_text(r.frames[12]), "dir");
    EXPECT_EQ(handed_over(r), " dir !");

    auto back = edit("\"dir\" <PgUp> <Home> \"p:x \" <PgDn> <PgUp> <Enter>");
    EXPECT_EQ(handed_over(back), " p:x show the date !");
}

// Tab, Up and Down do nothing; the field starts in insert mode, and Ins changes the mode
// for the rest of the run, also after PgUp and PgDn.
TEST_F(Cmdline, KeysInTheField) {
    history("list files\r\n");
    auto dropped = edit("\"ab\" <Tab> <Up> <Down> \"c\" <Home> \"x\" <Enter>");
    EXPECT_EQ(handed_over(dropped), " xabc !");
    auto overwrite =
        edit("<PgUp> <Ins> <PgDn> <PgUp> <Home> \"LIST\" <End> <Backspace> <Left> <Del> <Enter>");
    EXPECT_EQ(handed_over(overwrite), " LIST fil !");
}

// The 129th cell: after 128 characters the cursor is on it, and the next key, whatever
// it is, only moves the cursor back one cell.
TEST_F(Cmdline, TheLengthRuleOnTheLastCell) {
    history("");
    const std::string typed(128, 'w');
    auto enter = edit("\"" + typed + "\" <Enter> <Enter>");
    ASSERT_EQ(enter.frames.size(), 130u);
    EXPECT_EQ(enter.frames[128].cursor.row, 10);
    EXPECT_EQ(enter.frames[128].cursor.column, 73);
    EXPECT_EQ(enter.frames[129].cursor.column, 72);
    EXPECT_EQ(field_text(enter.frames[129]), typed);
    EXPECT_EQ(enter.exit_code, 1);  // the request does not fit the command tail
    EXPECT_EQ(enter.row(1), "Cannot execute main file.");

    auto esc = edit("\"" + typed + "\" <Esc>");
    EXPECT_EQ(esc.outcome, "waiting-for-key");
    EXPECT_EQ(esc.frames.back().cursor.column, 72);
    auto esc_twice = edit("\"" + typed + "\" <Esc> <Esc>");
    EXPECT_EQ(esc_twice.outcome, "exited");
    EXPECT_EQ(esc_twice.exit_code, 0);

    // Typing on: the first character only moves the cursor back, the second goes onto
    // cell 128 (inserted) and the cursor is on the last cell again.
    auto more = edit("\"" + typed + "yz\"");
    EXPECT_EQ(field_text(more.frames.back()), std::string(127, 'w') + "zw");
    EXPECT_EQ(more.frames.back().cursor.column, 73);
}

TEST_F(Cmdline, WhatTheInterpreterIsGiven) {
    struct Case {
        std::string request;
        std::string tail;
    };
    std::string fits, too_long;
    while (fits.size() < 123) fits += fits.empty() ? "x" : " x";  // 123 characters
    while (too_long.size() < 128) too_long += too_long.empty() ? "x" : " x";
    too_long.resize(128);
    for (const Case& k : std::vector<Case>{
             {"dir", " dir !"},
             {"$ list files", " list files !"},
             {"$list", " $list !"},
             {"$ $ list", " $ list !"},
             {"  delete   the\tBAK  files  ", " delete the\tBAK files !"},
             {fits, " " + fits + " !"},
             {too_long, "(not started)"},
             {"   ", "(not started)"},
             {"", "(not started)"},
             {"$ ", " $ !"},  // the file's trailing blank goes first
             // A CR is never handed on in a word: DOS would end the tail there.
             {"dir\r", " dir !"},
             {"list\rfiles", " list files !"},
         }) {
        history(k.request + "\r\n");
        auto r = edit("<PgUp> <Enter>");
        EXPECT_EQ(handed_over(r), k.tail) << "'" << k.request << "'";
        bool started = k.tail != "(not started)";
        bool refused = k.request == too_long;
        EXPECT_EQ(r.exit_code, refused ? 1 : 0) << k.request;
        EXPECT_EQ(r.stdout_text, refused ? "Cannot execute main file.\r\n" : "") << k.request;
        if (started) {
            ASSERT_EQ(r.programs.size(), 2u);
            EXPECT_EQ(r.programs[0].path, kEditor);
            EXPECT_EQ(r.programs[0].how, "first");
            EXPECT_FALSE(r.programs[0].exit_code);
            EXPECT_EQ(r.programs[1].how, "in-place");
            EXPECT_EQ(r.programs[1].exit_code, 0);
        } else {
            EXPECT_EQ(r.programs.size(), 1u) << k.request;
        }
    }
    auto typed = edit("\"$ \" <Enter>");
    EXPECT_EQ(handed_over(typed), "(not started)");
    EXPECT_EQ(typed.exit_code, 0);
}

TEST_F(Cmdline, TheScreenIsBackBeforeTheInterpreterStarts) {
    m.install_program("TESTPROG.EXE", "C:\\TESTPROG.EXE");
    m.run("C:\\TESTPROG.EXE p:before");
    history("p:after\r\n");
    auto r = edit("<PgUp> <Enter>");
    EXPECT_EQ(r.row(1), "before");
    EXPECT_EQ(r.row(2), "after");  // written by the stand-in where the cursor was
    for (int row = 3; row <= 25; ++row) EXPECT_EQ(r.row(row), "") << row;
    EXPECT_EQ(r.attr(12, 30), 0x07);

    std::filesystem::remove(m.host_path(kInterpreter));
    auto missing = edit("<PgUp> <Enter>");
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.row(2), "after");  // the screen as the last run left it
    EXPECT_EQ(missing.row(3), "Cannot execute main file.");
    EXPECT_EQ(missing.programs.size(), 1u);
}

TEST_F(Cmdline, NumLockIsOffWhileTheWindowIsUpAndRestoredOnEveryWayOut) {
    history("p:started\r\n");
    for (uint16_t flags : {0x0020, 0x0060, 0x0000}) {
        struct Case {
            std::string keys, how;
        };
        for (const Case& k : std::vector<Case>{
                 {"<Esc>", "Esc"}, {"<Enter>", "empty request"}, {"<Ins> <PgUp> <Enter>", "interpreter"}}) {
            m.set_keyboard_flags(flags);
            auto r = edit(k.keys);
            EXPECT_EQ(r.outcome, "exited") << k.how;
            EXPECT_EQ(r.keyboard_flags, flags) << k.how;
        }
        m.set_keyboard_flags(flags);
        auto up = edit("");
        EXPECT_EQ(up.keyboard_flags, flags & ~0x0020) << "while the window is up";
    }
}

// Ctrl-Break in the field changes nothing: the field waits on with the window as it
// was, and the next key edits; on the last cell the break is not the key that the
// length rule turns into Left.
TEST_F(Cmdline, CtrlBreakInTheFieldIsIgnored) {
    history("dir\r\n");
    const std::string typed(128, 'w');
    for (const harness::BreakCase& k : std::vector<harness::BreakCase>{
             {"new request", "<Ctrl-Break> \"dir\" <Enter>", 0, "$ d"},
             {"within the text", "\"di\" <Ctrl-Break> \"r\" <Enter>", 2, "$ dir"},
             {"prior command", "<PgUp> <Home> <Ctrl-Break> <Del> <Enter>", 2, "$ ir"},
             {"last cell", "\"" + typed + "\" <Ctrl-Break> <Enter> <Enter>", 128, "", 1},
         }) {
        const harness::Result r = edit(k.keys);
        harness::expect_break_ignored(r, k);
    }
    EXPECT_EQ(handed_over(edit("<Ctrl-Break> \"dir\" <Enter>")), " dir !");
}

}  // namespace
