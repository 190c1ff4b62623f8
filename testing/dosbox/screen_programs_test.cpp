// The viewer, the command editor, the diskette format and the restart in DOSBox against
// the virtual PC: their screens, questions and exit codes, case by case (compare.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/dosbox/compare.h"
#include "testing/dosbox/dosbox.h"
#include "testing/dosbox/fixtures.h"

namespace {

using dosbox::CompareCase;
using dosbox::EmptyDiskette;
using dosbox::history;
using dosbox::no_files;
using dosbox::notes;
using dosbox::Options;
using dosbox::Sessions;

TEST(DosboxViewer, SameAsVirtualPc) {
    dosbox::compare_cases("$VIEWER$.EXE", notes,
                          {
                              {" C:\\WORK\\NOTES.TXT"},
                              {" C:\\WORK\\NOTES.TXT", "<PgDn>"},
                              {" C:\\WORK\\NOTES.TXT", "<F3>"},
                              {" C:\\WORK\\NOTES.TXT", "<Down> <Down> <Right> <Right> <Right>"},
                              {" C:\\WORK\\NOTES.TXT", "<End> <PgDn> <F2>"},
                              {" C:\\WORK\\NOTES.TXT", "<F1>"},
                              {" C:\\WORK\\NOTES.TXT", "<F1> <Esc>"},
                              {" C:\\WORK\\NOTES.TXT", "x <Tab>"},
                              {" C:\\WORK\\NOTES.TXT", "<Esc>"},
                              {" C:\\WORK\\NOTES.TXT NOTES_OF_THE_DAY"},
                              {" C:\\WORK\\NOWHERE.TXT"},
                              {" C:\\WORK"},
                          });
}

// Not in the table: the viewer's question for the file name ("Name of file to view? ").
// The viewer reads the answer from standard input a byte at a time, which DOS serves from
// a line typed with its line editing and ended with CR LF, as the virtual PC does. DOSBox
// 0.74-3's CON device gives one key a read and Enter as CR alone, without the LF that ends
// the answer, so there the viewer waits for more after Enter (and RUNCASE cannot end a
// program that waits inside DOS's own read of CON: DOSBox hangs at the end of the session).

TEST(DosboxCmdline, SameAsVirtualPc) {
    dosbox::compare_cases("CMDLINE.EXE", history,
                          {
                              {""},
                              {"", "what <Space> date <Space> is <Space> it"},
                              {"", "abc <Left> <Left> x <Ins> y <Home> <Del>"},
                              {"", "<PgUp>"},
                              {"", "<PgUp> <PgUp> <PgDn>"},
                              {"", "abc <Esc>"},
                              {"", "<Enter>"},
                          });
}

// Enter hands the request to $.EXE, which runs in the editor's place and hands it on.
TEST(DosboxCmdline, RequestRunsSameAsVirtualPc) {
    dosbox::compare_cases(
        "CMDLINE.EXE", history,
        {
            {"", "<PgUp> <Enter>"},
            {"", "list <Space> the <Space> text <Space> files <Space> in <Space> C:\\WORK <Enter>"},
        },
        Sessions::per_case);
}

// FORMAT.COM on the PATH: the virtual PC's in C:\DOS, and a stand-in of the same name
// in DOSBox, which has none. So the cases end before the format itself, which DOSBox
// cannot run. A: is a 1.44 MB diskette drive on both machines: in DOSBox an image, since
// its CMOS shows no diskette drive for a folder mounted as A: (FMTDISK there says "Drive
// A: is not present.").
void format_on_path(harness::Machine& m) { m.write_file("C:\\DOS\\FORMAT.COM", "stand-in"); }

// FMTDISK's cases with a PATH, A: a 1.44 MB diskette drive on both machines.
void compare_fmtdisk(const std::string& path, const std::function<void(harness::Machine&)>& setup,
                     const std::vector<dosbox::CompareCase>& cases) {
    EmptyDiskette diskette;
    if (!diskette.made()) GTEST_SKIP() << "mformat (mtools) is not installed";
    Options options;
    options.env = {"PATH=" + path};
    options.diskette_image = diskette.path();
    dosbox::compare_cases("FMTDISK.EXE", setup, cases, options);
}

TEST(DosboxFmtdisk, SameAsVirtualPc) {
    compare_fmtdisk("C:\\DOS", format_on_path,
                    {
                        {" A: /H /N", "N"},
                        {" A: /L /B", "n"},
                        {" A: /D /N", "x <Enter> N"},
                        {" A: /H /B"},
                        {" C: /L /X"},
                        {" b: /L /X"},
                        {" A: /L"},
                        {""},
                    });
}

TEST(DosboxFmtdisk, FormatNotOnPathSameAsVirtualPc) {
    compare_fmtdisk("C:\\NOWHERE", no_files, {{" A: /H /N", "Y"}});
}

// The restarts themselves: DOSBox 0.74-3 does not boot again at the BIOS's start
// (FFFF:0000) but quits ("Reboot requested, quitting now."), so a restart leaves no
// result there; the virtual PC reports the warm or cold restart. Each case alone, since
// DOSBox quits.
TEST(DosboxReboot, RestartQuitsDosbox) {
    if (!dosbox::available()) GTEST_SKIP() << "DOSBox is not installed";
    const struct {
        const char* tail;
        const char* keys;
        const char* outcome;
    } cases[] = {{" *W", "", "rebooted-warm"}, {" *C", "", "rebooted-cold"}, {" ?", "Y Y", "rebooted-warm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tail) + ", keys " + c.keys);
        harness::Machine dos;
        std::string log;
        const auto outcomes = dosbox::run(dos.drive_dir('C'),
                                          {{"C:\\ORVALDOS\\$REBOOT$.EXE", c.tail, dosbox::key_words(c.keys)}},
                                          "1994-06-15 10:30:00", &log);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_FALSE(outcomes[0].ran);
        EXPECT_NE(log.find("Reboot requested"), std::string::npos) << log;
        harness::Machine m;
        m.install();
        EXPECT_EQ(m.run(std::string("C:\\ORVALDOS\\$REBOOT$.EXE") + c.tail, c.keys).outcome, c.outcome);
    }
}

TEST(DosboxReboot, SameAsVirtualPc) {
    dosbox::compare_cases("$REBOOT$.EXE", no_files,
                          {
                              {" ?"},
                              {" ?", "N"},
                              {" ?", "Y N"},
                              {" ?", "x Y n"},
                              {""},
                              {" *X"},
                              {" ? ?"},
                          });
}

}  // namespace
