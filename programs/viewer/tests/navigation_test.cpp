// Moving through a file with the keys of the key table: the lines on the 22 text rows
// and the read-out after each sequence.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "programs/viewer/tests/viewer_test_util.h"

namespace viewer_test {
namespace {

std::string numbered(int i) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Line %03d", i);
    return buffer;
}

struct MoveCase {
    int lines;  // the file holds "Line 001" ... "Line NNN"
    const char* keys;  // before the closing F10
    int top;  // line on row 2 afterwards
    int column;
};

std::string case_name(const ::testing::TestParamInfo<MoveCase>& info) {
    std::string name = std::to_string(info.param.lines) + "Lines";
    for (const char* p = info.param.keys; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.lines << " lines, \"" << c.keys << '"'; }

class ViewerMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ViewerMoves, ShowTheExpectedLines) {
    const MoveCase& c = GetParam();
    ViewerMachine m;
    m.write_file("C:\\LINES.TXT", numbered_lines(c.lines));
    const harness::Result r = m.view("C:\\LINES.TXT", std::string(c.keys) + " <F10>");
    ASSERT_EQ(r.exit_code, 0);
    ASSERT_FALSE(r.frames.empty());
    const harness::Frame& f = r.frames.back();
    for (int row = 2; row <= 23; ++row) {
        const int line = c.top + row - 2;
        std::string expected = kEmptyRow;
        if (line <= c.lines) {
            const std::string text = numbered(line);
            expected = c.column <= 8 ? line_row(text.substr(c.column - 1)) : line_row("");
        }
        EXPECT_EQ(f.raw_row(row), expected) << "row " << row;
    }
    EXPECT_EQ(f.raw_row(24), readout(c.top, std::min(c.top + 21, c.lines), c.lines, c.column));
    EXPECT_EQ(r.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(TenLines, ViewerMoves,
                         ::testing::Values(MoveCase{10, "<PgDn>", 1, 1}, MoveCase{10, "<Down>", 1, 1},
                                           MoveCase{10, "<F3>", 1, 1}, MoveCase{10, "<PgUp>", 1, 1},
                                           MoveCase{10, "<Up>", 1, 1}, MoveCase{10, "<Ctrl-D>", 1, 1},
                                           MoveCase{10, "<Ctrl-E>", 2, 1},
                                           MoveCase{10,
                                                    "<Ctrl-E> <Ctrl-E> <Ctrl-E> <Ctrl-E> <Ctrl-E> <Ctrl-E> "
                                                    "<Ctrl-E> <Ctrl-E> <Ctrl-E> <Ctrl-E> <Ctrl-E>",
                                                    10, 1}),
                         case_name);

INSTANTIATE_TEST_SUITE_P(
    HundredLines, ViewerMoves,
    ::testing::Values(MoveCase{100, "<PgDn>", 22, 1}, MoveCase{100, "<F3>", 79, 1},
                      MoveCase{100, "<F3> <PgUp>", 58, 1}, MoveCase{100, "<PgDn> <PgUp>", 1, 1},
                      MoveCase{100, "<PgDn> <PgDn> <PgDn>", 64, 1},
                      MoveCase{100, "<PgDn> <PgDn> <PgDn> <PgDn>", 79, 1}, MoveCase{100, "<Ctrl-End>", 79, 1},
                      MoveCase{100, "<Ctrl-PgDn>", 79, 1}, MoveCase{100, "<F3> <F2>", 1, 1},
                      MoveCase{100, "<F3> <Ctrl-Home>", 1, 1}, MoveCase{100, "<F3> <Ctrl-PgUp>", 1, 1},
                      MoveCase{100, "<Down>", 2, 1}, MoveCase{100, "<Down> <Down> <Up>", 2, 1},
                      MoveCase{100, "<Up>", 1, 1}, MoveCase{100, "<PgDn> <Down>", 23, 1},
                      MoveCase{100, "<F3> <Up>", 78, 1}, MoveCase{100, "<F3> <Down>", 79, 1},
                      MoveCase{100, "<F3> <PgDn>", 79, 1}, MoveCase{100, "<Ctrl-E>", 2, 1},
                      MoveCase{100, "<Ctrl-E> <Ctrl-E> <Ctrl-D>", 2, 1}, MoveCase{100, "<Ctrl-D>", 1, 1},
                      MoveCase{100, "<F3> <Ctrl-E>", 80, 1}, MoveCase{100, "<Right>", 1, 8},
                      MoveCase{100, "<Right> <Right>", 1, 15}, MoveCase{100, "<Left>", 1, 1},
                      MoveCase{100, "<End>", 1, 78}, MoveCase{100, "<End> <Right>", 1, 78},
                      MoveCase{100, "<End> <Left>", 1, 71}, MoveCase{100, "<End> <Home>", 1, 1},
                      MoveCase{100, "<PgDn> <End> <F2>", 1, 1}),
    case_name);

}  // namespace
}  // namespace viewer_test
