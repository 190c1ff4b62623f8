// The harness itself: files with attributes and dates on the drives, and runs of a
// small DOS program to key waits.
#include <gtest/gtest.h>

#include "platform/harness/harness.h"

namespace {

TEST(Harness, FilesCarryTheirDosAttributes) {
    harness::Machine m;
    m.write_file("C:\\WORK\\A.TXT", "abc", 0x21);
    m.write_file("C:\\WORK\\H.TXT", "h", 0x22);
    m.make_dir("C:\\WORK\\SUB");
    EXPECT_TRUE(m.exists("c:\\work\\a.txt"));
    EXPECT_EQ(m.read_file("C:\\WORK\\A.TXT").value_or(""), "abc");
    EXPECT_EQ(m.attributes("C:\\WORK\\A.TXT"), 0x21);
    EXPECT_EQ(m.attributes("C:\\WORK\\H.TXT"), 0x22);
    EXPECT_EQ(m.attributes("C:\\WORK\\SUB"), 0x10);
    EXPECT_EQ(m.tree('C'), (std::vector<std::string>{"WORK\\", "WORK\\A.TXT", "WORK\\H.TXT", "WORK\\SUB\\"}));
}

TEST(Harness, SplitsCommandLines) {
    EXPECT_EQ(harness::split_command("C:\\X.EXE a \"b c\""), (std::vector<std::string>{"C:\\X.EXE", "a", "b c"}));
}

}  // namespace
