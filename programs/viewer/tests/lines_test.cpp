// What loading makes of a file's bytes: line ends, tabs, control characters, widths
// and the column-80 rule, markers, and the refusal of a line too wide.
#include "programs/viewer/tests/viewer_test_util.h"

namespace viewer_test {
namespace {

struct LinesCase {
    const char* name;
    std::string content;
    const char* keys;  // before the closing F10
    std::vector<std::string> rows;  // rows 2, 3, ... as expected
    std::string row24;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class ViewerLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ViewerLines, ShowsTheRows) {
    const LinesCase& c = GetParam();
    ViewerMachine m;
    m.write_file("C:\\T.TXT", c.content);
    const harness::Result r = m.view("C:\\T.TXT", std::string(c.keys) + " <F10>");
    ASSERT_EQ(r.exit_code, 0);
    ASSERT_FALSE(r.frames.empty());
    const harness::Frame& f = r.frames.back();
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(f.raw_row(2 + static_cast<int>(i)), c.rows[i]) << "row " << 2 + i;
    EXPECT_EQ(f.raw_row(24), c.row24);
    EXPECT_EQ(r.beeps, 0);
}

const std::string k79(79, 'a');
const std::string k80(80, 'b');
const std::string k156 = std::string(77, 'c') + std::string(79, 'd');

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerLines,
    ::testing::Values(
        LinesCase{"TabIsAlwaysEightBlanks",
                  "a\tb\r\n\tc\r\nabcdefg\tx\r\n",
                  "",
                  {line_row("a        b"), line_row("        c"), line_row("abcdefg        x")},
                  readout(1, 3, 3, 1)},
        LinesCase{"ControlCharactersBecomeBlanks",
                  "x\x01y\x1Bz\x1F!\r\n",
                  "",
                  {line_row("x y z !"), kEmptyRow},
                  readout(1, 1, 1, 1)},
        LinesCase{"LastLineWithoutLineEnd",
                  "one\r\ntwo",
                  "",
                  {line_row("one"), line_row("two"), kEmptyRow},
                  readout(1, 2, 2, 1)},
        LinesCase{"CrLfAtTheEndAddsNoLine",
                  "one\r\ntwo\r\n",
                  "",
                  {line_row("one"), line_row("two"), kEmptyRow},
                  readout(1, 2, 2, 1)},
        LinesCase{"LineFeedsAlone",
                  "one\ntwo\n\nfour",
                  "",
                  {line_row("one"), line_row("two"), line_row(""), line_row("four"), kEmptyRow},
                  readout(1, 4, 4, 1)},
        LinesCase{"CharacterAfterCarriageReturnIsDropped",
                  "one\rXtwo\r\r\r\n",
                  "",
                  {line_row("one"), line_row("two"), line_row(""), kEmptyRow},
                  readout(1, 3, 3, 1)},
        LinesCase{"CarriageReturnAtTheVeryEnd",
                  "one\r\ntwo\r",
                  "",
                  {line_row("one"), line_row("two"), kEmptyRow},
                  readout(1, 2, 2, 1)},
        LinesCase{"HighCharactersBesideControlCharacters",
                  "\xB0\x01\xDB\xDB\x1F\xB0xxxxxxxx\x7F\x80\x02\xFE\r\n",
                  "",
                  {line_row("░ ██ ░xxxxxxxx⌂Ç ■"), kEmptyRow},
                  readout(1, 1, 1, 1)},
        LinesCase{"EmptyFileIsOneBlankLine", "", "", {line_row(" "), kEmptyRow}, readout(1, 1, 1, 1)},
        LinesCase{"WidthsAtColumnOne",
                  k79 + "\r\n" + k80 + "\r\n" + k156 + "\r\n",
                  "",
                  {k79 + "<", std::string(79, 'b') + "+", std::string(77, 'c') + "dd+"},
                  readout(1, 3, 3, 1)},
        LinesCase{"EndShowsCharacters78To156",
                  k79 + "\r\n" + k80 + "\r\n" + k156 + "\r\n",
                  "<End>",
                  {line_row("aa"), line_row("bbb"), std::string(79, 'd') + "<"},
                  readout(1, 3, 3, 78)},
        LinesCase{
            "RightThenLeftComesBack", "123456789\r\n", "<Right>", {line_row("89")}, readout(1, 1, 1, 8)},
        LinesCase{"LeftFromColumn8GoesToColumn1",
                  "123456789\r\n",
                  "<Right> <Left>",
                  {line_row("123456789")},
                  readout(1, 1, 1, 1)},
        LinesCase{"TabReachingWidth156Loads",
                  std::string(148, 'e') + "\t\r\n",
                  "<End>",
                  {line_row(std::string(71, 'e') + std::string(8, ' '))},
                  readout(1, 1, 1, 78)},
        LinesCase{"MarkersAreNotShown",
                  "\xE1Yellow\r\n\xE2Magenta\r\nplain\xE1\r\n",
                  "",
                  {line_row("Yellow"), line_row("Magenta"), line_row("plainß")},
                  readout(1, 3, 3, 1)}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(ViewerLines, MarkerLinesTakeTheirColours) {
    ViewerMachine m;
    m.write_file("C:\\T.TXT", "\xE1Yellow\r\n\xE2Magenta\r\nplain\r\n");
    const harness::Result r = m.view("C:\\T.TXT", "<F10>");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(row_attrs(r.frames[0], 2), attr_runs({{0x1E, 80}}));
    EXPECT_EQ(row_attrs(r.frames[0], 3), attr_runs({{0x1D, 80}}));
    EXPECT_EQ(row_attrs(r.frames[0], 4), attr_runs({{0x1F, 80}}));
}

// The file is read in pieces of 256 KB: a carriage return that ends the first piece
// keeps its line feed, and a line that runs across the second seam stays one line.
TEST(ViewerLines, LinesAcrossTheReadPiecesStayWhole) {
    // A line of 43 characters, then lines of 98: a CR at byte 262143.
    std::string text = std::string(43, 'a') + "\r\n";
    for (int i = 0; i < 6000; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "L%06d", i);
        text += number + std::string(i % 2 ? "\t" : "x") + std::string(90, 'y') + "\r\n";
    }
    ASSERT_EQ(text.substr(262143, 2), "\r\n");
    ASSERT_EQ(text.substr(524285, 6), std::string(6, 'y'));
    ViewerMachine m;
    m.write_file("C:\\T.TXT", text);
    const harness::Result r = m.view("C:\\T.TXT", "<F10>");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].raw_row(2), line_row(std::string(43, 'a')));
    EXPECT_EQ(r.frames[0].raw_row(3), line_row("L000000x" + std::string(90, 'y')));
    EXPECT_EQ(r.frames[0].raw_row(4), line_row("L000001" + std::string(8, ' ') + std::string(90, 'y')));
    EXPECT_EQ(r.frames[0].raw_row(24), readout(1, 22, 6001, 1));
}

// A line wider than 156 characters, counted after tab expansion, stops the viewer
// before its screen is drawn; the message stays on the screen.
TEST(ViewerLines, LineTooWideIsRefused) {
    for (const std::string& wide : {std::string(157, 'w'), std::string(149, 'w') + "\t"}) {
        SCOPED_TRACE("a line of " + std::to_string(wide.size()));
        ViewerMachine m;
        m.write_file("C:\\WIDE.TXT", "short\r\n" + wide + "\r\nafter\r\n");
        const harness::Result r = m.view("C:\\WIDE.TXT", "");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.outcome, "exited");
        EXPECT_EQ(r.text(), "Sorry, C:\\WIDE.TXT contains lines too wide\n  for this quick file-viewer.");
        EXPECT_EQ(r.attr(1, 1), 0x07);
        EXPECT_EQ(r.beeps, 1);
        EXPECT_TRUE(r.frames.empty());
    }
}

}  // namespace
}  // namespace viewer_test
