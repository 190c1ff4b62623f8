// No program outlives its run: whatever ends `vpc run` (its time-out, Ctrl-C, a hang-up,
// SIGTERM, SIGKILL, the timeout command) ends every DOS program the run started, and the
// machine is free for the next run.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/harness/harness.h"
#include "testing/harness/tests/sync_watch.h"
#include "virtual_pc/machine/host_file.h"

extern char** environ;

namespace {

const char* kProg = "C:\\TESTPROG.EXE";

// A process that belongs to the machine in `dir`: a DOS program (VPC_MACHINE names the
// machine) or a vpc (and its runner) with the machine on its command line. Zombies have
// ended already and do not count.
struct Proc {
    pid_t pid;
    std::string cmdline;
    bool env_names_machine;
};
std::vector<Proc> processes_of(const std::string& dir) {
    std::vector<Proc> out;
    DIR* d = ::opendir("/proc");
    if (!d) return out;
    while (struct dirent* e = ::readdir(d)) {
        char* end = nullptr;
        long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end || pid == ::getpid()) continue;
        std::string base = std::string("/proc/") + e->d_name;
        std::string stat = machine::read_host_file(base + "/stat");
        size_t paren = stat.rfind(')');
        if (paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] == 'Z') continue;
        std::string env = machine::read_host_file(base + "/environ");
        std::string cmd = machine::read_host_file(base + "/cmdline");
        bool dos_program = env.find("VPC_MACHINE=" + dir + '\0') != std::string::npos;
        bool vpc = cmd.find(dir + '\0') != std::string::npos;
        if (!dos_program && !vpc) continue;
        for (char& c : cmd)
            if (c == '\0') c = ' ';
        out.push_back({static_cast<pid_t>(pid), cmd, dos_program});
    }
    ::closedir(d);
    return out;
}

// The processes that hold the machine in their environment: its DOS programs, and the
// host processes they started (a program's own child, the printer command).
size_t started_processes_of(const std::string& dir) {
    size_t n = 0;
    for (const Proc& p : processes_of(dir)) n += p.env_names_machine;
    return n;
}

bool wait_until(const std::function<bool()>& done, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

std::string listing(const std::vector<Proc>& procs) {
    std::string s;
    for (const Proc& p : procs) s += std::to_string(p.pid) + " " + p.cmdline + "\n";
    return s;
}

// Starts argv in a process group of its own (as a shell starts a job).
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &fa, &attr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    return pid;
}

struct Ending {
    const char* name;
    int signal;  // sent once the programs run; 0: none
    bool to_vpc_alone;  // to vpc's pid rather than its process group
    bool under_timeout;  // vpc started by `timeout 1`
    const char* vpc_timeout;  // --timeout
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class Endings : public ::testing::TestWithParam<Ending> {};

// The run's first program starts a host child of its own that leaves the run's process
// group, then a DOS child that prints through the printer command (a shell and its own
// child) and never ends: five processes hold the machine in their environment, and none
// may outlive the run.
TEST_P(Endings, LeaveNoProcessOfTheMachineAndTheMachineFree) {
    const Ending& e = GetParam();
    harness::Machine m;
    m.install_program("TESTPROG.EXE", kProg);
    m.set("machine", "printer", "command:cat >/dev/null; sleep 60");
    m.run_args(kProg, {"p:ready"});  // writes machine.ini
    std::vector<std::string> args;
    if (e.under_timeout) args = {"timeout", "1"};
    for (const std::string& a :
         {harness::build_dir() + "/bin/vpc", std::string("run"), std::string("--machine"), m.dir(),
          std::string("--keys"), std::string(""), std::string("--timeout"), std::string(e.vpc_timeout),
          std::string(kProg), std::string("f"), std::string("x:C:\\TESTPROG.EXE l:printed loop")})
        args.push_back(a);
    pid_t vpc = spawn(args);
    ASSERT_GT(vpc, 0);
    bool all = wait_until([&] { return started_processes_of(m.dir()) == 5; }, 10);
    if (e.signal) {
        EXPECT_TRUE(all) << listing(processes_of(m.dir()));
        ::kill(e.to_vpc_alone ? vpc : -vpc, e.signal);
    }
    int status = 0;
    ::waitpid(vpc, &status, 0);
    EXPECT_TRUE(wait_until([&] { return processes_of(m.dir()).empty(); }, 5))
        << e.name << "\n"
        << listing(processes_of(m.dir()));
    // Kill what is left so that a failure does not spin on.
    for (const Proc& p : processes_of(m.dir())) ::kill(p.pid, SIGKILL);
    harness::Result next = m.run_args(kProg, {"p:again"});
    EXPECT_EQ(next.outcome, "exited") << e.name << ": " << next.report_json;
    EXPECT_NE(next.text().find("again"), std::string::npos) << e.name;
}

INSTANTIATE_TEST_SUITE_P(Vpc, Endings,
                         ::testing::Values(Ending{"time_out", 0, false, false, "1"},
                                           Ending{"ctrl_c", SIGINT, false, false, "60"},
                                           Ending{"hangup", SIGHUP, false, false, "60"},
                                           Ending{"sigterm", SIGTERM, false, false, "60"},
                                           Ending{"sigkill", SIGKILL, false, false, "60"},
                                           Ending{"sigkill_of_vpc_alone", SIGKILL, true, false, "60"},
                                           Ending{"sigterm_of_vpc_alone", SIGTERM, true, false, "60"},
                                           Ending{"timeout_command", 0, false, true, "60"}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

TEST(MachineInUse, NamesOnlyAProcessThatStillRuns) {
    harness::Machine m;
    m.install_program("TESTPROG.EXE", kProg);
    m.run_args(kProg, {"p:ready"});
    // Some process holds the lock, but the pid written in it has ended.
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    int fd = ::open((m.dir() + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    std::string text = std::to_string(gone) + "\n";
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(text.size())), 0);
    std::string err_path = m.dir() + "/second.err";
    std::string cmd = harness::build_dir() + "/bin/vpc run --machine " + m.dir() +
                      " --keys '' 'C:\\TESTPROG.EXE' p:x 2>" + err_path;
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string err = machine::read_host_file(err_path);
    EXPECT_NE(err.find("is in use by another process"), std::string::npos) << err;
    EXPECT_EQ(err.find(std::to_string(gone)), std::string::npos) << err;
    // The same lock held with a live pid names it.
    text = std::to_string(::getpid()) + "\n";
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    status = std::system(cmd.c_str());
    EXPECT_NE(machine::read_host_file(err_path).find("is in use by process " + std::to_string(::getpid())),
              std::string::npos)
        << machine::read_host_file(err_path);
    ::close(fd);
}

// A lock that is not a plain file is named with what is wrong, never as a holder.
TEST(MachineInUse, ALockThatCannotBeUsedIsNamed) {
    harness::Machine m;
    m.install_program("TESTPROG.EXE", kProg);
    m.run_args(kProg, {"p:ready"});
    const std::string lock = m.dir() + "/lock";
    const std::string err_path = m.dir() + "/second.err";
    const std::string cmd = harness::build_dir() + "/bin/vpc run --machine " + m.dir() +
                            " --keys '' 'C:\\TESTPROG.EXE' p:x 2>" + err_path;
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string says;
    } cases[] = {
        {"a directory", [&] { ::mkdir(lock.c_str(), 0755); },
         "cannot be used: its lock " + lock + " is a directory"},
        {"a link", [&] { ::symlink("elsewhere", lock.c_str()); },
         "cannot be used: its lock " + lock + " is a symbolic link, which is not followed"},
        {"a pipe", [&] { ::mkfifo(lock.c_str(), 0644); },
         "cannot be used: its lock " + lock + " is not a plain file"},
    };
    for (const Case& c : cases) {
        ::unlink(lock.c_str());
        ::rmdir(lock.c_str());
        c.make();
        int status = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.name;
        std::string err = machine::read_host_file(err_path);
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(err.find("in use by"), std::string::npos) << c.name << ": " << err;
    }
    ::unlink(lock.c_str());
}

// Ending a run (at a key wait with no keys left, at a reboot, at an exit) flushes nothing
// of the host: no system-wide sync, no file system's syncfs, in vpc or any program of the
// run. What the programs wrote is in the page cache that every later reader shares.
TEST(RunEnd, FlushesNothingOfTheHost) {
    harness::Machine m;
    m.install_program("TESTPROG.EXE", kProg);
    SyncWatch watch;
    std::string why;
    if (!watch.start(why)) GTEST_SKIP() << "the host does not let a test watch system calls: " << why;
    // The watch sees a flush of this process, as it sees those of the processes it starts.
    int dir_fd = ::open(m.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir_fd, 0);
    ASSERT_EQ(::syncfs(dir_fd), 0);
    ::close(dir_fd);
    ASSERT_EQ(watch.calls(), std::vector<std::string>{"syncfs " + m.dir()});
    harness::Result waiting = m.run_args(kProg, {"p:one", "k"});
    harness::Result reboot = m.run_args(kProg, {"p:two", "r:warm"});
    harness::Result exited = m.run_args(kProg, {"p:three", "q:0"});
    EXPECT_EQ(waiting.outcome, "waiting-for-key");
    EXPECT_EQ(reboot.outcome, "rebooted-warm");
    EXPECT_EQ(exited.outcome, "exited");
    std::vector<std::string> calls = watch.calls();
    calls.erase(calls.begin());
    EXPECT_EQ(calls, std::vector<std::string>{});
}

}  // namespace
