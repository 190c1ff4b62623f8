// TREEDEL's ways out once the walk is under way, with the drive's current directory
// moved out of the tree first: where that current directory ends up, what the screen
// shows and what stays on the drive. Also the silent mode's disk-error question and a
// disk error met by a directory search rather than by a deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/harness/expect.h"
#include "testing/harness/harness.h"

namespace {

using harness::expect_row;

const std::string kProgram = "C:\\ORVALDOS\\TREEDEL.EXE ";
const int kError = 0x0C, kKey = 0x0B, kNumber = 0x0D;

// C:\WORK\TREE: SUB\A.TXT, SUB\B.TXT and C.TXT at the top, with C:'s current directory
// inside the tree.
void make_tree(harness::Machine& m) {
    m.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
    m.write_file_sized("C:\\WORK\\TREE\\SUB\\A.TXT", 100);
    m.write_file_sized("C:\\WORK\\TREE\\SUB\\B.TXT", 200);
    m.write_file_sized("C:\\WORK\\TREE\\C.TXT", 300);
    m.set_current("C:\\WORK\\TREE\\SUB");
}

// "Operation aborted!" puts the current directory back into the tree's top directory;
// "Unexpected error encountered!" and an accepted abort offer leave it where the move
// out of the tree put it.
TEST(TreeDelAborts, WhereTheCurrentDirectoryEndsUp) {
    struct Case {
        const char* name;
        const char* args;
        const char* keys;
        const char* fault;  // on deleting SUB\A.TXT, or nullptr
        bool key_during_walk;
        std::string last_line;
        std::string current;
    };
    const Case cases[] = {
        {"quit at the question", "C:\\WORK\\TREE * $", "Y Q", nullptr, false, "Operation aborted!",
         "C:\\WORK\\TREE"},
        {"quit at a disk error", "C:\\WORK\\TREE $", "Y Q", "critical:2", false, "Operation aborted!",
         "C:\\WORK\\TREE"},
        {"a file that stays refused", "C:\\WORK\\TREE $", "Y", "access_denied", false,
         "Unexpected error encountered!", "C:\\WORK"},
        {"the abort offer accepted", "C:\\WORK\\TREE $", "Y Y", nullptr, true,
         "Process aborted at your request.", "C:\\WORK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Machine m;
        make_tree(m);
        if (c.fault) m.fault("delete C:\\WORK\\TREE\\SUB\\A.TXT", c.fault);
        const harness::RunOptions options =
            c.key_during_walk ? harness::typed_during(30, "x") : harness::RunOptions{};
        auto r = m.run(kProgram + c.args, c.keys, options);
        expect_row(r, 1, {{c.last_line, kError}});
        EXPECT_EQ(r.row(2), "") << c.name;
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_EQ(r.current_drive, 'C') << c.name;
        EXPECT_EQ(r.current_directories.at('C'), c.current) << c.name;
        EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\C.TXT")) << c.name;
    }
}

// A refused file is made writable and deleted again; when the second try is refused too,
// the run ends.
TEST(TreeDelAborts, TheSecondDeletionRefusedToo) {
    harness::Machine m;
    m.install_program("TREEDEL.EXE", "C:\\ORVALDOS\\TREEDEL.EXE");
    m.write_file_sized("C:\\T\\A.TXT", 10, 0x21);
    m.write_file_sized("C:\\T\\B.TXT", 10);
    m.fault("delete C:\\T\\A.TXT", "sharing_violation");
    auto r = m.run(kProgram + "C:\\T $", "Y");
    expect_row(r, 1, {{"Unexpected error encountered!", kError}});
    EXPECT_EQ(r.row(2), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\T\\A.TXT"));
    EXPECT_EQ(m.attributes("C:\\T\\A.TXT") & 0x01, 0);  // made writable before the second try
    EXPECT_TRUE(m.exists("C:\\T\\B.TXT"));
}

// A disk error met while SUB is searched: after Quit it passes without a word, SUB
// looks empty and stays, and the run ends at the next file, the top's C.TXT. That file
// is deleted before the check and counted nowhere.
TEST(TreeDelAborts, QuitAtADiskErrorOfASearchEndsTheRunAtTheNextFile) {
    harness::Machine m;
    make_tree(m);
    m.set_current("C:\\WORK");
    m.fault("find C:\\WORK\\TREE\\SUB\\*.*", "critical:2");
    auto r = m.run(kProgram + "TREE $", "Y Q");
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[1].row(1), "PROBLEM ON DRIVE C: (DRIVE NOT READY).  Do you wish to Retry or Quit ?");
    expect_row(r, 1, {{"C:\\WORK\\TREE\\SUB was NOT removed.", kError}});
    expect_row(r, 2, {{"Operation aborted!", kError}});
    EXPECT_EQ(r.row(3), "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\SUB\\A.TXT"));
    EXPECT_TRUE(m.exists("C:\\WORK\\TREE\\SUB\\B.TXT"));
    EXPECT_FALSE(m.exists("C:\\WORK\\TREE\\C.TXT"));
}

// In silent mode the status line is never cleared: the disk-error question stays on its
// row and "Operation aborted!" follows it there.
TEST(TreeDelAborts, ADiskErrorInSilentMode) {
    harness::Machine m;
    make_tree(m);
    m.fault("delete C:\\WORK\\TREE\\SUB\\A.TXT", "critical:2");
    auto r = m.run(kProgram + "C:\\WORK\\TREE ! $", "Q");
    ASSERT_EQ(r.frames.size(), 1u);
    const std::string question = "PROBLEM ON DRIVE C: (DRIVE NOT READY).  Do you wish to Retry or Quit ?";
    EXPECT_EQ(r.frames[0].row(1), question);
    harness::expect_pieces(
        r, 1, 56,
        {{"R", kNumber}, {"etry or ", kKey}, {"Q", kNumber}, {"uit ?", kKey}, {"Operation ", kError}});
    expect_row(r, 2, {{"aborted!", kError}});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.current_directories.at('C'), "C:\\WORK\\TREE");
}

}  // namespace
