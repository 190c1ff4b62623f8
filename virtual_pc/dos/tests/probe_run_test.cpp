// End to end: PROBE.EXE run by `vpc run` in a machine whose C: is a host directory with
// hidden files, long names and symbolic links (which DOS never sees).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/harness/harness.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// Entries without their date and time: "C:\WORK\A.TXT 20 3".
std::vector<std::string> names_attrs_sizes(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& l : lines(text)) {
        std::istringstream in(l);
        std::string name, attr, size;
        in >> name >> attr >> size;
        out.push_back(name + " " + attr + " " + size);
    }
    return out;
}

class ProbeRun : public ::testing::Test {
protected:
    harness::Machine m;
    void SetUp() override {
        m.install_program("PROBE.EXE", "C:\\PROBE.EXE");
        std::string c = m.drive_dir('C');
        m.write_file("C:\\WORK\\README.TXT", "hello");
        m.write_file("C:\\WORK\\SECRET.DAT", "xx", 0x22);
        m.write_file("C:\\WORK\\SYS.BIN", "s", 0x24);
        m.make_dir("C:\\WORK\\SUB", 0x02);
        m.write_file("C:\\WORK\\SUB\\DEEP.TXT", "deep");
        std::ofstream(c + "/WORK/a very long name.text") << "long";
        std::ofstream(m.dir() + "/outside.txt") << "outside";
        fs::create_symlink("/", c + "/WORK/ROOTLINK");
        fs::create_symlink("../../outside.txt", c + "/WORK/OUT.TXT");
        fs::create_symlink("SUB", c + "/WORK/LINKSUB");
        m.set_date("C:\\WORK\\README.TXT", 1994, 6, 1, 9, 15, 42);
    }
};

TEST_F(ProbeRun, WalkSeesDosNamesMasksAndNoLinks) {
    harness::Result r = m.run("C:\\PROBE.EXE WALK C:\\WORK 16");
    ASSERT_EQ(r.exit_code, 0) << r.report_json;
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(
        names_attrs_sizes(r.stdout_text),
        (std::vector<std::string>{"C:\\WORK\\. 10 0", "C:\\WORK\\.. 10 0", "C:\\WORK\\AV8052~1.TEX 00 4",
                                  "C:\\WORK\\README.TXT 20 5", "C:\\WORK\\SECRET.DAT 22 2",
                                  "C:\\WORK\\SUB 12 0", "C:\\WORK\\SYS.BIN 24 1", "C:\\WORK\\SUB\\. 10 0",
                                  "C:\\WORK\\SUB\\.. 10 0", "C:\\WORK\\SUB\\DEEP.TXT 20 4"}));
    EXPECT_NE(r.stdout_text.find("C:\\WORK\\README.TXT 20 5 1994-06-01 09:15:42\r\n"), std::string::npos);
    // Without the hidden bit neither hidden files nor the hidden directory show.
    harness::Result plain = m.run("C:\\PROBE.EXE WALK C:\\WORK 10");
    EXPECT_EQ(names_attrs_sizes(plain.stdout_text),
              (std::vector<std::string>{"C:\\WORK\\. 10 0", "C:\\WORK\\.. 10 0",
                                        "C:\\WORK\\AV8052~1.TEX 00 4", "C:\\WORK\\README.TXT 20 5"}));
    // The output was also on the screen.
    EXPECT_EQ(r.row(1).substr(0, 10), "C:\\WORK\\. ");
}

TEST_F(ProbeRun, HostilePathsNeverLeaveTheDrive) {
    harness::Result r = m.run("C:\\PROBE.EXE HOSTILE");
    ASSERT_EQ(r.exit_code, 0) << r.report_json;
    // Every answer is an error: nothing outside the drive was found or opened.
    for (const std::string& l : lines(r.stdout_text)) {
        if (l.rfind("TRUENAME", 0) == 0 && l.find(" -> 0 ") != std::string::npos) {
            // Making a name fully qualified does not touch it; it must stay on C:.
            EXPECT_EQ(l.substr(l.find(" -> 0 ") + 6, 3), "C:\\") << l;
            continue;
        }
        EXPECT_EQ(l.find(" -> 0"), std::string::npos) << l;
    }
    EXPECT_GT(lines(r.stdout_text).size(), 40u);
}

TEST_F(ProbeRun, CurrentDirectoryOutlivesTheProgramAndItsChild) {
    harness::Result r = m.run("C:\\PROBE.EXE EXEC C:\\PROBE.EXE CD C:\\WORK\\SUB");
    ASSERT_EQ(r.exit_code, 0) << r.report_json;
    EXPECT_NE(r.stdout_text.find("EXEC 0 0"), std::string::npos) << r.stdout_text;
    EXPECT_EQ(r.current_directories['C'], "C:\\WORK\\SUB");
    harness::Result next = m.run("C:\\PROBE.EXE PWD");
    EXPECT_EQ(lines(next.stdout_text), std::vector<std::string>{"C:\\WORK\\SUB"});
    harness::Result code = m.run("C:\\PROBE.EXE EXIT 42");
    EXPECT_EQ(code.exit_code, 42);
}

TEST_F(ProbeRun, ChildThatCrashesEndsTheRunAsCrashed) {
    harness::Result r = m.run("C:\\PROBE.EXE EXEC C:\\PROBE.EXE CRASH");
    EXPECT_EQ(r.outcome, "crashed") << r.report_json;
    EXPECT_EQ(r.stdout_text.find("EXEC"), std::string::npos);  // the parent went with it
}

}  // namespace
