// Nothing carries over from one run to the next but what a PC keeps (the screen, the
// current directories): no keys or Ctrl-Break the last run left unread, and no file it
// was writing when it was ended keeps the host's date.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "interface/bios/bios.h"
#include "testing/harness/harness.h"
#include "virtual_pc/machine/process.h"

namespace {

const char* kProg = "C:\\TESTPROG.EXE";

class CarryOver : public ::testing::Test {
protected:
    harness::Machine m;
    void SetUp() override { m.install_program("TESTPROG.EXE", kProg); }
};

TEST_F(CarryOver, KeysTypedDuringTheWorkAndNeverReadAreNotTheNextRunsKeys) {
    harness::RunOptions typed;
    typed.during = {{1, "\"MD C:\\LEAKED\"<Enter>"}};
    harness::Result first = m.run_args(kProg, {"n:3", "p:done"}, "", typed);
    ASSERT_EQ(first.outcome, "exited") << first.report_json;
    harness::Result next = m.run_args(kProg, {"w", "k"});
    EXPECT_EQ(next.stdout_text, "none\r\n");
    EXPECT_EQ(next.outcome, "waiting-for-key");
}

TEST_F(CarryOver, ACtrlBreakTheLastRunLeftDoesNotEndTheNext) {
    m.run_args(kProg, {"p:ready"});  // writes machine.ini
    {
        // What a run that ended right after the BIOS saw Ctrl-Break leaves: the 0000h word
        // in the buffer and the break pending.
        std::string error;
        ASSERT_TRUE(machine::attach_tool(m.dir(), error)) << error;
        bios::push_break();
    }
    harness::Result next = m.run_args(kProg, {"w", "n:20", "p:done"});
    EXPECT_EQ(next.outcome, "exited") << next.report_json;
    EXPECT_EQ(next.exit_code, 0);
    EXPECT_EQ(next.stdout_text, "none\r\ndone\r\n");
}

// The host modification time of a DOS file as "YYYY-MM-DD HH:MM:SS" in local time.
std::string host_date(const harness::Machine& m, const char* dos_path) {
    struct stat st;
    if (::stat(m.host_path(dos_path).c_str(), &st) != 0) return "missing";
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// A file being written when its program is ended takes the machine's clock (the
// harness's fixed 1994-06-15 10:30:00), not the host's date, however the run ended.
TEST_F(CarryOver, AFileBeingWrittenWhenTheRunEndsTakesTheMachinesClock) {
    harness::Result crashed = m.run_args(kProg, {"o:C:\\CRASHED.TXT", "crash"});
    EXPECT_EQ(crashed.outcome, "crashed");
    EXPECT_EQ(host_date(m, "C:\\CRASHED.TXT"), "1994-06-15 10:30:00");

    harness::RunOptions short_run;
    short_run.timeout_s = 1;
    harness::Result timed_out = m.run_args(kProg, {"o:C:\\TIMEOUT.TXT", "loop"}, "", short_run);
    EXPECT_EQ(timed_out.outcome, "timeout");
    EXPECT_EQ(host_date(m, "C:\\TIMEOUT.TXT"), "1994-06-15 10:30:00");

    harness::Result rebooted = m.run_args(kProg, {"o:C:\\REBOOT.TXT", "r:warm"});
    EXPECT_EQ(rebooted.outcome, "rebooted-warm");
    EXPECT_EQ(host_date(m, "C:\\REBOOT.TXT"), "1994-06-15 10:30:00");

    // vpc itself killed outright.
    pid_t vpc = ::fork();
    if (vpc == 0) {
        ::execl((harness::build_dir() + "/bin/vpc").c_str(), "vpc", "run", "--machine", m.dir().c_str(),
                "--keys", "", kProg, "o:C:\\KILLED.TXT", "loop", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(vpc, 0);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m.exists("C:\\KILLED.TXT") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // its data written
    ::kill(vpc, SIGKILL);
    ::waitpid(vpc, nullptr, 0);
    // The next run waits for the killed run's keeper, which stamps the file.
    harness::Result next = m.run_args(kProg, {"p:next"});
    EXPECT_EQ(next.outcome, "exited") << next.report_json;
    EXPECT_EQ(m.read_file("C:\\KILLED.TXT").value_or(""), "data");
    EXPECT_EQ(host_date(m, "C:\\KILLED.TXT"), "1994-06-15 10:30:00");
}

}  // namespace
