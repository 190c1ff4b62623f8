// The viewer screen of a small file, cell by cell: frame, title, text rows, read-out
// and key line, in colour and in monochrome.
#include "programs/viewer/tests/viewer_test_util.h"

namespace viewer_test {
namespace {

// The title is 22 characters: 9 blanks for the label, the 12-character name and a blank. It starts
// at column 42 - 22 / 2 = 31 and the label one column earlier, so 29 frame cells come first.
const std::string kSmallTitleRow = "╔" + repeat("═", 28) + " VIEWING: C:\\SMALL.TXT " + repeat("═", 27) + "╗";

TEST(ViewerScreen, SmallFileShowsEveryRowAndAttribute) {
    ViewerMachine m;
    m.write_file("C:\\SMALL.TXT", "First line\r\nSecond line\r\nThird\r\n");
    const harness::Result r = m.view("C:\\SMALL.TXT", "<F10>");
    ASSERT_EQ(r.frames.size(), 1u);
    const harness::Frame& f = r.frames[0];

    EXPECT_EQ(f.raw_row(1), kSmallTitleRow);
    EXPECT_EQ(f.raw_row(2), line_row("First line"));
    EXPECT_EQ(f.raw_row(3), line_row("Second line"));
    EXPECT_EQ(f.raw_row(4), line_row("Third"));
    // Rows past the last line have no "<" in column 80; that sign marks where a line of the file
    // ends.
    for (int row = 5; row <= 23; ++row) EXPECT_EQ(f.raw_row(row), kEmptyRow) << "row " << row;
    EXPECT_EQ(f.raw_row(24), readout(1, 3, 3, 1));
    EXPECT_EQ(f.raw_row(25), kKeyLine);

    // The title is drawn first, and the label then covers its leading blanks. This leaves 10 label
    // cells in columns 30 to 39 and 13 title cells, the blank after the name included.
    EXPECT_EQ(row_attrs(f, 1), attr_runs({{0x1B, 29}, {0x76, 10}, {0x74, 13}, {0x1B, 28}}));
    for (int row = 2; row <= 23; ++row)
        EXPECT_EQ(row_attrs(f, row), attr_runs({{0x1F, 80}})) << "row " << row;
    EXPECT_EQ(row_attrs(f, 24), readout_attrs());
    EXPECT_EQ(row_attrs(f, 25), attr_runs({{0x70, 80}}));
    EXPECT_FALSE(f.cursor.visible);

    // F10 leaves a blank light-grey screen, the cursor back, and exit code 0.
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(r.raw_row(row), kEmptyRow) << "row " << row;
        EXPECT_EQ(row_attrs(r, row), attr_runs({{0x07, 80}})) << "row " << row;
    }
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(r.beeps, 0);
}

// An empty text() means that nothing of the viewer's screen is left after it ends.
TEST(ViewerScreen, EscapeLeavesLikeF10) {
    ViewerMachine m;
    m.write_file("C:\\SMALL.TXT", "First line\r\n");
    const harness::Result r = m.view("C:\\SMALL.TXT", "<Esc>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.text(), "");
    EXPECT_TRUE(r.cursor.visible);
}

TEST(ViewerScreen, MonochromeAttributesInMode7) {
    ViewerMachine m;
    m.mono();
    // The marker bytes choose the attribute of the whole row and are not shown. In mode 7 both
    // markers give 0E, so rows 3 and 4 look alike.
    m.write_file("C:\\SMALL.TXT", "First line\r\n\xE1Marked\r\n\xE2Other\r\n");
    const harness::Result r = m.view("C:\\SMALL.TXT", "<F10>");
    ASSERT_EQ(r.frames.size(), 1u);
    const harness::Frame& f = r.frames[0];
    EXPECT_EQ(f.raw_row(1), kSmallTitleRow);
    // Frame and label share attribute 07 here, so the 29 frame cells and the 10 label cells form
    // one run of 39.
    EXPECT_EQ(row_attrs(f, 1), attr_runs({{0x07, 39}, {0x0E, 13}, {0x07, 28}}));
    EXPECT_EQ(row_attrs(f, 2), attr_runs({{0x07, 80}}));
    EXPECT_EQ(row_attrs(f, 3), attr_runs({{0x0E, 80}}));
    EXPECT_EQ(row_attrs(f, 4), attr_runs({{0x0E, 80}}));
    EXPECT_EQ(row_attrs(f, 5), attr_runs({{0x07, 80}}));
    EXPECT_EQ(f.raw_row(24), readout(1, 3, 3, 1));
    // Numbers and frame have the same attribute in monochrome, which makes the read-out a single
    // run.
    EXPECT_EQ(row_attrs(f, 24), attr_runs({{0x07, 80}}));
    EXPECT_EQ(f.raw_row(25), kKeyLine);
    EXPECT_EQ(row_attrs(f, 25), attr_runs({{0x0E, 80}}));
}

TEST(ViewerScreen, LongTitleIsCutBeforeTheCorner) {
    ViewerMachine m;
    const std::string dir = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF";
    m.write_file(dir + "\\LONGNAME.TXT", "deep\r\n");
    // The full path has 69 characters and would be refused as an argument. From this directory the
    // name is 48 characters long, which passes the limit and still gives a display name that has
    // to be cut.
    m.set_current("C:\\AAAAAAAA\\BBBBBBBB");
    const harness::Result r = m.view("CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\LONGNAME.TXT", "<F10>");
    ASSERT_EQ(r.frames.size(), 1u);
    // The display name is the first 64 characters of the full path; the title shows
    // it up to column 67.
    const std::string display = (dir + "\\LONGNAME.TXT").substr(0, 64);
    // The title has 74 characters, so it starts at column 5 and the name at column 14. The status
    // update then draws frame over columns 68 to 78, which leaves columns 14 to 67, or 54
    // characters, of the name.
    EXPECT_EQ(r.frames[0].raw_row(1), "╔══ VIEWING: " + display.substr(0, 54) + repeat("═", 12) + "╗");
    EXPECT_EQ(row_attrs(r.frames[0], 1), attr_runs({{0x1B, 3}, {0x76, 10}, {0x74, 54}, {0x1B, 13}}));
    EXPECT_EQ(r.frames[0].raw_row(2), line_row("deep"));
}

}  // namespace
}  // namespace viewer_test

namespace viewer_test {
namespace {

// On a CGA every cell is written during a retrace; the screen is the same.
TEST(ViewerScreen, CgaShowsTheSameScreen) {
    ViewerMachine vga, cga;
    cga.set("machine", "adapter", "cga");
    for (harness::Machine* m : {static_cast<harness::Machine*>(&vga), static_cast<harness::Machine*>(&cga)})
        m->write_file("C:\\SMALL.TXT", numbered_lines(40));
    // Forty lines are more than the 22 text rows, so <PgDn> has something to scroll. <Esc> after
    // <F1> goes back to the viewer and does not end it, hence a fourth frame before <F10>.
    const harness::Result a = vga.view("C:\\SMALL.TXT", "<PgDn> <F1> <Esc> <F10>");
    const harness::Result b = cga.view("C:\\SMALL.TXT", "<PgDn> <F1> <Esc> <F10>");
    ASSERT_EQ(a.frames.size(), 4u);
    ASSERT_EQ(b.frames.size(), 4u);
    // Both frame counts are asserted above, so one index serves both machines.
    for (std::size_t k = 0; k < a.frames.size(); ++k)
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(b.frames[k].raw_row(row), a.frames[k].raw_row(row)) << k << " row " << row;
            EXPECT_EQ(row_attrs(b.frames[k], row), row_attrs(a.frames[k], row)) << k << " row " << row;
        }
    EXPECT_EQ(b.exit_code, 0);
}

}  // namespace
}  // namespace viewer_test

namespace viewer_test {
namespace {

TEST(ViewerScreen, NumLockIsOffWhileViewingAndRestoredAfter) {
    ViewerMachine m;
    m.write_file("C:\\SMALL.TXT", "First line\r\n");
    m.set_keyboard_flags(0x0020 | 0x0040);  // NumLock and CapsLock on
    // With no keys to read, the run stops while the viewer is still waiting, and the flags are
    // seen as they are during viewing.
    const harness::Result waiting = m.view("C:\\SMALL.TXT", "");
    EXPECT_EQ(waiting.outcome, "waiting-for-key");
    EXPECT_EQ(waiting.keyboard_flags, 0x0040);  // only NumLock was cleared
    // The first run never left the viewer, so NumLock is still off and has to be set again before
    // the second run.
    m.set_keyboard_flags(0x0020 | 0x0040);
    const harness::Result left = m.view("C:\\SMALL.TXT", "<F10>");
    EXPECT_EQ(left.outcome, "exited");
    EXPECT_EQ(left.keyboard_flags, 0x0060);
}

}  // namespace
}  // namespace viewer_test
