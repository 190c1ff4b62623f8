// Keys outside the movement table: unlisted keys beep, printable keys do nothing,
// Ctrl-Break never ends the viewer, and F1 shows the key summary.
#include "programs/viewer/tests/viewer_test_util.h"

namespace viewer_test {
namespace {

const std::string kThreeLines = "First line\r\nSecond line\r\nThird\r\n";

void expect_same_screen(const harness::Frame& a, const harness::Frame& b) {
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(a.raw_row(row), b.raw_row(row)) << "row " << row;
        EXPECT_EQ(row_attrs(a, row), row_attrs(b, row)) << "row " << row;
    }
}

TEST(ViewerKeys, UnlistedKeysBeepAndLeaveTheScreen) {
    ViewerMachine m;
    m.write_file("C:\\T.TXT", kThreeLines);
    const harness::Result r = m.view("C:\\T.TXT", "<Enter> <F5> <Tab> <Backspace> <Ins> <Ctrl-A> <F10>");
    EXPECT_EQ(r.beeps, 6);
    ASSERT_EQ(r.frames.size(), 7u);
    for (std::size_t i = 1; i < r.frames.size(); ++i) expect_same_screen(r.frames[0], r.frames[i]);
    EXPECT_EQ(r.exit_code, 0);
}

TEST(ViewerKeys, PrintableKeysAreIgnored) {
    ViewerMachine m;
    m.write_file("C:\\T.TXT", kThreeLines);
    const harness::Result r = m.view("C:\\T.TXT", "x <Space> Q <F10>");
    EXPECT_EQ(r.beeps, 0);
    ASSERT_EQ(r.frames.size(), 4u);
    expect_same_screen(r.frames[0], r.frames[3]);
}

TEST(ViewerKeys, CtrlBreakDoesNotEndTheViewer) {
    ViewerMachine m;
    m.write_file("C:\\T.TXT", numbered_lines(30));
    const harness::Result r = m.view("C:\\T.TXT", "<Ctrl-Break> <PgDn> <F10>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    ASSERT_EQ(r.frames.size(), 3u);
    expect_same_screen(r.frames[0], r.frames[1]);
    EXPECT_EQ(r.frames[2].raw_row(2), line_row("Line 009"));
    EXPECT_EQ(r.frames[2].raw_row(24), readout(9, 30, 30, 1));
}

// The key summary box, its sixteen lines written out here on their own rather than read
// from summary.cpp's kSummary, so that a change to the box in either place fails this
// test; the frame around them as the box draws it.
std::vector<std::string> summary_box() {
    const std::vector<std::string> text = {
        "     ** CURSOR CONTROLS **        ║       ** FUNCTION KEYS **       ",
        "  →        - Move cursor right    ║   F1   - Show this help         ",
        "  ←        - Move cursor left     ║   F2   - Jump to top of file    ",
        "  ↑        - Move cursor up       ║   F3   - Jump to end of file    ",
        "  ↓        - Move cursor down     ║   F9   - Print file on printer  ",
        "                                  ║   F10  - Exit file viewer       ",
        " ** ADDITIONAL CURSOR CONTROLS ** ║                                 ",
        " Home      - Jump to line start   ║                                 ",
        " End       - Jump to line end     ║                                 ",
        " PgUp      - Page up              ║                                 ",
        " PgDn      - Page down            ║                                 ",
        " Ctrl-Home - Jump to top of file  ║                                 ",
        " Ctrl-End  - Jump to end of file  ║                                 ",
        "                                  ║                                 ",
        "                    ╔═════════════╩═════════════╗                   ",
        "                    ║ Press Any Key To Continue ║                   ",
    };
    std::vector<std::string> rows;
    rows.push_back("╔" + repeat("═", 34) + "╦" + repeat("═", 33) + "╗");
    for (const std::string& line : text) rows.push_back("║" + line + "║");
    rows.push_back("╚" + repeat("═", 20) + "╩" + repeat("═", 27) + "╩" + repeat("═", 19) + "╝");
    return rows;
}

TEST(ViewerKeys, F1ShowsTheKeySummaryUntilAKey) {
    ViewerMachine m;
    m.write_file("C:\\T.TXT", kThreeLines);
    // The Down that closes the summary does not move the view.
    const harness::Result r = m.view("C:\\T.TXT", "<F1> <Down> <F10>");
    ASSERT_EQ(r.frames.size(), 3u);
    const harness::Frame& f = r.frames[1];
    const std::vector<std::string> box = summary_box();
    ASSERT_EQ(box.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(f.raw_row(5 + i), "    " + box[i] + "      ") << "row " << 5 + i;
        EXPECT_EQ(row_attrs(f, 5 + i), attr_runs({{0x1F, 4}, {0x74, 70}, {0x1F, 6}})) << "row " << 5 + i;
    }
    EXPECT_EQ(f.raw_row(2), line_row("First line"));
    EXPECT_EQ(f.raw_row(23), kEmptyRow);
    EXPECT_FALSE(f.cursor.visible);
    expect_same_screen(r.frames[0], r.frames[2]);
    EXPECT_EQ(r.beeps, 0);
}

// Whatever key closes the key summary, the key loop sees nothing of it: no move, no
// beep, the screen as before the summary.
TEST(ViewerKeys, AnyKeyClosesTheKeySummaryAndLeavesNothingBehind) {
    for (const char* key : {"<PgDn>", "<F9>", "x", "<Esc>", "<Ctrl-B>", "<Ctrl-Break>"}) {
        SCOPED_TRACE(key);
        ViewerMachine m;
        m.write_file("C:\\T.TXT", numbered_lines(30));
        const harness::Result r = m.view("C:\\T.TXT", std::string("<F1> ") + key + " <F10>");
        EXPECT_EQ(r.outcome, "exited") << key;
        ASSERT_EQ(r.frames.size(), 3u) << key;
        expect_same_screen(r.frames[0], r.frames[2]);
        EXPECT_FALSE(r.frames[2].cursor.visible) << key;
        EXPECT_EQ(r.beeps, 0) << key;
        EXPECT_EQ(m.printer_output(), "") << key;
    }
}

TEST(ViewerKeys, KeySummaryInMonochrome) {
    ViewerMachine m;
    m.mono();
    m.write_file("C:\\T.TXT", kThreeLines);
    const harness::Result r = m.view("C:\\T.TXT", "<F1> <F10> <F10>");
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(row_attrs(r.frames[1], 10), attr_runs({{0x07, 4}, {0x0E, 70}, {0x07, 6}}));
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace
}  // namespace viewer_test
