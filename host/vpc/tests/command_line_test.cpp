// vpc as a command-line tool: its version, its help (usage lines that name what follows
// the options, named option values, 80 columns, examples that work when pasted), and
// "-" for standard output.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "testing/harness/harness.h"
#include "testing/harness/shell.h"
#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace {

struct Output {
    int status = -1;
    std::string out;
};

// Runs a shell command line; its standard output and exit status.
Output sh(const std::string& command) {
    harness::ShellOutput o = harness::shell(command + " 2>/dev/null");
    return {o.status, o.out};
}

std::string vpc() { return "'" + harness::build_dir() + "/bin/vpc'"; }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

TEST(VpcTool, VersionAsAnOptionAndACommand) {
    for (const char* how : {" --version", " version"}) {
        Output o = sh(vpc() + how);
        EXPECT_EQ(o.status, 0) << how;
        EXPECT_TRUE(o.out.starts_with("vpc (Orvale DOS) ")) << how << ": " << o.out;
        EXPECT_EQ(lines_of(o.out).size(), 1u) << o.out;
    }
}

TEST(VpcTool, HelpNamesWhatFollowsTheOptionsAndFitsEightyColumns) {
    const struct {
        const char* args;
        const char* usage;
    } helps[] = {
        {"help", "Usage: vpc [--version] [--help] COMMAND [OPTIONS] [ARGS...]"},
        {"--help", "Usage: vpc [--version] [--help] COMMAND [OPTIONS] [ARGS...]"},
        {"help init", "Usage: vpc init [OPTIONS] DIR"},
        {"help run", "Usage: vpc run [OPTIONS] PROGRAM [ARGS...]"},
        {"run --help", "Usage: vpc run [OPTIONS] PROGRAM [ARGS...]"},
        {"help boot", "Usage: vpc boot [OPTIONS]"},
        {"help screenshot", "Usage: vpc screenshot [OPTIONS] FILE"},
        {"help demo", "Usage: vpc demo [--install]"},
        {"help help", "Usage: vpc help [COMMAND]"},
        {"help version", "Usage: vpc version"},
    };
    for (const auto& h : helps) {
        Output o = sh(vpc() + " " + h.args);
        EXPECT_EQ(o.status, 0) << h.args;
        EXPECT_NE(o.out.find(h.usage), std::string::npos) << h.args << ":\n" << o.out;
        EXPECT_EQ(o.out.find("TEXT"), std::string::npos) << h.args << ":\n" << o.out;  // values are named
        for (const std::string& line : lines_of(o.out)) EXPECT_LE(line.size(), 80u) << h.args << ": " << line;
    }
    // Bare help lists the commands.
    Output o = sh(vpc() + " help");
    for (const char* command : {"init", "run", "boot", "screenshot", "demo", "version", "help"})
        EXPECT_NE(o.out.find("\n  " + std::string(command) + " "), std::string::npos) << command << ":\n"
                                                                                      << o.out;
    o = sh(vpc() + " help run");
    for (const char* value :
         {"--machine DIR", "--keys KEYS", "--report FILE", "--timeout SECONDS", "--type-after N=KEYS"})
        EXPECT_NE(o.out.find(value), std::string::npos) << value;
}

TEST(VpcTool, InitExamplesWorkWhenPasted) {
    harness::Machine scratch;  // for its temporary directory
    const std::string dir = scratch.dir() + "/pasted";
    Output help = sh(vpc() + " help init");
    int tried = 0;
    for (const std::string& line : lines_of(help.out)) {
        size_t at = line.find("e.g. --");
        if (at == std::string::npos || line.find("--install") != std::string::npos) continue;
        std::string fragment = line.substr(at + 5);
        for (const char* from : {"/tmp/floppy", "/srv/dos"}) {
            size_t k = fragment.find(from);
            if (k != std::string::npos) fragment.replace(k, std::string(from).size(), dir + "/host");
        }
        fs::remove_all(dir);
        EXPECT_EQ(sh(vpc() + " init '" + dir + "' " + fragment).status, 0) << fragment;
        ++tried;
    }
    EXPECT_GE(tried, 3);
    // The clock example is one value, blank and all.
    sh(vpc() + " init '" + dir + "' --set 'machine.clock=fixed:1994-06-15 10:30:00'");
    EXPECT_NE(machine::read_host_file(dir + "/machine.ini").find("fixed:1994-06-15 10:30:00"),
              std::string::npos);
}

class VpcRunOutput : public ::testing::Test {
protected:
    harness::Machine m;
    void SetUp() override { m.install_program("COMMAND.COM", "C:\\COMMAND.COM"); }
    Output run(const std::string& options) {
        return sh(vpc() + " run --machine '" + m.dir() + "' --keys '' " + options +
                  " 'C:\\COMMAND.COM' /C VER");
    }
};

TEST_F(VpcRunOutput, DashIsStandardOutputAndAHeadlessRunShowsItsScreen) {
    Output o = run("--screen -");
    EXPECT_EQ(o.status, 0);
    std::vector<std::string> rows = lines_of(o.out);
    ASSERT_EQ(rows.size(), 25u) << o.out;
    EXPECT_EQ(rows[1].substr(0, 20), "MS-DOS Version 5.00 ");
    o = run("--report -");
    EXPECT_EQ(harness::read_report(o.out).exit_code, 0) << o.out;
    o = run("--stdout -");
    EXPECT_EQ(o.out, "\r\nMS-DOS Version 5.00\r\n\r\n");
    // Without an output option, the final screen.
    o = run("");
    EXPECT_EQ(lines_of(o.out).size(), 25u) << o.out;
    EXPECT_NE(o.out.find("MS-DOS Version 5.00"), std::string::npos);
    // With a file asked for, nothing on standard output.
    EXPECT_EQ(run("--report '" + m.dir() + "/r.json'").out, "");
    // Only one output can be standard output.
    EXPECT_EQ(run("--screen - --report -").status, 2);
}

}  // namespace
