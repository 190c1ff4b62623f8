// What the console and the drives do to a program, in DOSBox against the virtual PC
// (compare.h): the monochrome screen (video mode 7), a Ctrl-Break at a key wait, and a
// drive that is not there.
#include <gtest/gtest.h>

#include "testing/dosbox/compare.h"
#include "testing/dosbox/fixtures.h"

namespace {

using namespace dosbox;

// ---- Monochrome: RUNCASE /7 in DOSBox (its VGA's mode 7, the screen at B000h), the
// virtual PC's `video = mono`. The programs take the mode from the BIOS and map their
// colours to the monochrome attributes.

Options mono(Options options = {}) {
    options.mono = true;
    return options;
}

TEST(DosboxMonochrome, ViewerSameAsVirtualPc) {
    dosbox::compare_cases("$VIEWER$.EXE", dosbox::notes,
                          {{" C:\\WORK\\NOTES.TXT"}, {" C:\\WORK\\NOTES.TXT", "<F1>"}}, mono());
}

TEST(DosboxMonochrome, CmdlineSameAsVirtualPc) {
    dosbox::compare_cases("CMDLINE.EXE", history, {{""}, {"", "<PgUp>"}}, mono());
}

TEST(DosboxMonochrome, ReportsSameAsVirtualPc) {
    dosbox::compare_cases("FILESCAN.EXE", work_tree, {{" *C:\\WORK +A*.*"}}, mono());
    dosbox::compare_cases("DIRSUM.EXE", work_tree, {{" C:\\WORK $"}}, mono());
    dosbox::compare_cases("DATECALC.EXE", dosbox::no_files, {{" 3 5 $"}}, mono());
    dosbox::compare_cases("$REBOOT$.EXE", dosbox::no_files, {{" ?"}, {" ?", "Y"}}, mono());
}

TEST(DosboxMonochrome, PathEditorSameAsVirtualPc) {
    Options options;
    options.env = kComspecOnC;
    dosbox::compare_cases("$DORVAN$.EXE", startup_file, {{" ? $"}, {" * $"}, {" * $", "a"}}, mono(options));
}

// SETUP in mode 7 with and without its option -m (monochrome attributes in any mode).
TEST(DosboxMonochrome, SetupSameAsVirtualPc) {
    dosbox::compare_cases(
        "A:\\SETUP.EXE", [](harness::Machine& m) { setup_diskette(m); },
        {{""}, {"", "b"}, {" -m"}, {" -m", "b y"}}, mono(setup_options()));
}

// ---- Ctrl-Break at a key wait: in DOSBox as its keyboard interrupt makes one (the
// 0000h word in the buffer, then INT 1Bh: the program's, which notes the break), on the
// virtual PC as `vpc run` types <Ctrl-Break>. The programs that ask ignore it or take it
// as their answer; the questions that DOS's break handling ends end with "^C" and exit
// code 0.

TEST(DosboxCtrlBreak, AtTheScreenProgramsSameAsVirtualPc) {
    dosbox::compare_cases(
        "$VIEWER$.EXE", dosbox::notes,
        {{" C:\\WORK\\NOTES.TXT", "<Ctrl-Break>"}, {" C:\\WORK\\NOTES.TXT", "<Ctrl-Break> <PgDn>"}});
    dosbox::compare_cases("CMDLINE.EXE", history, {{"", "ab <Ctrl-Break>"}, {"", "<Ctrl-Break> x"}});
    dosbox::compare_cases("$REBOOT$.EXE", dosbox::no_files,
                          {{" ?", "<Ctrl-Break>"}, {" ?", "Y <Ctrl-Break>"}, {" ?", "<Ctrl-Break> N"}});
}

TEST(DosboxCtrlBreak, AtTheInstallersQuestionsSameAsVirtualPc) {
    Options options;
    options.env = kComspecOnC;
    dosbox::compare_cases("$DORVAN$.EXE", startup_file,
                          {{" * $", "<Ctrl-Break>"}, {" * $", "a <Ctrl-Break>"}, {" ? $", "<Ctrl-Break>"}},
                          options);
    dosbox::compare_cases(
        "A:\\SETUP.EXE", [](harness::Machine& m) { setup_diskette(m); },
        {{"", "<Ctrl-Break> a"}, {"", "b <Ctrl-Break> n"}, {"", "b y <Ctrl-Break> <Esc>"}}, setup_options());
}

// The questions before a change: the break ends the program there, and nothing changes.
TEST(DosboxCtrlBreak, AtTheQuestionsBeforeAChangeSameAsVirtualPc) {
    Options options;
    options.sessions = Sessions::per_case;
    dosbox::compare_cases("FILESCAN.EXE", work_tree, {{" #C:\\WORK +A*.BAK /D", "<Ctrl-Break>"}}, options);
    dosbox::compare_cases("TREEDEL.EXE", work_tree, {{" C:\\WORK\\SUB $", "<Ctrl-Break>"}}, options);
    dosbox::compare_cases("RENAMER.EXE", work_tree, {{" C:\\WORK\\SUB \\MOVED $", "<Ctrl-Break>"}}, options);
    dosbox::compare_cases("GOTODIR.EXE", work_tree, {{" C:\\NOWHERE $", "<Ctrl-Break>"}}, options);
}

// A Ctrl-Break while the program works, before it changes anything: the break is noted
// and the next DOS call acts on it ("^C", then the program's break handler: $TOBRIN$
// ends with 2, FILESCAN and DIRSUM ask whether to abort).
TEST(DosboxCtrlBreak, DuringTheWorkSameAsVirtualPc) {
    // The virtual PC's 3rd to 6th call and DOSBox's first INT 21h call of the program
    // proper all come after the program set its handlers and before it wrote anything.
    const int n = 4;
    Options options;
    options.sessions = Sessions::per_case;
    CompareCase extract{" &X C:\\ARC\\GOOD.LZH @C:\\OUT"};
    extract.break_at_call = n;
    extract.break_at_int21 = 1;
    dosbox::compare_cases("$TOBRIN$.EXE", archives, {extract}, options);
    CompareCase list{" *C:\\WORK +A*.*"};
    list.break_at_call = n;
    list.break_at_int21 = 1;
    dosbox::compare_cases("FILESCAN.EXE", work_tree, {list}, options);
    CompareCase sum{" C:\\WORK $"};
    sum.break_at_call = n;
    sum.break_at_int21 = 1;
    dosbox::compare_cases("DIRSUM.EXE", work_tree, {sum}, options);
}

// ---- Critical errors (INT 24h). DOSBox 0.74-3 makes none: its drives are host folders
// or images that are always ready and writable (0.74-3 has no read-only mount), and a
// letter without a mount is no drive at all, so DOS never calls INT 24h there. The
// critical-error paths (a diskette drive without media, a write-protected diskette, an
// injected fault) are tested on the virtual PC only.
//
// What DOSBox can show: a letter that names no drive (Q: on both machines), and B:, which
// DOSBox lets a program select without a mount (as a DOS of a PC with one diskette drive
// has B:, the same drive under a second letter) and then cannot qualify: the programs
// take it as a drive that is not ready, as on the virtual PC a diskette drive B: without
// a diskette. Not so $KIPMAR$ and TREEDEL: on a DOS their question "PROBLEM ON DRIVE B:
// (DRIVE NOT READY).  Do you wish to Retry or Quit?" comes from the critical error that
// DOSBox does not make, so there they say at once "Drive B: is not ready.  Please check
// it." Their B: cases are left out.

// LASTDRIVE as DOSBox's (Z), so that Q: is a letter DOS has but no drive behind it on
// both machines.
void q_and_b(harness::Machine& m) {
    work_tree(m);
    m.add_drive('B', "diskette", "absent");
    m.set("machine", "lastdrive", "Z");
}

TEST(DosboxCriticalError, NoSuchDriveSameAsVirtualPc) {
    Options options;
    options.sessions = Sessions::per_case;
    dosbox::compare_cases("$KIPMAR$.EXE", q_and_b, {{" Q:\\NEW $"}}, options);
    dosbox::compare_cases("DIRSUM.EXE", q_and_b, {{" Q:\\ $"}, {" B:\\ $"}}, options);
    dosbox::compare_cases("FILESCAN.EXE", q_and_b, {{" *Q:\\ +A*.*"}, {" *B:\\ +A*.*"}}, options);
    dosbox::compare_cases("TREEDEL.EXE", q_and_b, {{" Q:\\OLD $"}}, options);
    dosbox::compare_cases("GOTODIR.EXE", q_and_b, {{" Q:\\ $"}, {" B:\\ $"}}, options);
    dosbox::compare_cases("DISKFREE.EXE", q_and_b, {{" [Q"}, {" [B"}}, options);
}

}  // namespace
