// Hide, unhide and delete: the questions, the marks over the attribute field, All and
// Quit, the steady re-print of the blinking names, the summary sentences, and what
// DOS refuses.
#include "programs/filescan/tests/filescan_test_util.h"

namespace filescan_test {
namespace {

std::string row_with_mark(const std::string& name, uint32_t size, const std::string& mark) {
    return file_row(name, std::to_string(size), "06-15-94", "10:30 am", mark);
}

// Four files of 10, 20, 30 and 40 bytes; B.TXT is read-only.
class Delete : public FileScan {
protected:
    Delete() {
        file("C:\\WORK\\A.TXT", 10);
        file("C:\\WORK\\B.TXT", 20, 0x21);
        file("C:\\WORK\\C.TXT", 30);
        file("C:\\WORK\\D.TXT", 40);
    }
};

TEST_F(Delete, AsksForEachFileAndMarksWhatWasDone) {
    auto r = run("#C:\\WORK +A*.TXT /D", "Y y N Q");
    ASSERT_EQ(r.frames.size(), 4u);
    // The first question, under the blinking name.
    const harness::Frame& first = r.frames[0];
    EXPECT_EQ(first.row(1), "Deleting *.TXT files");
    expect_pieces(first, 3, 1, {{"C:\\WORK\\", kName}, {"A.TXT", kBlinkKey}});
    expect_pieces(first, 4, 1,
                  {{"Do you want to ", kText},
                   {"DELETE", kKey},
                   {" this file ", kText},
                   {"(", kNumber},
                   {"Y", kKey},
                   {"es/", kNumber},
                   {"N", kKey},
                   {"o/", kNumber},
                   {"Q", kKey},
                   {"uit)", kNumber}});
    EXPECT_EQ(first.row(4), "Do you want to DELETE this file (Yes/No/Quit)?");
    EXPECT_TRUE(first.cursor.visible);
    // The second: the first file marked, its name steady again.
    const harness::Frame& second = r.frames[1];
    EXPECT_EQ(second.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " DELETED"));
    expect_pieces(second, 3, 9, {{"A.TXT", kItem}});
    expect_pieces(second, 3, 71, {{" DELETED", kItem}});
    EXPECT_EQ(second.row(5), "Do you want to DELETE this file (Yes/No/Quit)?");

    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " DELETED"));
    EXPECT_EQ(r.row(4), row_with_mark("C:\\WORK\\B.TXT", 20, " DELETED"));
    EXPECT_EQ(r.row(5), row_with_mark("C:\\WORK\\C.TXT", 30, " SKIPPED"));
    EXPECT_EQ(r.row(6), row_with_mark("C:\\WORK\\D.TXT", 40, " SKIPPED"));
    for (int row = 3; row <= 6; ++row) expect_attrs(r, row, 9, 13, kItem);
    expect_pieces(r, 7, 1, {{"Quitting...", kError}});
    EXPECT_EQ(r.row(8), kRuler);
    EXPECT_EQ(r.row(9), "Found: 4 matching files, totaling 100 bytes.");
    expect_pieces(
        r, 10, 1,
        {{"Of these, 2 were deleted for a total of ", kText}, {"30", kNumber}, {" bytes deleted.", kText}});
    EXPECT_EQ(r.row(10), "Of these, 2 were deleted for a total of 30 bytes deleted.");
    EXPECT_EQ(r.row(11), kFreeSpace);
    EXPECT_EQ(r.row(12), "");

    // The read-only file went too; the others are untouched.
    EXPECT_FALSE(m.exists("C:\\WORK\\A.TXT"));
    EXPECT_FALSE(m.exists("C:\\WORK\\B.TXT"));
    EXPECT_TRUE(m.exists("C:\\WORK\\C.TXT"));
    EXPECT_TRUE(m.exists("C:\\WORK\\D.TXT"));
}

TEST_F(Delete, SummaryFormsForNoneAndOne) {
    auto none = run("#C:\\WORK +A*.TXT /D", "N N N N");
    EXPECT_EQ(none.exit_code, 0);
    EXPECT_EQ(none.row(8), "Found: 4 matching files, totaling 100 bytes.");
    EXPECT_EQ(none.row(9), "Of these, none were deleted.");
    EXPECT_EQ(none.row(10), kFreeSpace);

    blank_screen();
    auto one = run("#C:\\WORK +A*.TXT /D", "N N Y N");
    EXPECT_EQ(one.row(9), "Of these, 1 was deleted for a total of 30 bytes deleted.");
    EXPECT_FALSE(m.exists("C:\\WORK\\C.TXT"));
}

TEST_F(Delete, AFileDosWillNotDeleteIsSkippedAndTheRunGoesOn) {
    m.fault("delete C:\\WORK\\A.TXT", "access_denied");
    auto r = run("#C:\\WORK +A*.TXT /D", "Y Y N N");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    EXPECT_EQ(r.row(4), row_with_mark("C:\\WORK\\B.TXT", 20, " DELETED"));
    EXPECT_EQ(r.row(9), "Of these, 1 was deleted for a total of 20 bytes deleted.");
    EXPECT_TRUE(m.exists("C:\\WORK\\A.TXT"));
}

TEST_F(Delete, AnAttributeChangeDosRefusesEndsWithOneAndNoTotals) {
    m.fault("attrib C:\\WORK\\B.TXT", "access_denied");
    auto r = run("#C:\\WORK +A*.TXT /D", "Y Y");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " DELETED"));
    EXPECT_EQ(r.row(4), file_row("C:\\WORK\\B.TXT", "20", "06-15-94", "10:30 am", " [ R A]"));
    EXPECT_EQ(r.row(5), "");
    EXPECT_EQ(r.text().find("Found"), std::string::npos);
    EXPECT_TRUE(m.exists("C:\\WORK\\B.TXT"));
}

TEST_F(Delete, ADiskErrorAsksRetryOrSkip) {
    m.fault("delete C:\\WORK\\A.TXT", "critical:2 x1");
    auto r = run("#C:\\WORK +A*.TXT /D", "Y R N N N");
    ASSERT_GE(r.frames.size(), 2u);
    const harness::Frame& asked = r.frames[1];
    expect_pieces(asked, 4, 1,
                  {{"PROBLEM ON DRIVE C: (", kKey},
                   {"DRIVE NOT READY", kError},
                   {").  Do you wish to ", kKey},
                   {"R", kNumber},
                   {"etry or ", kKey},
                   {"S", kNumber},
                   {"kip", kKey}});
    EXPECT_EQ(asked.row(4), "PROBLEM ON DRIVE C: (DRIVE NOT READY).  Do you wish to Retry or Skip?");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " DELETED"));
    EXPECT_EQ(r.row(9), "Of these, 1 was deleted for a total of 10 bytes deleted.");
    EXPECT_FALSE(m.exists("C:\\WORK\\A.TXT"));
}

TEST_F(Delete, SkippingADiskErrorLeavesTheFileAndSaysSo) {
    m.fault("delete C:\\WORK\\A.TXT", "critical:2 x1");
    auto r = run("#C:\\WORK +A*.TXT /D", "Y S N N N");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    EXPECT_EQ(r.row(9), "Of these, none were deleted.");
    EXPECT_TRUE(m.exists("C:\\WORK\\A.TXT"));
}

// A drive that keeps failing: the Skip makes DOS report the deletion as done, and the
// look-up that follows fails too; the file is still there and is not counted.
TEST_F(Delete, SkippingAnErrorThatPersistsDoesNotCountTheFile) {
    m.fault("any C:\\WORK\\A.TXT", "critical:2");
    auto r = run("#C:\\WORK +A*.TXT /D", "Y S N N N");
    ASSERT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    EXPECT_EQ(r.row(9), "Of these, none were deleted.");
    EXPECT_TRUE(m.exists("C:\\WORK\\A.TXT"));
}

// A deletion that DOS carries out without a disk error asks nothing more: the file is
// not looked up again afterwards.
TEST_F(Delete, ADeletionWithoutADiskErrorAsksNothingMore) {
    m.fault("attrib C:\\WORK\\A.TXT", "critical:2 x1");
    auto r = run("#C:\\WORK +A*.TXT /D", "Y N N N");
    ASSERT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.text().find("PROBLEM ON DRIVE"), std::string::npos);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " DELETED"));
    EXPECT_FALSE(m.exists("C:\\WORK\\A.TXT"));
}

// A.TXT plain, B.TXT hidden, C.TXT system, D.TXT plain.
class Hide : public FileScan {
protected:
    Hide() {
        file("C:\\WORK\\A.TXT", 10);
        file("C:\\WORK\\B.TXT", 20, 0x22);
        file("C:\\WORK\\C.TXT", 30, 0x24);
        file("C:\\WORK\\D.TXT", 40);
    }
};

TEST_F(Hide, AsksForVisibleFilesAndStopsAtHiddenOnes) {
    auto r = run("#C:\\WORK +A*.TXT }D", "Y x <Enter> N");
    ASSERT_EQ(r.frames.size(), 4u);
    expect_pieces(r.frames[0], 4, 1,
                  {{"Do you want to ", kText},
                   {"HIDE", kKey},
                   {" this file ", kText},
                   {"(", kNumber},
                   {"Y", kKey},
                   {"es/", kNumber},
                   {"N", kKey},
                   {"o/", kNumber},
                   {"A", kKey},
                   {"ll/", kNumber},
                   {"Q", kKey},
                   {"uit)", kNumber}});
    const harness::Frame& stop = r.frames[1];
    expect_pieces(stop, 5, 1, {{"This file is already hidden.  Press a key to continue...", kText}});
    EXPECT_FALSE(stop.cursor.visible);
    EXPECT_EQ(r.frames[2].row(6), "This file is already hidden.  Press a key to continue...");

    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Hiding *.TXT files");
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " HIDDEN"));
    EXPECT_EQ(r.row(4), row_with_mark("C:\\WORK\\B.TXT", 20, " SKIPPED"));
    EXPECT_EQ(r.row(5), row_with_mark("C:\\WORK\\C.TXT", 30, " SKIPPED"));
    EXPECT_EQ(r.row(6), row_with_mark("C:\\WORK\\D.TXT", 40, " SKIPPED"));
    EXPECT_EQ(r.row(8), "Found: 4 matching files, totaling 100 bytes.");
    expect_pieces(r, 9, 1, {{"Of these, 1 file was hidden.", kText}});
    EXPECT_EQ(r.row(10), "");  // no free-space sentence after hiding
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x22);
    EXPECT_EQ(m.attributes("C:\\WORK\\C.TXT"), 0x24);
    EXPECT_EQ(m.attributes("C:\\WORK\\D.TXT"), 0x20);
}

TEST_F(Hide, AllHidesTheRestAndCountsTheAlreadyHidden) {
    auto r = run("#C:\\WORK +A*.TXT }D", "A");
    EXPECT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.exit_code, 0);
    for (int row = 3; row <= 6; ++row) EXPECT_EQ(r.raw_row(row).substr(70, 7), " HIDDEN") << row;
    EXPECT_EQ(r.row(9), "Of these, 4 files were hidden.");
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x22);
    EXPECT_EQ(m.attributes("C:\\WORK\\B.TXT"), 0x22);
    EXPECT_EQ(m.attributes("C:\\WORK\\C.TXT"), 0x26);
    EXPECT_EQ(m.attributes("C:\\WORK\\D.TXT"), 0x22);
}

TEST_F(Hide, QuitAtTheFirstFileEndsWithTheTotals) {
    auto r = run("#C:\\WORK +A*.TXT }D", "Q");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " SKIPPED"));
    expect_pieces(r, 3, 9, {{"A.TXT", kItem}});
    EXPECT_EQ(r.row(4), "Quitting...");
    EXPECT_EQ(r.row(6), "Found: 1 matching file of 10 bytes.");
    EXPECT_EQ(r.row(7), "Of these, 0 files were hidden.");
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x20);
}

TEST_F(Hide, AnAttributeChangeDosRefusesEndsWithOne) {
    m.fault("attrib C:\\WORK\\A.TXT", "access_denied");
    auto r = run("#C:\\WORK +A*.TXT }D", "Y");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.row(3), file_row("C:\\WORK\\A.TXT", "10", "06-15-94", "10:30 am", " [   A]"));
    EXPECT_EQ(r.row(4), "");
    EXPECT_EQ(r.text().find("Found"), std::string::npos);
}

TEST_F(Hide, HideAndDeleteAskBothAndReportBoth) {
    auto r = run("#C:\\WORK +A*.TXT }D /D", "Y Y x N x N N N");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Deleting *.TXT files");
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " DELETED"));
    EXPECT_EQ(r.row(4), row_with_mark("C:\\WORK\\B.TXT", 20, " SKIPPED"));
    EXPECT_EQ(r.row(8), "Found: 4 matching files, totaling 100 bytes.");
    EXPECT_EQ(r.row(9), "Of these, 1 file was hidden.");
    EXPECT_EQ(r.row(10), "Of these, 1 was deleted for a total of 10 bytes deleted.");
    EXPECT_EQ(r.row(11), "");
    EXPECT_FALSE(m.exists("C:\\WORK\\A.TXT"));
}

// An attribute change that DOS reports as done although a disk error was ignored on the
// way (a write-protected diskette, a drive that fails): the file is looked at again,
// marked as skipped and not counted, and the run goes on.
TEST_F(FileScan, HideOrUnhideThatDidNotHappenIsSkippedAndNotCounted) {
    struct Case {
        const char* label;
        const char* option;
        uint8_t attr;  // of both files before and after
        const char* fault;  // on drive A:, or nullptr for a write-protected diskette
        const char* summary;
    };
    const Case cases[] = {
        {"hide, write-protected", "}D", 0x20, nullptr, "Of these, 0 files were hidden."},
        {"hide, failing drive", "}D", 0x20, "critical:2", "Of these, 0 files were hidden."},
        {"hide, failing once", "}D", 0x20, "critical:2 x1", "Of these, 0 files were hidden."},
        {"unhide, write-protected", "{D", 0x22, nullptr, "Of these, 0 files are no longer hidden."},
        {"unhide, failing drive", "{D", 0x22, "critical:2", "Of these, 0 files are no longer hidden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        harness::Machine fresh;
        fresh.install();
        for (const char* name : {"A:\\A.DOC", "A:\\B.DOC"}) {
            fresh.write_file_sized(name, 10, c.attr);
            fresh.set_date(name, 1994, 6, 15, 10, 30);
        }
        if (c.fault)
            fresh.fault("attrib A:\\A.DOC", c.fault), fresh.fault("attrib A:\\B.DOC", c.fault);
        else
            fresh.set("drive A", "write_protect", "yes");
        auto r = fresh.run(std::string(kProgram) + " #A:\\ +A*.DOC " + c.option, "A");
        ASSERT_EQ(r.outcome, "exited") << r.report_json;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.row(3), row_with_mark("A:\\A.DOC", 10, " SKIPPED"));
        EXPECT_EQ(r.row(4), row_with_mark("A:\\B.DOC", 10, " SKIPPED"));
        for (int row = 3; row <= 4; ++row) expect_attrs(r, row, 4, 8, kItem);
        EXPECT_EQ(r.row(7), c.summary);
        EXPECT_EQ(fresh.attributes("A:\\A.DOC"), c.attr);
        EXPECT_EQ(fresh.attributes("A:\\B.DOC"), c.attr);
    }
}

// A.TXT hidden, B.TXT system, C.TXT plain (never listed), D.TXT hidden and read-only.
class Unhide : public FileScan {
protected:
    Unhide() {
        file("C:\\WORK\\A.TXT", 10, 0x22);
        file("C:\\WORK\\B.TXT", 20, 0x24);
        file("C:\\WORK\\C.TXT", 30);
        file("C:\\WORK\\D.TXT", 40, 0x23);
        dir("C:\\WORK\\HIDDEN", 0x02);
    }
};

TEST_F(Unhide, AllMakesEveryHiddenFileVisibleWithoutMoreQuestions) {
    auto r = run("#C:\\WORK +A*.* {D", "A");
    ASSERT_EQ(r.frames.size(), 1u);
    expect_pieces(r.frames[0], 4, 1, {{"Do you want to ", kText}, {"UNHIDE", kKey}, {" this file ", kText}});
    EXPECT_EQ(r.frames[0].row(4), "Do you want to UNHIDE this file (Yes/No/All/Quit)?");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(1), "Uncovering all files");
    EXPECT_EQ(r.row(2), " Hidden in C:\\WORK");
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " 'UNHID'"));
    EXPECT_EQ(r.row(4), row_with_mark("C:\\WORK\\B.TXT", 20, " 'UNHID'"));
    EXPECT_EQ(r.row(5), row_with_mark("C:\\WORK\\D.TXT", 40, " 'UNHID'"));
    for (int row = 3; row <= 5; ++row) expect_attrs(r, row, 9, 13, kItem);
    EXPECT_EQ(r.row(6), kRuler);
    EXPECT_EQ(r.row(7), "Found: 3 hidden files, totaling 70 bytes.");
    EXPECT_EQ(r.row(8), "Of these, 3 files are no longer hidden.");
    EXPECT_EQ(r.row(9), "");
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x20);
    EXPECT_EQ(m.attributes("C:\\WORK\\B.TXT"), 0x20);
    EXPECT_EQ(m.attributes("C:\\WORK\\D.TXT"), 0x21);
}

TEST_F(Unhide, YesNoQuit) {
    auto r = run("#C:\\WORK +A*.* {D", "Y N Q");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " 'UNHID'"));
    EXPECT_EQ(r.row(4), row_with_mark("C:\\WORK\\B.TXT", 20, " SKIPPED"));
    EXPECT_EQ(r.row(5), row_with_mark("C:\\WORK\\D.TXT", 40, " SKIPPED"));
    EXPECT_EQ(r.row(6), "Quitting...");
    EXPECT_EQ(r.row(8), "Found: 3 hidden files, totaling 70 bytes.");
    EXPECT_EQ(r.row(9), "Of these, 1 file is no longer hidden.");
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x20);
    EXPECT_EQ(m.attributes("C:\\WORK\\B.TXT"), 0x24);
    EXPECT_EQ(m.attributes("C:\\WORK\\D.TXT"), 0x23);
}

TEST_F(FileScan, ExecuteListsWithSteadyNamesAndChangesNothing) {
    file("C:\\WORK\\A.TXT", 10);
    file("C:\\WORK\\B.TXT", 20, 0x23);
    auto r = run("#C:\\WORK +A*.TXT /X");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.frames.empty());
    EXPECT_EQ(r.row(1), "Executing *.TXT files");
    EXPECT_EQ(r.row(3), row_with_mark("C:\\WORK\\A.TXT", 10, " [   A]"));
    EXPECT_EQ(r.row(4), row_with_mark("C:\\WORK\\B.TXT", 20, " [HR A]"));
    expect_pieces(r, 3, 9, {{"A.TXT", kItem}});
    expect_pieces(r, 4, 9, {{"B.TXT", kItem}});
    EXPECT_EQ(r.row(6), "Found: 2 matching files, totaling 30 bytes.");
    EXPECT_EQ(r.row(7), kFreeSpace);
    EXPECT_EQ(m.attributes("C:\\WORK\\B.TXT"), 0x23);
}

// At the bottom of a full screen the name is found again after the screen scrolled,
// also for a two-row entry that began on row 24.
TEST_F(FileScan, SteadyNamesLandOnTheirOwnRowsAfterScrolling) {
    for (int i = 1; i <= 21; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "C:\\WORK\\LONGER\\NAMES\\HERE\\F%02d.TXT", i);
        file(name, 1);
    }
    file("C:\\WORK\\LONGER\\NAMES\\HERE\\LASTFILE.TXT", 2);
    auto r = run("#C:\\WORK\\LONGER\\NAMES\\HERE +A*.TXT /X");
    ASSERT_EQ(r.exit_code, 0);
    // Heading on rows 1-2, 21 one-row entries on rows 3-23, the two-row entry on 24-25,
    // then the three rows of the totals scrolled everything up by three.
    const std::string last = "C:\\WORK\\LONGER\\NAMES\\HERE\\LASTFILE.TXT";
    EXPECT_EQ(r.row(20), last);
    expect_pieces(r, 20, 27, {{"LASTFILE.TXT", kItem}});
    EXPECT_EQ(r.row(21), std::string(25, ' ') + "╚═════════>        2 bytes 06-15-94 10:30 am  [   A]");
    EXPECT_EQ(r.row(19).substr(0, 34), "C:\\WORK\\LONGER\\NAMES\\HERE\\F21.TXT ");
    expect_pieces(r, 19, 27, {{"F21.TXT", kItem}});
    EXPECT_EQ(r.row(23), "Found: 22 matching files, totaling 23 bytes.");
}

}  // namespace
}  // namespace filescan_test
