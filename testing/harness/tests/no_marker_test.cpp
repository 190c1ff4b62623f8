// The executors run without the "$" that ends a command line the interpreter made (a
// user who types a program's name at the prompt): each ends with exit code 0, shows
// nothing (the cursor as it was), and leaves the drive, AUTOEXEC.BAT and the current
// directory as they were.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testing/harness/harness.h"
#include "testing/harness/param_names.h"

namespace {

struct NoMarker {
    const char* program;  // in C:\ORVALDOS
    std::vector<std::string> args;  // a command line that is complete but for the "$"
};

std::string text_of(const NoMarker& c) {
    std::string text = c.program;
    for (const std::string& a : c.args) text += " " + a;
    return text;
}

void PrintTo(const NoMarker& c, std::ostream* os) { *os << text_of(c); }

class NoMarkerNothingHappens : public ::testing::TestWithParam<NoMarker> {};

TEST_P(NoMarkerNothingHappens, ExitsWithZeroAndChangesNothing) {
    harness::Machine m;
    m.install();
    const std::string autoexec = "PATH C:\\DOS\r\n";
    m.write_file("C:\\AUTOEXEC.BAT", autoexec);
    m.make_dir("C:\\DOS");
    m.write_file("C:\\WORK\\OLD\\SUB\\FILE.TXT", "x");
    m.write_file("C:\\WORK\\TREE\\SUB\\DEEP\\D.TXT", "x");
    m.set_current("C:\\WORK");
    const std::vector<std::string> before = m.tree('C');

    const harness::Result r = m.run_args(std::string("C:\\ORVALDOS\\") + GetParam().program, GetParam().args);
    EXPECT_EQ(r.outcome, "exited") << r.report_json;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.frames.empty());
    EXPECT_EQ(r.text(), "");
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(m.tree('C'), before);
    EXPECT_EQ(m.read_file("C:\\AUTOEXEC.BAT"), autoexec);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK");
}

INSTANTIATE_TEST_SUITE_P(Programs, NoMarkerNothingHappens,
                         ::testing::Values(NoMarker{"DIRSUM.EXE", {"C:\\WORK"}},
                                           NoMarker{"GOTODIR.EXE", {"C:\\DOS"}},
                                           NoMarker{"$KIPMAR$.EXE", {"C:\\NEW"}},
                                           NoMarker{"RENAMER.EXE", {"C:\\WORK\\OLD", "NEW"}},
                                           NoMarker{"TREEDEL.EXE", {"C:\\WORK\\TREE"}},
                                           NoMarker{"DATECALC.EXE", {}}, NoMarker{"DATECALC.EXE", {"0"}},
                                           NoMarker{"DATECALC.EXE", {"1", "2"}},
                                           // $DORVAN$'s command line ends "! $"; the "!" alone is not enough.
                                           NoMarker{"$DORVAN$.EXE", {"C:\\ORVALDOS", "!"}}),
                         harness::param_names(text_of));

}  // namespace
