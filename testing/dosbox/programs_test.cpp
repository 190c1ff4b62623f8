// The programs of the real DOS build in DOSBox against the virtual PC: for each
// program a table of cases, compared cell by cell (compare.h). A difference is a
// finding: the virtual PC is mended where DOSBox shows what DOS does; where DOSBox is
// the one off, the case says so.
#include <gtest/gtest.h>

#include "testing/dosbox/compare.h"

namespace {

using dosbox::CompareCase;
using dosbox::Sessions;

void no_files(harness::Machine&) {}

// A small tree: files of several sizes and dates, a subdirectory. No hidden or system
// files: DOSBox's drives show the host's files without DOS attributes beyond read-only
// and archive, where the virtual PC keeps them (user.DOSATTRIB).
void work_tree(harness::Machine& m) {
    m.make_dir("C:\\WORK");
    m.make_dir("C:\\WORK\\SUB");
    m.write_file("C:\\WORK\\A.TXT", "hello\r\n");
    m.write_file("C:\\WORK\\REPORT.DOC", std::string(3000, 'r'));
    m.write_file("C:\\WORK\\OLD.BAK", "old");
    m.write_file("C:\\WORK\\SUB\\DATA.DAT", std::string(70000, 'd'));
    m.write_file("C:\\WORK\\SUB\\NOTES.TXT", "notes");
    m.set_date("C:\\WORK\\A.TXT", 1993, 4, 1, 9, 15, 0);
    m.set_date("C:\\WORK\\REPORT.DOC", 1994, 6, 14, 17, 2, 30);
    m.set_date("C:\\WORK\\OLD.BAK", 1990, 12, 31, 23, 59, 58);
    m.set_date("C:\\WORK\\SUB\\DATA.DAT", 1994, 1, 2, 3, 4, 6);
    m.set_date("C:\\WORK\\SUB\\NOTES.TXT", 1992, 2, 29, 12, 0, 0);
    // The directories too: made now, they would show the minute of each machine's copy.
    m.set_date("C:\\WORK\\SUB", 1994, 5, 1, 8, 0, 0);
    m.set_date("C:\\WORK", 1994, 5, 1, 8, 0, 0);
}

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
