// The installer's programs in DOSBox against the virtual PC (compare.h): SETUP from a
// diskette's files in a folder as A: (its screens, questions, exit codes and the copy's
// files; the whole installation from the 1.44 MB image is the distribution's test),
// $TOBRIN$ on archives of its own, $DORVAN$ on AUTOEXEC.BAT and $INTRO$'s first boot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/dosbox/compare.h"
#include "testing/dosbox/fixtures.h"

namespace {

using dosbox::archives;
using dosbox::CompareCase;
using dosbox::kComspecOnC;
using dosbox::Options;
using dosbox::Sessions;
using dosbox::setup_diskette;
using dosbox::setup_options;
using dosbox::startup_file;

TEST(DosboxExtractor, SameAsVirtualPc) {
    Options options;
    options.sessions = Sessions::per_case;
    options.contents = {"C:\\OUT\\A.TXT", "C:\\OUT\\LONG.TXT", "C:\\OUT\\EMPTY.DAT", "C:\\OUT\\B.TXT"};
    dosbox::compare_cases("$TOBRIN$.EXE", archives,
                          {
                              {" &X C:\\ARC\\GOOD.LZH @C:\\OUT"},
                              {" &S C:\\ARC\\GOOD.LZH @C:\\OUT\\"},
                              {" &x C:\\ARC\\GOOD.LZH LONG.TXT @C:\\OUT"},
                              {" &X C:\\ARC\\BADCRC.LZH @C:\\OUT"},
                              {" &X C:\\ARC\\DAMAGED.LZH @C:\\OUT"},
                              {" &X C:\\ARC\\NONE.LZH @C:\\OUT"},
                              {" &X C:\\ARC\\GOOD.LZH @C:\\NOWHERE"},
                              {" &Q C:\\ARC\\GOOD.LZH"},
                              {""},
                          },
                          options);
}

// ---- $DORVAN$ ----

TEST(DosboxPathEditor, SameAsVirtualPc) {
    Options options;
    options.env = kComspecOnC;
    dosbox::compare_cases("$DORVAN$.EXE", startup_file,
                          {
                              {""},
                              {" $"},
                              {" ? $"},
                              {" ? $", "x"},
                              {" * $", "x"},
                              {" * $", "a"},
                              {" * $", "e"},
                              {" * $", "m"},
                              {" * $", "r b"},
                              {" * $", "q"},
                              {" C:\\UTIL $"},
                              {" C:\\NOSUCH $"},
                          },
                          options);
}

TEST(DosboxPathEditor, ChangesSameAsVirtualPc) {
    Options options;
    options.env = kComspecOnC;
    options.sessions = Sessions::per_case;
    options.contents = {"C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.OLD"};
    dosbox::compare_cases("$DORVAN$.EXE", startup_file,
                          {
                              {" C:\\ORVALDOS ! $"},
                              {" C:\\DOS ! $"},
                              {" $", "a C:\\UTIL <Enter> b q s n"},
                              {" $", "r b y q s n"},
                              {" $", "m x q s n"},
                              {" $", "r b y q a"},
                          },
                          options);
}

// ---- $INTRO$ ----

void first_boot(harness::Machine& m) {
    m.write_file("C:\\AUTOEXEC.BAT",
                 "@ECHO OFF\r\nPATH C:\\ORVALDOS;C:\\DOS\r\n  C:\\ORVALDOS\\$intro$.exe \r\nVER\r\n");
    m.set_date("C:\\AUTOEXEC.BAT", 1994, 6, 1, 12, 0, 0);
}

void later_boot(harness::Machine& m) {
    m.write_file("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\ORVALDOS;C:\\DOS\r\n");
    m.set_date("C:\\AUTOEXEC.BAT", 1994, 6, 1, 12, 0, 0);
}

// The introduction's help file is not there: the viewer says so, after the line has
// come out of AUTOEXEC.BAT.
TEST(DosboxIntro, SameAsVirtualPc) {
    Options options;
    options.env = kComspecOnC;
    options.sessions = Sessions::per_case;
    options.contents = {"C:\\AUTOEXEC.BAT"};
    dosbox::compare_cases("$INTRO$.EXE", first_boot, {{""}}, options);
    dosbox::compare_cases("$INTRO$.EXE", later_boot, {{""}}, options);
}

// ---- SETUP ----

TEST(DosboxSetup, SameAsVirtualPc) {
    dosbox::compare_cases(
        "A:\\SETUP.EXE", [](harness::Machine& m) { setup_diskette(m, false); },
        {
            {""},
            {"", "<Down>"},
            {"", "<Esc>"},
            {"", "a"},
            {"", "b"},
            {"", "b n"},
            {"", "b y"},
            {"", "b y <Esc>"},
            {" /X"},
            {" /X", "x"},
            {" -bc"},
        },
        setup_options());
}

// The copy into C:\ORVALDOS (which holds the programs already on both machines, so
// SETUP finds its directory there), stopped by a damaged program archive: error 9.
TEST(DosboxSetup, DamagedArchiveSameAsVirtualPc) {
    Options options = setup_options();
    options.sessions = Sessions::per_case;
    options.contents = {"C:\\AUTOEXEC.BAT", "C:\\ORVALDOS\\PROG01.TXT", "C:\\ORVALDOS\\CONFIG.DTA"};
    dosbox::compare_cases(
        "A:\\SETUP.EXE", [](harness::Machine& m) { setup_diskette(m, true); },
        {{"", "b y <Enter>"}, {"", "b y <Enter> x"}}, options);
}

}  // namespace
