// Printing with F9: the exact bytes the printer receives, and the boxes the print
// routine leaves on the screen (seen through PRTBOX.EXE, which waits for a key right
// after printing).
#include "programs/viewer/tests/viewer_test_util.h"

namespace viewer_test {
namespace {

constexpr std::string_view kPrintBox = "C:\\ORVALDOS\\PRTBOX.EXE";

// One <Right> takes the view from column 1 to column 8, and printing starts there too. "short" has
// five characters, so its printed line is empty. The marker byte \xE1 is not printed and takes no
// column, which makes the l of "line" the eighth character. The tab counts as eight blanks, seven
// of them left of the view, so one blank is left before "Tabbed".
TEST(ViewerPrint, PrintsFromTheViewColumn) {
    ViewerMachine m;
    m.write_file("C:\\P.TXT", "123456789ABCDEF\r\nshort\r\n\xE1Marked line\r\n\tTabbed\r\n");
    const harness::Result r = m.view("C:\\P.TXT", "<Right> <F9> <F10>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.printer_output(),
              "  LISTING OF: C:\\P.TXT\r\n"
              "89ABCDEF\r\n"
              "\r\n"
              "line\r\n"
              " Tabbed\r\n"
              "\f\r\n");
    // Printing redraws the viewer screen as it was.
    ASSERT_EQ(r.frames.size(), 3u);
    // A frame is taken at each wait for a key: frame 1 is the screen before <F9> is read, frame 2
    // the screen after printing, before <F10>.
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(r.frames[2].raw_row(row), r.frames[1].raw_row(row)) << "row " << row;
    EXPECT_EQ(r.beeps, 0);
}

// The rest of a long line is printed right-aligned to column 79. Of 100 characters, 21 are left
// over and get 58 blanks before them; of 156, 77 are left over and get 2. A line of exactly 79
// characters must not produce a second, empty line.
TEST(ViewerPrint, LongLinesAreSplitAt79) {
    std::string hundred, wide;
    for (int i = 0; i < 100; ++i) hundred += static_cast<char>('A' + i % 26);
    for (int i = 0; i < 156; ++i) wide += static_cast<char>('a' + i % 26);
    ViewerMachine m;
    m.write_file("C:\\P.TXT", hundred + "\r\n" + std::string(79, '7') + "\r\n" + wide + "\r\n");
    const harness::Result r = m.view("C:\\P.TXT", "<F9> <F10>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(m.printer_output(), "  LISTING OF: C:\\P.TXT\r\n" + hundred.substr(0, 79) + "\r\n" +
                                      std::string(58, ' ') + hundred.substr(79) + "\r\n" +
                                      std::string(79, '7') + "\r\n" + wide.substr(0, 79) + "\r\n" +
                                      std::string(2, ' ') + wide.substr(79) + "\r\n" + "\f\r\n");
}

// The second printout must start again at the first line, with its own heading and form feed. The
// file's last line has no line end, but the printer still gets one after "two".
TEST(ViewerPrint, TwoPrintoutsBothPrintTheWholeFile) {
    ViewerMachine m;
    m.write_file("C:\\P.TXT", "one\r\ntwo");
    const harness::Result r = m.view("C:\\P.TXT", "<F9> <F9> <F10>");
    const std::string once = "  LISTING OF: C:\\P.TXT\r\none\r\ntwo\r\n\f\r\n";
    EXPECT_EQ(m.printer_output(), once + once);
    EXPECT_EQ(r.exit_code, 0);
}

// A topic without a star puts the viewer in help mode but leaves the file plain, so the heading
// names the file and not the topic.
TEST(ViewerPrint, PlainFileInHelpModeIsAListing) {
    ViewerMachine m;
    m.write_file("C:\\P.TXT", "one\r\n");
    m.view("C:\\P.TXT NOTES", "<F9> <F10>");
    EXPECT_EQ(m.printer_output(), "  LISTING OF: C:\\P.TXT\r\none\r\n\f\r\n");
}

TEST(ViewerPrint, HeadingIsCutTo80Characters) {
    ViewerMachine m;
    // A 59-character topic and its star: the heading would be 83 characters.
    const std::string topic(59, 'T');
    // One encoded line: key 1, the stored characters, then the end-of-line byte FF. Taking the key
    // from p and l gives "ok".
    m.write_file("C:\\P.HLP", std::string("\x01") + "pl" + "\xFF");
    m.view("C:\\P.HLP " + topic + "*", "<F9> <F10>");
    // The fixed part of the heading has 23 characters, which leaves 57 for the topic; the last two
    // T's and the star are lost.
    EXPECT_EQ(m.printer_output(), "Orvale DOS Help Topic: " + topic.substr(0, 57) + "\r\nok\r\n\f\r\n");
}

TEST(ViewerPrint, OfflinePrinterShowsTheErrorBoxAndGoesOn) {
    ViewerMachine m;
    m.set("machine", "printer", "offline");
    m.install_program("PRTBOX.EXE", kPrintBox);
    m.write_file("C:\\P.TXT", "one\r\ntwo\r\n");

    // Two failed printouts give two beeps, and <PgDn> shows that the viewer still takes keys
    // afterwards.
    const harness::Result r = m.view("C:\\P.TXT", "<F9> <F9> <PgDn> <F10>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.beeps, 2);
    EXPECT_EQ(m.printer_output(), "");
    ASSERT_EQ(r.frames.size(), 4u);
    for (const harness::Frame& f : r.frames) {
        EXPECT_EQ(f.text().find("Abort"), std::string::npos) << f.text();
        // The two lines of the file fill rows 2 and 3, so row 12 is blank unless a part of the
        // error box was left behind.
        EXPECT_EQ(f.raw_row(12), kEmptyRow);
    }

    // PRTBOX does not redraw after printing, so its one frame still holds the box that the viewer
    // itself has removed by its next key wait.
    const harness::Result box = m.run(std::string(kPrintBox) + " C:\\P.TXT", "<F10>");
    ASSERT_EQ(box.frames.size(), 1u);
    const harness::Frame& f = box.frames[0];
    const std::string left(29, ' ');
    const std::string rest(25, ' ');  // columns 56 to 80, below the last line
    EXPECT_EQ(f.raw_row(11), left + "╔════════════════════════╗" + rest);
    EXPECT_EQ(f.raw_row(12), left + "║  ERROR PRINTING TEXT!  ║" + rest);
    EXPECT_EQ(f.raw_row(13), left + "║  PLEASE CHECK PRINTER  ║" + rest);
    EXPECT_EQ(f.raw_row(14), left + "╚════════════════════════╝" + rest);
    // The box covers columns 30 to 55: 29 cells before it and 25 after it keep the text attribute,
    // 80 in all.
    for (int row = 11; row <= 14; ++row)
        EXPECT_EQ(row_attrs(f, row), attr_runs({{0x1F, 29}, {0x74, 26}, {0x1F, 25}})) << row;
    EXPECT_EQ(box.beeps, 1);
    EXPECT_EQ(box.text().find("Abort"), std::string::npos);
}

TEST(ViewerPrint, CompletedBoxAfterAPrintout) {
    ViewerMachine m;
    m.install_program("PRTBOX.EXE", kPrintBox);
    std::string text;
    // Thirty lines fill all 22 text rows, so the box lies over file text and the cells beside it
    // can be checked as well.
    for (int i = 0; i < 30; ++i) text += "x\r\n";
    m.write_file("C:\\P.TXT", text);
    const harness::Result box = m.run(std::string(kPrintBox) + " C:\\P.TXT", "<F10>");
    ASSERT_EQ(box.frames.size(), 1u);
    const harness::Frame& f = box.frames[0];
    const std::string left = "x" + std::string(28, ' ');
    const std::string rest = std::string(24, ' ') + "<";
    EXPECT_EQ(f.raw_row(11), left + "╔════════════════════════╗" + rest);
    EXPECT_EQ(f.raw_row(12), left + "║   Printing Completed   ║" + rest);
    EXPECT_EQ(f.raw_row(13), left + "╚════════════════════════╝" + rest);
    // This box is one row shorter than the error box, so row 14 must still show its line of text.
    EXPECT_EQ(f.raw_row(14), line_row("x"));
    EXPECT_EQ(row_attrs(f, 12), attr_runs({{0x1F, 29}, {0x74, 26}, {0x1F, 25}}));
    EXPECT_EQ(box.beeps, 0);
}

}  // namespace
}  // namespace viewer_test
