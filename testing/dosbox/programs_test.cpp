// The programs of the real DOS build in DOSBox against the virtual PC: for each
// program a table of cases, compared cell by cell (compare.h). A difference is a
// finding: the virtual PC is mended where DOSBox shows what DOS does; where DOSBox is
// the one off, the case says so.
#include <gtest/gtest.h>

#include "testing/dosbox/compare.h"
#include "testing/dosbox/fixtures.h"

namespace {

using dosbox::CompareCase;
using dosbox::no_files;
using dosbox::Sessions;
using dosbox::work_tree;

TEST(DosboxDatecalc, SameAsVirtualPc) {
    dosbox::compare_cases("DATECALC.EXE", no_files,
                          {
                              {" 3 5 $"},
                              {" 0 3 $"},
                              {" -1 $"},
                              {" 365 5 $"},
                              {" -400 2 $"},
                              {" 32767 1 $"},
                              {" X 2 $"},
                              {""},
                          });
}

TEST(DosboxSysinfo, SameAsVirtualPc) {
    dosbox::compare_cases("SYSINFO.EXE", no_files,
                          {
                              {" /T"},
                              {" /V"},
                              {" /P"},
                              {" /M", "", {1}, "the free memory is the machine's own"},
                              {""},
                              {" /X"},
                          });
}

TEST(DosboxDiskfree, SameAsVirtualPc) {
    dosbox::compare_cases("DISKFREE.EXE", work_tree,
                          {
                              {" ["},
                              {" [C /M"},
                              {" [AC"},
                          });
}

TEST(DosboxFilescan, SameAsVirtualPc) {
    dosbox::compare_cases("FILESCAN.EXE", work_tree,
                          {
                              {" *C:\\WORK +A*.*"},
                              {" *C:\\WORK +A*.TXT"},
                              {" #C:\\WORK +A*.* -A*.BAK"},
                              {" *C:\\NOWHERE +A*.*"},
                              {""},
                          });
}

TEST(DosboxDirsum, SameAsVirtualPc) {
    dosbox::compare_cases("DIRSUM.EXE", work_tree,
                          {
                              {" C:\\WORK $"},
                              {" C:\\WORK\\SUB $"},
                              {" C:\\NOWHERE $"},
                              {" $"},
                          });
}

// The programs that change the drive: each case in a DOSBox session of its own, and
// the files on C: compared afterwards.

TEST(DosboxFilescan, ActionsSameAsVirtualPc) {
    dosbox::compare_cases("FILESCAN.EXE", work_tree,
                          {
                              {" #C:\\WORK +A*.BAK /D", "Y"},
                              {" #C:\\WORK +A*.TXT /D", "N Q"},
                          },
                          Sessions::per_case);
}

TEST(DosboxTreedel, SameAsVirtualPc) {
    dosbox::compare_cases("TREEDEL.EXE", work_tree,
                          {
                              {" C:\\WORK\\SUB $", "Y"},
                              {" C:\\WORK\\SUB $", "N"},
                              {" C:\\NOWHERE $"},
                          },
                          Sessions::per_case);
}

TEST(DosboxRenamer, SameAsVirtualPc) {
    dosbox::compare_cases("RENAMER.EXE", work_tree,
                          {
                              {" C:\\WORK\\SUB \\MOVED $", "Y"},
                              {" C:\\WORK\\A.TXT B.TXT $", "Y"},
                              {" C:\\WORK\\SUB \\MOVED $", "N"},
                          },
                          Sessions::per_case);
}

TEST(DosboxKipmar, SameAsVirtualPc) {
    dosbox::compare_cases("$KIPMAR$.EXE", work_tree,
                          {
                              {" C:\\WORK\\NEW $"},
                              {" C:\\WORK\\SUB $"},
                              {" C:\\WORK\\X\\Y $", "Y"},
                          },
                          Sessions::per_case);
}

TEST(DosboxGotodir, SameAsVirtualPc) {
    dosbox::compare_cases("GOTODIR.EXE", work_tree,
                          {
                              {" C:\\WORK\\SUB $"},
                              {" C:\\NOWHERE $", "N"},
                          },
                          Sessions::per_case);
}

// $.EXE runs the executor it chose in its own place (exec, then its exit code).
TEST(DosboxInterpreter, SameAsVirtualPc) {
    dosbox::compare_cases("$.EXE", work_tree,
                          {
                              {" what date is it 10 days from now !"},
                              {" list the text files in C:\\WORK !"},
                              {" how big is C:\\WORK !"},
                          },
                          Sessions::per_case);
}

}  // namespace
