// The harness itself: files with attributes and dates on the drives, and runs of a
// small DOS program to key waits.
#include <gtest/gtest.h>

#include "testing/harness/harness.h"
#include "virtual_pc/machine/host_file.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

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
    EXPECT_EQ(harness::split_command("C:\\X.EXE a \"b c\""),
              (std::vector<std::string>{"C:\\X.EXE", "a", "b c"}));
}

}  // namespace

namespace {

const char* kProg = "C:\\TESTPROG.EXE";

class Runs : public ::testing::Test {
protected:
    harness::Machine m;
    void SetUp() override { m.install_program("TESTPROG.EXE", kProg); }
};

TEST_F(Runs, KeysAreTypedOnlyAtKeyWaitsAndFramesShowEachWait) {
    auto r = m.run_args(kProg, {"w", "p:first", "k", "p:second", "k", "q:3"}, "A <Enter>");
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.exit_code, 3);
    // The key-waiting check before the first wait saw nothing: keys wait for a read.
    EXPECT_EQ(r.row(1), "none");
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].row(2), "first");
    EXPECT_EQ(r.frames[0].row(3), "");
    EXPECT_EQ(r.frames[0].cursor.row, 3);
    EXPECT_EQ(r.frames[1].row(3), "key 41");
    EXPECT_EQ(r.row(5), "key 0D");
    EXPECT_EQ(r.stdout_text, "none\r\nfirst\r\nkey 41\r\nsecond\r\nkey 0D\r\n");
    EXPECT_EQ(r.attr(1, 1), 0x07);
}

TEST_F(Runs, RunningOutOfKeysEndsWaitingForKey) {
    auto r = m.run_args(kProg, {"p:before", "k", "k", "p:never"}, "x");
    EXPECT_EQ(r.outcome, "waiting-for-key");
    EXPECT_EQ(r.exit_code, -1);
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[1].row(2), "key 78");
    EXPECT_EQ(r.row(3), "");
}

TEST_F(Runs, TheScreenAndBeepsCarryOverAndStandardErrorIsKeptApart) {
    auto r1 = m.run_args(kProg, {"p:one", "b", "b"});
    EXPECT_EQ(r1.beeps, 2);
    auto r2 = m.run_args(kProg, {"p:two", "e:oops"});
    EXPECT_EQ(r2.row(1), "one");
    EXPECT_EQ(r2.row(2), "two");
    EXPECT_EQ(r2.beeps, 0);
    EXPECT_EQ(r2.stdout_text, "two\r\n");
    EXPECT_EQ(r2.stderr_text, "oops");
}

TEST_F(Runs, ACurrentDirectoryChangedByAChildStaysForItsParentAndTheNextRun) {
    m.make_dir("C:\\WORK\\SUB");
    m.make_dir("A:\\DATA");
    auto r = m.run_args(kProg, {"x:C:\\TESTPROG.EXE c:C:\\WORK\\SUB q:4", "c:A:\\DATA", "q:0"});
    EXPECT_EQ(r.row(1), "child 0 4");
    EXPECT_EQ(r.current_drive, 'A');
    EXPECT_EQ(r.current_directories['C'], "C:\\WORK\\SUB");
    EXPECT_EQ(r.current_directories['A'], "A:\\DATA");
    auto next = m.run_args(kProg, {"q:0"});
    EXPECT_EQ(next.current_drive, 'A');
    EXPECT_EQ(next.current_directories['C'], "C:\\WORK\\SUB");
}

// The report lists every program started, with its tail exactly as passed and the exit
// code of each that ended: a program started in place takes over its caller's process,
// so the caller has none.
TEST_F(Runs, TheReportListsEveryProgramStarted) {
    auto r = m.run_args(kProg, {"x:C:\\TESTPROG.EXE q:4", "x:C:\\NOSUCH.EXE", "i:C:\\TESTPROG.EXE q:7"});
    EXPECT_EQ(r.exit_code, 7);
    ASSERT_EQ(r.programs.size(), 3u) << r.report_json;
    EXPECT_EQ(r.programs[0].path, "C:\\TESTPROG.EXE");
    EXPECT_EQ(r.programs[0].tail, " \"x:C:\\TESTPROG.EXE q:4\" x:C:\\NOSUCH.EXE \"i:C:\\TESTPROG.EXE q:7\"");
    EXPECT_EQ(r.programs[0].how, "first");
    EXPECT_FALSE(r.programs[0].exit_code);
    EXPECT_EQ(r.programs[1].tail, " q:4");
    EXPECT_EQ(r.programs[1].how, "child");
    EXPECT_EQ(r.programs[1].exit_code, 4);
    EXPECT_EQ(r.programs[2].path, "C:\\TESTPROG.EXE");
    EXPECT_EQ(r.programs[2].tail, " q:7");
    EXPECT_EQ(r.programs[2].how, "in-place");
    EXPECT_EQ(r.programs[2].exit_code, 7);

    // A child that replaces itself: the exit code its parent sees is its successor's.
    auto chain = m.run_args(kProg, {"x:C:\\TESTPROG.EXE i:C:\\TESTPROG.EXE"});
    ASSERT_EQ(chain.programs.size(), 3u) << chain.report_json;
    EXPECT_EQ(chain.programs[0].exit_code, 0);
    EXPECT_EQ(chain.programs[1].how, "child");
    EXPECT_FALSE(chain.programs[1].exit_code);
    EXPECT_EQ(chain.programs[2].how, "in-place");
    EXPECT_EQ(chain.programs[2].tail, "");
    EXPECT_EQ(chain.programs[2].exit_code, 0);

    auto missing = m.run_args("C:\\NOSUCH.EXE", {});
    EXPECT_TRUE(missing.programs.empty());
}

TEST_F(Runs, KeysTypedDuringTheWorkWaitInTheBuffer) {
    harness::RunOptions o;
    o.during.push_back({5, "Z"});
    auto r = m.run_args(kProg, {"w", "n:10", "w", "k"}, "", o);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.row(1), "none");
    EXPECT_EQ(r.row(2), "ready");
    EXPECT_EQ(r.row(3), "key 5A");
    EXPECT_TRUE(r.frames.empty());  // the read found its key without waiting
}

TEST_F(Runs, ACrashIsReportedAndLeavesTheMachineUsable) {
    auto r = m.run_args(kProg, {"p:doomed", "crash"});
    EXPECT_EQ(r.outcome, "crashed");
    auto next = m.run_args(kProg, {"p:fine", "q:0"});
    EXPECT_EQ(next.outcome, "exited");
    EXPECT_EQ(next.row(1), "doomed");
    EXPECT_EQ(next.row(2), "fine");
}

TEST_F(Runs, AProgramThatCannotStartStillGetsAFreshReport) {
    m.run_args(kProg, {"p:earlier"});
    auto r = m.run_args("C:\\NOWHERE.EXE", {});
    EXPECT_EQ(r.exit_code, 127);
    EXPECT_EQ(r.outcome, "exited");
    EXPECT_EQ(r.start_error, 2) << r.report_json;
    EXPECT_EQ(r.stdout_text, "");
    EXPECT_EQ(r.row(1), "earlier");  // the screen as the earlier run left it
}

// The harness reads only reports of the documented form, so a test that reads a field
// also checks that the report has it, in its form.
TEST_F(Runs, AReportMissingAFieldOrOfAnotherFormIsABadReport) {
    const harness::Result good = m.run_args(kProg, {"p:x", "q:0"});
    ASSERT_EQ(good.outcome, "exited") << good.report_json;
    EXPECT_EQ(harness::read_report(good.report_json).outcome, "exited");
    const nlohmann::json report = nlohmann::json::parse(good.report_json);
    for (const auto& [key, value] : report.items()) {
        nlohmann::json without = report;
        without.erase(key);
        EXPECT_EQ(harness::read_report(without.dump()).outcome, "bad-report") << key;
    }
    const std::pair<const char*, nlohmann::json> changed[] = {
        {"keyboard_flags", "80"}, {"keyboard_flags", "0x80"}, {"reset_flag", "12345"},
        {"reset_flag", "abcd"},   {"reset_flag", 4660},       {"exit_code", "0"},
        {"beeps", nullptr},       {"screen", "blank"},        {"start_error", "2"},
    };
    for (const auto& [key, value] : changed) {
        nlohmann::json other = report;
        other[key] = value;
        EXPECT_EQ(harness::read_report(other.dump()).outcome, "bad-report") << key << " " << value;
    }
    EXPECT_EQ(harness::read_report("{").outcome, "bad-report");
}

// A run starts from empty run files whatever the machine directory holds in their place:
// a link there is removed, never followed, and the file it names stays as it was.
TEST_F(Runs, RunFilesThatAreLinksAreNotFollowed) {
    m.run_args(kProg, {"p:one", "e:two"});
    const std::string outside = m.dir() + "/outside.txt";
    { std::ofstream(outside) << "keep"; }
    for (const char* f : {"stdout", "stderr", "programs"}) {
        std::filesystem::remove(m.dir() + "/run/" + f);
        std::filesystem::create_symlink(outside, m.dir() + "/run/" + f);
    }
    auto r = m.run_args(kProg, {"p:three", "q:0"});
    EXPECT_EQ(r.stdout_text, "three\r\n");
    EXPECT_EQ(r.stderr_text, "");
    ASSERT_EQ(r.programs.size(), 1u) << r.report_json;
    EXPECT_EQ(r.programs[0].exit_code, 0);
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep");
}

TEST_F(Runs, ARunThatNeitherEndsNorWaitsTimesOut) {
    harness::RunOptions o;
    o.timeout_s = 1;
    auto r = m.run_args(kProg, {"loop"}, "", o);
    EXPECT_EQ(r.outcome, "timeout");
}

TEST_F(Runs, RebootsEndTheRunWithTheirKindAndTheNextRunStartsAfresh) {
    m.make_dir("C:\\WORK");
    auto warm = m.run_args(kProg, {"c:C:\\WORK", "p:bye", "r:warm"});
    EXPECT_EQ(warm.outcome, "rebooted-warm");
    EXPECT_EQ(warm.reset_flag, 0x1234);
    auto after = m.run_args(kProg, {"q:0"});
    EXPECT_EQ(after.row(1), "");
    EXPECT_EQ(after.current_directories['C'], "C:\\");
    auto cold = m.run_args(kProg, {"r:cold"});
    EXPECT_EQ(cold.outcome, "rebooted-cold");
}

TEST_F(Runs, AMachineInUseIsRefusedWithoutChangingAnything) {
    std::string vpc = harness::build_dir() + "/bin/vpc";
    std::string busy =
        vpc + " run --machine " + m.dir() + " --timeout 5 'C:\\TESTPROG.EXE' loop >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(busy.c_str()), 0);
    // Wait until the first run holds the machine (its vpc writes its pid into the lock).
    for (int i = 0; i < 200; ++i) {
        std::ifstream lock(m.dir() + "/lock");
        std::string pid;
        if (lock && std::getline(lock, pid) && !pid.empty()) break;
        std::system("sleep 0.05");
    }
    std::string probe =
        vpc + " run --machine " + m.dir() + " 'C:\\TESTPROG.EXE' p:second 2>" + m.dir() + "/second.err";
    int status = std::system(probe.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string err;
    {
        std::ifstream in(m.dir() + "/second.err");
        std::getline(in, err);
    }
    EXPECT_NE(err.find("is in use by process"), std::string::npos) << err;
    std::system(("pkill -f '" + m.dir() + "' >/dev/null 2>&1; sleep 0.2").c_str());
}

TEST_F(Runs, ARefusedInitChangeLeavesMachineIniAsItWas) {
    std::string vpc = harness::build_dir() + "/bin/vpc";
    auto ini = [&] { return machine::read_host_file(m.dir() + "/machine.ini"); };
    const std::string before = ini();
    for (const char* set : {"'drive D.label=X'", "machine.boot=Q", "machine.video=purple"}) {
        std::string cmd = vpc + " init " + m.dir() + " --set " + set + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 1) << set;
        EXPECT_EQ(ini(), before) << set;
    }
    EXPECT_EQ(m.run_args(kProg, {"p:still", "q:0"}).outcome, "exited");
}

TEST_F(Runs, BadOptionsGiveUsageAndExitStatusTwo) {
    std::string vpc = harness::build_dir() + "/bin/vpc";
    for (const char* args :
         {"run --nonsense 'C:\\X.EXE'", "frobnicate", "run --machine ", "run --keys '<F99>' 'C:\\X.EXE'"}) {
        std::string cmd = vpc + " " + args + " >/dev/null 2>&1";
        if (std::string(args) == "run --machine ") cmd = vpc + " run --machine >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
    // With a usable machine as well: an unknown option is not taken for the program, and
    // every refusal ends with the usage text.
    for (std::string args : {"--nonsense 'C:\\TESTPROG.EXE' p:ran", "--timeout abc 'C:\\TESTPROG.EXE'",
                             "--keys '<Entr>' 'C:\\TESTPROG.EXE'"}) {
        std::string err = m.dir() + "/bad.err";
        std::string cmd = vpc + " run --machine " + m.dir() + " " + args + " >/dev/null 2>" + err;
        int status = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        const std::string text = machine::read_host_file(err);
        EXPECT_NE(text.find("usage: vpc"), std::string::npos) << args << ": " << text;
    }
}

}  // namespace

namespace {

TEST(Keyboard, InsToggledByAScriptedKeyShowsInTheKeyboardFlags) {
    harness::Machine m;
    m.install_program("TESTPROG.EXE", "C:\\TESTPROG.EXE");
    auto once = m.run_args("C:\\TESTPROG.EXE", {"k"}, "<Ins>");
    EXPECT_EQ(once.row(1), "key 00");
    EXPECT_EQ(once.keyboard_flags, 0x0080) << once.report_json;
    auto twice = m.run_args("C:\\TESTPROG.EXE", {"k"}, "<Ins>");
    EXPECT_EQ(twice.keyboard_flags, 0x0000);
}

}  // namespace

namespace {

// The launcher as a user types it: a machine made by `vpc init --drive C=HOSTDIR`
// over a host directory, and a run with its report, screen and output files.
TEST(VpcCommandLine, InitOverAHostDirectoryAndRunWithEveryOutputFile) {
    harness::Machine scratch;  // only for its temporary directory
    const std::string base = scratch.dir() + "/cli";
    const std::string host = base + "/host";
    std::filesystem::create_directories(host + "/Docs");
    { std::ofstream(host + "/Docs/Letter.txt") << "Dear reader\r\n"; }
    { std::ofstream(host + "/a long name.text") << "x"; }
    std::filesystem::copy_file(harness::built_program("PROBE.EXE"), host + "/PROBE.EXE");
    const std::string vpc = harness::build_dir() + "/bin/vpc";
    ASSERT_EQ(
        std::system((vpc + " init " + base + "/m --drive C=" + host + " --set machine.video=mono").c_str()),
        0);
    const std::string cmd = vpc + " run --machine " + base + "/m --keys '' --report " + base +
                            "/r.json --screen " + base + "/s.txt --stdout " + base + "/o.txt --stderr " +
                            base + "/e.txt 'C:\\PROBE.EXE' WALK 'C:\\' 16";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Every field of the report is there (read_report takes nothing less for a report).
    const harness::Result report = harness::read_report(machine::read_host_file(base + "/r.json"));
    EXPECT_EQ(report.outcome, "exited") << report.report_json;
    EXPECT_EQ(report.exit_code, 0);
    EXPECT_EQ(report.beeps, 0);
    EXPECT_EQ(report.current_drive, 'C');
    EXPECT_EQ(report.current_directories.count('C'), 1u);
    const std::string out = machine::read_host_file(base + "/o.txt");
    EXPECT_NE(out.find("C:\\DOCS\\LETTER.TXT "), std::string::npos) << out;
    EXPECT_NE(out.find("C:\\AL361E~1.TEX "), std::string::npos) << out;
    const std::string screen = machine::read_host_file(base + "/s.txt");
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25);
    EXPECT_NE(screen.find("C:\\DOCS\\LETTER.TXT"), std::string::npos);
    EXPECT_EQ(machine::read_host_file(base + "/e.txt"), "");
}

}  // namespace
